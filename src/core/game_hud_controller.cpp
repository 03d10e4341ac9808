// The gameplay HUD.
//
// Index
//   1. Registration
//   2. Creation, enabling and the level template
//   3. Starting, winning and failing the level
//   4. Pause and leaving the scene
//   5. The ad break and the interstitial and rewarded requests
//   6. Voices and the gameplay sound
//   7. Coins
//   8. Analytics and small helpers
#include "core/game_hud_controller.h"

#include <climits>

#include "ads/ads_manager.h"
#include "core/input_controller_manager.h"
#include "core/game_modes.h"
#include "core/level.h"
#include "core/panel_delay.h"
#include "core/progress_keys.h"
#include "core/vehicle_handler.h"
#include "platform/engine/app.h"
#include "platform/services/analytics.h"
#include "platform/store/kv_store.h"
#include "platform/ui/audio.h"
#include "platform/ui/widgets.h"

namespace core {

using platform::Ref;
using platform::SceneObject;

namespace {

constexpr int kBaseReward = 500;  // what a win pays in a mode without an unlock count
// The delay handed to invoke before the gameplay sound returns to normal after an encouraging
// voice.
constexpr float kEncourageVolumeBack = 1.5f;
constexpr const char* kMainMenuScene = "MainMenu";

// An unset reference is skipped, as in setLabel and play below, so optional HUD parts can stay
// unwired in a scene.
void setShown(const GameHudController::ObjectRef& o, bool shown) {
  if (o) o->setActive(shown);
}

void setLabel(const GameHudController::LabelRef& label, const std::string& text) {
  if (label) label->setText(text);
}

void play(const GameHudController::SoundRef& sound) {
  if (sound) sound->play();
}

int storedInt(const char* key) { return storedProgress(key); }

// The argument has to bring its own verb, as it is placed mid-sentence: "the reward video is" logs
// "No ads manager: the reward video is skipped". Callers must still check the result for null.
ads::AdsManager* adsManager(const char* skipped) {
  ads::AdsManager* ads = ads::AdsManager::Instance.get();
  if (!ads) platform::logInfo(std::string("No ads manager: ") + skipped + " skipped");
  return ads;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// 1. Registration
// ---------------------------------------------------------------------------------------------------------

void GameHudController::reflect(platform::TypeBuilder<GameHudController>& t) {
  using H = GameHudController;
  t.field("ClickSound", &H::ClickSound)
      .field("WinSound", &H::WinSound)
      .field("FailSound", &H::FailSound)
      .field("SuccessSoundVoice", &H::SuccessSoundVoice).required()
      .field("GameplaySound", &H::GameplaySound).required()
      .field("levelNumber", &H::levelNumber)
      .field("levelcompletd", &H::levelcompletd).required()
      .field("failPanel", &H::failPanel).required()
      .field("pausePanel", &H::pausePanel).required()
      .field("Pausebutton", &H::Pausebutton)
      .field("LoadingPanel", &H::LoadingPanel).required()
      .field("MissionStatement", &H::MissionStatement).required()
      .field("cuntinuePanel", &H::cuntinuePanel).required()
      .field("CoinBar", &H::CoinBar)
      .field("RewardGift", &H::RewardGift)
      .field("levelcontainer", &H::levelcontainer).required()
      .field("CurrLevel", &H::CurrLevel)
      .field("Inputs", &H::Inputs).required()
      .field("SuccessSounds", &H::SuccessSounds)
      .field("EncourageSounds", &H::EncourageSounds)
      .field("LevelReward", &H::LevelReward).required()
      .field("RewardvideoCoins", &H::RewardvideoCoins).required()
      .field("VideoBonus", &H::VideoBonus)
      .field("TotalCoins", &H::TotalCoins).required()
      .field("TotalConsGamePlay", &H::TotalConsGamePlay)
      .field("rewardGift1", &H::rewardGift1)
      .field("SuccessReward", &H::SuccessReward).required()
      .field("rewardForSuccess", &H::rewardForSuccess)
      .field("panelDelay", &H::panelDelay).required()
      .method("StartGame", &H::StartGame)
      .method("OnLevelCompleted", &H::OnLevelCompleted)
      .method("OnLevelFailed", &H::OnLevelFailed)
      .method("NexLevelBtn", &H::NexLevelBtn)
      .method("pauseFun", &H::pauseFun)
      .method("resumeButton", &H::resumeButton)
      .method("restartButton", &H::restartButton)
      .method("homeButton", &H::homeButton)
      .method("ContinueButtom", &H::ContinueButtom)
      .method("ContinueAfterFail", &H::ContinueAfterFail)
      .method("CloseLoadingPanel", &H::CloseLoadingPanel)
      .method("ShowRewardvideo2x", &H::ShowRewardvideo2x)
      .method("ShowInterstitialAds", &H::ShowInterstitialAds)
      .method("ShowStringHome", &H::ShowStringHome)
      .method("ShowStringRestart", &H::ShowStringRestart)
      .method("VoiceSoundOnSuccess", &H::VoiceSoundOnSuccess)
      .method("VoiceForEncourage", &H::VoiceForEncourage)
      .method("ShowAdWithLoadingPanel", &H::ShowAdWithLoadingPanel)
      .method("restGameplaySound", &H::restGameplaySound)
      .method("ShowUI", &H::ShowUI)
      .method("clearUI", &H::clearUI)
      .method("updateGamePlayCoins", &H::updateGamePlayCoins)
      .method("resetRewardAmount", &H::resetRewardAmount)
      .method("Give2xReward", &H::Give2xReward)
      .method("GiveSuccess2xReward", &H::GiveSuccess2xReward)
      .method("UpdateCoins", &H::UpdateCoins);
}

// ---------------------------------------------------------------------------------------------------------
// 2. Creation, enabling and the level template
// ---------------------------------------------------------------------------------------------------------

void GameHudController::awake() {
  // GiveSuccess2xReward finds the HUD through this handle to read the amount on offer.
  instance = this;
  // Gameplay shows the two small banners; the big one belongs to the menus and the win panel.
  if (ads::AdsManager* ads = ads::AdsManager::Instance.get(); ads && ads->Banners) {
    ads->Banners->HideMRec();
    ads->Banners->ShowSmallBannerLeft();
    ads->Banners->ShowSmallBannerRight();
  }
}

void GameHudController::onEnable() {
  updateGamePlayCoins();
  resetRewardAmount();
  setShown(MissionStatement, true);
  // A snapshot of the stored level. OnLevelCompleted and NexLevelBtn count from it, so it has to
  // be taken before the level can be won.
  levelNumber = storedInt(keys::CurrentLevel);
  loadLevel();
}

// Builds the stored level of the stored mode under levelcontainer. It does nothing for an unknown
// mode, for a mode without a level path, or when CurrLevel is already set, so enabling the HUD
// again does not add a second level. After a failed lookup CurrLevel stays empty, and the next
// enabling tries again.
void GameHudController::loadLevel() {
  const ModeInfo* mode = findMode(storedInt(keys::SelectedMode));
  if (!mode || mode->levelPathPrefix.empty() || CurrLevel) return;
  const std::string path = levelTemplatePath(*mode, storedInt(keys::CurrentLevel));
  platform::logInfo("Level Instantiate _Path_" + path);
  std::string error;
  const platform::Template* level = engine().assets().findTemplate(path, &error);
  if (!level) {
    platform::logError("The level can't be loaded: " + error);
    return;
  }
  // A level that brings a HUD of its own would have that HUD load the level again, and so on without end.
  static bool loading = false;
  // The flag is static because the nested call would come from another HUD object, whose own
  // CurrLevel is still empty and would not stop it.
  if (loading) {
    platform::logError("The level can't be loaded: " + path + " is being loaded already; a HUD inside a level loads none");
    return;
  }
  loading = true;
  CurrLevel = engine().instantiate(*level, levelcontainer.get());
  loading = false;
  // Showing it enables its Level, which keeps the vehicle's engine off until the intro.
  if (CurrLevel) CurrLevel->setActive(true);
}

void GameHudController::start() {
  platform::app().setOrientation(platform::ScreenOrientation::LandscapeLeft);
  // Named from the stored mode and level, so both must be in the preferences before the scene
  // starts.
  sendEvent(levelEvent(&ModeEvents::levelStart));
  // The gameplay sound stays hidden while the briefing is up; StartGame shows it.
  setShown(GameplaySound, false);
  platform::app().setSleepTimeout(platform::AppModule::kNeverSleep);
  setGameplayVolume(kGameplayVolume);
}

// ---------------------------------------------------------------------------------------------------------
// 3. Starting, winning and failing the level
// ---------------------------------------------------------------------------------------------------------

void GameHudController::StartGame() {
  play(ClickSound);
  // A missing level costs only the intro: the briefing still closes and the sound still comes on,
  // so the player is not stuck on the mission statement.
  if (Level* level = Level::LevelInstance.get()) level->StartShowCam();
  else platform::logWarning("StartGame: no level in the scene, so no intro to play");
  setShown(MissionStatement, false);
  setShown(GameplaySound, true);
}

// Opens the next level if one is due, pays the reward, then fills the win panel's labels before
// showing it. Each call pays again, so it should run once per win.
void GameHudController::OnLevelCompleted() {
  int reward = kBaseReward;
  setShown(GameplaySound, false);
  play(WinSound);

  // Winning the newest open level opens the next; a replay pays by the count too, never by the level.
  const ModeInfo* mode = findMode(storedInt(keys::SelectedMode));
  if (mode && mode->unlockKey) {
    const int count = storedInt(mode->unlockKey);
    // The count is the number of open levels, so the newest has index count - 1. With count 4,
    // winning index 3 raises it to 5, while replaying index 1 leaves it at 4. The second test
    // keeps the count from passing levelCount.
    if (count == levelNumber + 1 && count < mode->levelCount) platform::prefs().setInt(mode->unlockKey, count + 1);
    // Read again, so a level opened just now counts: with the count raised from 4 to 5 and a base
    // of 100, the win pays 500.
    reward = storedInt(mode->unlockKey) * mode->rewardBase;
  }
  platform::logInfo("Level_Reward : " + std::to_string(reward));

  const int balance = storedInt(keys::TotalCoins) + reward;
  // The base reward is stored at once and does not depend on the player watching a video.
  platform::prefs().setInt(keys::TotalCoins, balance);
  setLabel(LevelReward, std::to_string(reward));
  // Kept for GiveSuccess2xReward, which adds it to what was already paid. A reward of 500 offers
  // 1000 more, so watching the video brings the win to 1500 in all.
  rewardForSuccess = 2 * reward;
  setLabel(SuccessReward, "GET " + std::to_string(rewardForSuccess) + " COINS");
  setLabel(TotalCoins, std::to_string(balance));
  setLabel(TotalConsGamePlay, std::to_string(balance));
  setShown(levelcompletd, true);
  sendEvent(levelEvent(&ModeEvents::levelWon));
}

// Shows the failure without touching coins, the unlock count or the stored level, so a restart
// loads the same level again.
void GameHudController::OnLevelFailed() {
  platform::logInfo("cas_LevelFailed");
  setShown(GameplaySound, false);
  play(FailSound);
  // Takes the driving controls away so the vehicle cannot be steered behind the panel.
  if (Inputs) Inputs->DisableAllController();
  setShown(failPanel, true);
  sendEvent(levelEvent(&ModeEvents::levelFailed));
}

// ---------------------------------------------------------------------------------------------------------
// 4. Pause and leaving the scene
// ---------------------------------------------------------------------------------------------------------
// Every way out of the scene puts the time scale back first: the next scene must not start frozen.

void GameHudController::NexLevelBtn() {
  engine().setTimeScale(1);
  // Sent before CurrentLevel is advanced, so the event carries the level just finished and not the
  // one to come.
  sendEvent(levelEvent(&ModeEvents::nextLevel));
  setShown(LoadingPanel, true);
  const ModeInfo* mode = findMode(storedInt(keys::SelectedMode));
  // Indexes are 0-based, so with 11 levels the last is 10. After it there is nothing to advance
  // to, so the stored level stays as it is and the main menu opens. An unknown mode is measured
  // against kLevelsPerMode.
  if (storedInt(keys::CurrentLevel) == (mode ? mode->levelCount : kLevelsPerMode) - 1) {
    GoModeSelection = true;
    engine().loadScene(kMainMenuScene);
    return;
  }
  // Must be stored before the scene loads, because the new scene's HUD reads CurrentLevel in
  // onEnable to choose its level.
  platform::prefs().setInt(keys::CurrentLevel, levelNumber + 1);
  engine().loadScene(gameplaySceneName());
}

void GameHudController::pauseFun() {
  setShown(GameplaySound, false);
  play(ClickSound);
  // Time stays stopped until resumeButton or one of the ways out of the scene sets the scale back
  // to 1.
  engine().setTimeScale(0);
  setShown(pausePanel, true);
  if (Inputs) Inputs->DisableAllController();
  // Hides the pause button too, so the game cannot be paused a second time from under the panel.
  clearUI();
  sendEvent(levelEvent(&ModeEvents::paused));
}

void GameHudController::resumeButton() {
  play(ClickSound);
  setShown(GameplaySound, true);
  engine().setTimeScale(1);
  setShown(pausePanel, false);
  restoreControls();
  platform::logInfo("GameResume");
}

void GameHudController::ContinueAfterFail() {
  // Only a vehicle can be put back; a failure from anywhere else is played again from the start.
  VehicleHandler* vehicle = failedVehicle.get();
  if (!vehicle || !vehicle->failed()) {
    restartButton();
    return;
  }
  play(ClickSound);
  platform::logInfo("Continue_After_Fail");
  setShown(failPanel, false);
  setShown(GameplaySound, true);
  failedVehicle = nullptr;
  vehicle->ReturnToRoute();
  restoreControls();
}

void GameHudController::restoreControls() {
  // Pausing and failing hide the controls without forgetting whose they were.
  if (Inputs) Inputs->OnEventRasied(static_cast<InputType>(Inputs->LastInputType));
}

// Reloads the gameplay scene with the stored level unchanged. Used after a win, it replays that
// level, since only NexLevelBtn advances it.
void GameHudController::restartButton() {
  play(ClickSound);
  engine().setTimeScale(1);
  platform::logInfo("Restart_Click");
  setShown(LoadingPanel, true);
  engine().loadScene(gameplaySceneName());
}

void GameHudController::homeButton() {
  play(ClickSound);
  engine().setTimeScale(1);
  platform::logInfo("HomeButtonClick");
  setShown(LoadingPanel, true);
  engine().loadScene(kMainMenuScene);
}

void GameHudController::ShowUI() {
  // Walks over pointers, so the references themselves are not copied into the list.
  for (const ObjectRef* o : {&Pausebutton, &CoinBar, &RewardGift}) setShown(*o, true);
}

void GameHudController::clearUI() {
  for (const ObjectRef* o : {&Pausebutton, &CoinBar, &RewardGift}) setShown(*o, false);
}

// ---------------------------------------------------------------------------------------------------------
// 5. The ad break and the interstitial and rewarded requests
// ---------------------------------------------------------------------------------------------------------
// Between sub-levels: the continue panel over a ducked sound, then on "continue" the loading panel while
// the "Half" interstitial is asked for. The break closes by itself after its waits, ad or no ad.

void GameHudController::ShowAdWithLoadingPanel() {
  setGameplayVolume(kDuckedVolume);
  setShown(cuntinuePanel, true);
}

// Swaps the continue panel for the loading panel at once and leaves the rest of the break to
// ShowInterAd, which goes on after this method has returned.
void GameHudController::ContinueButtom() {
  setShown(LoadingPanel, true);
  setShown(cuntinuePanel, false);
  startRoutine(ShowInterAd());
}

// Runs the timed part of the break, 0.5 + 0.7 + 1.0 = 2.2 seconds in all. It never waits for an
// answer from the ad, so a missing or failed one cannot leave the loading panel up.
platform::Routine GameHudController::ShowInterAd() {
  co_await platform::wait(0.5f);
  // Asked for half a second in, when the loading panel is already showing.
  requestHalfInterstitial();
  co_await platform::wait(0.7f);
  co_await platform::wait(1.0f);
  setShown(LoadingPanel, false);
  setShown(cuntinuePanel, false);
  setGameplayVolume(kGameplayVolume);
}

// Leaves the same state as the end of ShowInterAd but does not stop that routine. If it is still
// waiting, it will set this state once more.
void GameHudController::CloseLoadingPanel() {
  setShown(LoadingPanel, false);
  setShown(cuntinuePanel, false);
  setGameplayVolume(kGameplayVolume);
}

void GameHudController::ShowInterstitialAds() { requestHalfInterstitial(); }

void GameHudController::requestHalfInterstitial() {
  ads::AdsManager* ads = adsManager("the \"Half\" interstitial is");
  // The manager may exist without an interstitial part, in which case the request is dropped
  // silently.
  if (!ads || !ads->Interstitials) return;
  // Hands over the object that carries panelDelay, or null when none is set.
  ads->Interstitials->ShowInterWithDelay(panelDelay ? &panelDelay->object() : nullptr, -1, "Half", nullptr);
}

// The flag decides which reward the video pays: true adds the win panel's amount, false the gift
// button's tier. It is captured by value, because the callback can run long after this call has
// returned.
void GameHudController::ShowRewardvideo2x(bool ShowMediumBannerAfterVideo) {
  ads::AdsManager* ads = adsManager("the reward video is");
  if (!ads || !ads->Rewarded) return;
  // The reward may arrive after the scene has changed; a weak handle makes that a no-op.
  ads->Rewarded->ShowRewarded([hud = Ref<GameHudController>(this), success = ShowMediumBannerAfterVideo] {
    if (!hud) return;
    if (success) hud->GiveSuccess2xReward();
    else hud->Give2xReward();
  });
}

// ---------------------------------------------------------------------------------------------------------
// 6. Voices and the gameplay sound
// ---------------------------------------------------------------------------------------------------------
// A voice ducks the gameplay sound, which stays low until the ad break ends, the loading panel closes or
// restGameplaySound runs.

void GameHudController::setGameplayVolume(float volume) {
  // Does nothing without a sound object or without an audio source on it, so callers need not
  // check.
  if (!GameplaySound) return;
  if (auto* source = GameplaySound->getComponent<platform::AudioSource>()) source->setVolume(volume);
}

void GameHudController::playVoice(const std::vector<Ref<platform::AudioClip>>& clips) {
  // Ducks before the checks below, so the gameplay sound goes down even when there is no clip to
  // play.
  setGameplayVolume(kDuckedVolume);
  if (!SuccessSoundVoice || clips.empty()) return;
  // The last clip of the list is never drawn; a one-clip list plays its clip.
  const int count = static_cast<int>(clips.size());
  // The upper bound is exclusive. Four clips give range(0, 3), hence index 0, 1 or 2; one clip
  // gives range(0, 0), hence 0.
  const int index = engine().random().range(0, count - 1);
  if (platform::AudioClip* clip = clips[static_cast<size_t>(index)].get()) SuccessSoundVoice->playOneShot(clip);
}

// Schedules no return of the volume, unlike VoiceForEncourage, and relies on the ad break or the
// loading panel to restore it.
void GameHudController::VoiceSoundOnSuccess() { playVoice(SuccessSounds); }

void GameHudController::VoiceForEncourage() {
  playVoice(EncourageSounds);
  // The method is named by a string, so renaming restGameplaySound means changing this and its
  // entry in reflect as well.
  invoke("restGameplaySound", kEncourageVolumeBack);
}

void GameHudController::restGameplaySound() { setGameplayVolume(kGameplayVolume); }

// ---------------------------------------------------------------------------------------------------------
// 7. Coins
// ---------------------------------------------------------------------------------------------------------

namespace {

// The gift button's tiers by balance. Above 8000 coins the button shows more than the video grants.
struct GiftTier {
  // Highest balance that still belongs to the tier, inclusive.
  int upTo;
  int shown;
  int granted;
};
// Must stay in ascending order of upTo, since the first match is taken. A balance of 1000 falls in
// the 400 tier and 1001 in the next one. INT_MAX closes the table, so every balance has a tier.
constexpr GiftTier kGiftTiers[] = {
    {1000, 400, 400}, {4000, 1000, 1000}, {8000, 2000, 2000}, {10000, 2500, 2000}, {INT_MAX, 3000, 2000},
};

const GiftTier& giftTier(int totalCoins) {
  for (const GiftTier& tier : kGiftTiers)
    if (totalCoins <= tier.upTo) return tier;
  // Not reached while the last tier ends at INT_MAX; it gives the function a result on every path.
  return kGiftTiers[std::size(kGiftTiers) - 1];
}

}  // namespace

int GameHudController::giftAmountShown(int totalCoins) { return giftTier(totalCoins).shown; }
int GameHudController::giftAmountGranted(int totalCoins) { return giftTier(totalCoins).granted; }

// Has to run after each change of the balance, as the new total may belong to another tier.
void GameHudController::resetRewardAmount() {
  setLabel(rewardGift1, std::to_string(giftAmountShown(storedInt(keys::TotalCoins))) + " Coins");
}

void GameHudController::Give2xReward() {
  const int balance = storedInt(keys::TotalCoins);
  // The tier comes from the balance before payment. At 900 coins the video grants 400 and stores
  // 1300, after which the button offers 1000.
  platform::prefs().setInt(keys::TotalCoins, balance + giftAmountGranted(balance));
  UpdateCoins();
  resetRewardAmount();
}

void GameHudController::GiveSuccess2xReward() {
  GameHudController* hud = instance.get();
  if (!hud) {
    platform::logWarning("GiveSuccess2xReward: no gameplay HUD in the scene, so no win reward to double");
    return;
  }
  platform::prefs().setInt(keys::TotalCoins, storedInt(keys::TotalCoins) + hud->rewardForSuccess);
  UpdateCoins();
  // The row says what the video paid: until then it has no amount to show, so it is not shown.
  setShown(hud->VideoBonus, true);
  resetRewardAmount();
}

// Rewrites the labels from the stored balance, so a new balance must be in the preferences before
// this is called.
void GameHudController::UpdateCoins() {
  const std::string balance = std::to_string(storedInt(keys::TotalCoins));
  setLabel(TotalCoins, balance);
  setLabel(TotalConsGamePlay, balance);
  setLabel(RewardvideoCoins, std::to_string(rewardForSuccess));
}

void GameHudController::updateGamePlayCoins() {
  setLabel(TotalConsGamePlay, std::to_string(storedInt(keys::TotalCoins)));
}

// ---------------------------------------------------------------------------------------------------------
// 8. Analytics and small helpers
// ---------------------------------------------------------------------------------------------------------

std::string GameHudController::levelEvent(std::string_view ModeEvents::*which) {
  // The pointer to member picks which event's name pattern to use, so one helper serves start,
  // win, fail, pause and next level.
  return eventName(kLevelHudEvents.*which, storedInt(keys::SelectedMode), storedInt(keys::CurrentLevel));
}

std::string GameHudController::gameplaySceneName() {
  // The HUD reloads its own scenes: a stored mode it loads no levels for plays the road mode's.
  const ModeInfo* mode = findMode(storedInt(keys::SelectedMode));
  // The result is used below without a check, so the road mode must always be present in the mode
  // table.
  if (!mode || mode->levelPathPrefix.empty()) mode = findMode(static_cast<int>(GameMode::Road));
  return std::string(mode->gameplayScene);
}

// Every event goes to analytics; the flag only decides whether its name is also written to the
// log.
void GameHudController::sendEvent(const std::string& name, bool logged) {
  platform::analytics().logEvent(name);
  if (logged) platform::logInfo(name);
}

// For temp "PAUSE" with stored level 3 and mode 1 the event is PAUSE_HOME_LEVEL_3_MODE_1. The
// level is the 0-based index, and the name stays out of the log.
void GameHudController::ShowStringHome(const std::string& temp) {
  sendEvent(temp + "_HOME_LEVEL_" + std::to_string(storedInt(keys::CurrentLevel)) + "_MODE_" +
                std::to_string(storedInt(keys::SelectedMode)),
            false);
}

// Builds its name as ShowStringHome does, with RESTART in place of HOME. It only reports;
// restartButton does the reloading.
void GameHudController::ShowStringRestart(const std::string& temp) {
  sendEvent(temp + "_RESTART_LEVEL_" + std::to_string(storedInt(keys::CurrentLevel)) + "_MODE_" +
                std::to_string(storedInt(keys::SelectedMode)),
            false);
}

}  // namespace core
