// The gameplay HUD: the single controller of the gameplay scenes.
//
// What is here so far is what machines, parking points and the input switcher call on it: the success
// voice over a ducked gameplay sound, the HUD buttons shown with the controls, and the continue panel of
// the ad break between sub-levels. Level loading, pause, win and fail join it with the HUD's own work.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

namespace core {

class GameHudController : public platform::Component {
  ROADCREW_TYPE(GameHudController)
 public:
  platform::Ref<platform::SceneObject> GameplaySound;  // holds the background gameplay sound
  platform::Ref<platform::SceneObject> cuntinuePanel;  // continue panel of the ad break
  platform::Ref<platform::SceneObject> Pausebutton;
  platform::Ref<platform::SceneObject> CoinBar;
  platform::Ref<platform::SceneObject> RewardGift;
  std::vector<platform::Ref<platform::AudioClip>> SuccessSounds;
  platform::Ref<platform::AudioSource> SuccessSoundVoice;

  // The HUD of the current scene, set at creation.
  static inline platform::Ref<GameHudController> instance;

  static constexpr float kGameplayVolume = 0.7f;
  static constexpr float kDuckedVolume = 0.1f;

  static void reflect(platform::TypeBuilder<GameHudController>& t);
  void awake() override;

  // A random success voice over a lowered gameplay sound; the volume stays low until restored.
  void VoiceSoundOnSuccess();
  void ShowUI();
  void clearUI();
  void ShowAdWithLoadingPanel();
  void restGameplaySound();
  // Filled in with the HUD's own work (win, fail, coins); declared now for the navigators and machines.
  void VoiceForEncourage();
  void OnLevelFailed();
  void updateGamePlayCoins();

  void setGameplayVolume(float volume);
};

}  // namespace core
