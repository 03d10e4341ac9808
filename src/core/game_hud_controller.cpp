#include "core/game_hud_controller.h"

#include "platform/ui/audio.h"

namespace core {

using platform::Ref;
using platform::SceneObject;

void GameHudController::reflect(platform::TypeBuilder<GameHudController>& t) {
  t.field("GameplaySound", &GameHudController::GameplaySound)
      .field("cuntinuePanel", &GameHudController::cuntinuePanel)
      .field("Pausebutton", &GameHudController::Pausebutton)
      .field("CoinBar", &GameHudController::CoinBar)
      .field("RewardGift", &GameHudController::RewardGift)
      .field("SuccessSounds", &GameHudController::SuccessSounds)
      .field("SuccessSoundVoice", &GameHudController::SuccessSoundVoice)
      .method("VoiceSoundOnSuccess", &GameHudController::VoiceSoundOnSuccess)
      .method("ShowUI", &GameHudController::ShowUI)
      .method("clearUI", &GameHudController::clearUI)
      .method("ShowAdWithLoadingPanel", &GameHudController::ShowAdWithLoadingPanel)
      .method("restGameplaySound", &GameHudController::restGameplaySound)
      .method("VoiceForEncourage", &GameHudController::VoiceForEncourage)
      .method("OnLevelFailed", &GameHudController::OnLevelFailed)
      .method("updateGamePlayCoins", &GameHudController::updateGamePlayCoins);
}

void GameHudController::awake() { instance = this; }

void GameHudController::setGameplayVolume(float volume) {
  if (!GameplaySound) return;
  if (auto* source = GameplaySound->getComponent<platform::AudioSource>()) source->setVolume(volume);
}

void GameHudController::VoiceSoundOnSuccess() {
  setGameplayVolume(kDuckedVolume);
  if (!SuccessSoundVoice || SuccessSounds.empty()) return;
  // The last clip of the list is never drawn; a one-clip list plays its clip.
  const int count = static_cast<int>(SuccessSounds.size());
  const int index = engine().random().range(0, count - 1);
  if (platform::AudioClip* clip = SuccessSounds[static_cast<size_t>(index)].get())
    SuccessSoundVoice->playOneShot(clip);
}

void GameHudController::ShowUI() {
  for (const Ref<SceneObject>* o : {&Pausebutton, &CoinBar, &RewardGift})
    if (*o) (*o)->setActive(true);
}

void GameHudController::clearUI() {
  for (const Ref<SceneObject>* o : {&Pausebutton, &CoinBar, &RewardGift})
    if (*o) (*o)->setActive(false);
}

void GameHudController::ShowAdWithLoadingPanel() {
  setGameplayVolume(kDuckedVolume);
  if (cuntinuePanel) cuntinuePanel->setActive(true);
}

void GameHudController::restGameplaySound() { setGameplayVolume(kGameplayVolume); }

void GameHudController::VoiceForEncourage() {
  setGameplayVolume(kDuckedVolume);
  invoke("restGameplaySound", 1.5f);
}

void GameHudController::OnLevelFailed() { platform::logInfo("cas_LevelFailed"); }

void GameHudController::updateGamePlayCoins() {}

}  // namespace core
