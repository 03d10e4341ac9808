// The gameplay HUD: the single controller of the gameplay scenes ("city__", "city_TransportMode").
//
// It loads the level template of the current mode and level, starts the level from the mission statement,
// owns the pause, win and fail panels, pays out coins and advances the mode's unlock count, offers coin
// rewards for rewarded videos, runs the short ad break between sub-levels, voices the machines' successes
// and sends the level's analytics events. Machines and parking points reach it through `instance`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"

namespace platform {
class AudioClip;
class AudioSource;
class Text;
}  // namespace platform

namespace core {

class InputControllerManager;
class VehicleHandler;
struct ModeEvents;
class panelDelay;

class GameHudController : public platform::Component {
  ROADCREW_TYPE(GameHudController)
 public:
  using ObjectRef = platform::Ref<platform::SceneObject>;
  using SoundRef = platform::Ref<platform::AudioSource>;
  using LabelRef = platform::Ref<platform::Text>;

  SoundRef ClickSound;         // optional
  SoundRef WinSound;           // optional
  SoundRef FailSound;          // optional
  SoundRef SuccessSoundVoice;  // plays the success and encouragement voices
  ObjectRef GameplaySound;     // holds the background sound: hidden to silence it, its volume lowered to duck it
  int levelNumber = 0;         // the level index loaded: "CurrentLevel" when enabled
  ObjectRef levelcompletd;     // win panel
  ObjectRef failPanel;
  ObjectRef pausePanel;
  ObjectRef Pausebutton;  // optional
  ObjectRef LoadingPanel;
  ObjectRef MissionStatement;
  ObjectRef cuntinuePanel;  // continue panel of the ad break
  ObjectRef CoinBar;        // optional
  ObjectRef RewardGift;     // optional: gift button, a rewarded video for coins
  ObjectRef levelcontainer;  // parent of the loaded level
  ObjectRef CurrLevel;       // the loaded level; a scene that holds its own level sets it, and none is loaded
  platform::Ref<InputControllerManager> Inputs;

  // The HUD of the current scene, set at creation.
  static inline platform::Ref<GameHudController> instance;
  // Set when the last level of a mode is left with "next": the main menu opens on its mode selection.
  static inline bool GoModeSelection = false;

  std::vector<platform::Ref<platform::AudioClip>> SuccessSounds;
  std::vector<platform::Ref<platform::AudioClip>> EncourageSounds;
  LabelRef LevelReward;        // coins won by the level
  LabelRef RewardvideoCoins;   // coins the win panel's video paid
  ObjectRef VideoBonus;        // optional: the win panel's row of that amount, shown once the video has paid
  LabelRef TotalCoins;         // balance on the win panel
  LabelRef TotalConsGamePlay;  // optional: balance during play
  LabelRef rewardGift1;        // optional: the gift button's amount
  LabelRef SuccessReward;      // the win panel's offer
  int rewardForSuccess = 0;    // coins of the doubled win reward
  platform::Ref<core::panelDelay> panelDelay;
  // The vehicle a fail zone stopped, which the fail panel's CONTINUE puts back on its way; set at run time.
  platform::Ref<VehicleHandler> failedVehicle;

  static constexpr float kGameplayVolume = 0.7f;
  static constexpr float kDuckedVolume = 0.1f;

  static void reflect(platform::TypeBuilder<GameHudController>& t);
  void awake() override;
  void onEnable() override;
  void start() override;

  // --- buttons and response lists ----------------------------------------------------------------
  void StartGame();
  void OnLevelCompleted();
  void OnLevelFailed();
  void NexLevelBtn();
  void pauseFun();
  void resumeButton();
  void restartButton();
  void homeButton();
  void ContinueButtom();
  // The fail panel's CONTINUE: the failed vehicle back on its way, the controls back, play goes on.
  void ContinueAfterFail();
  void CloseLoadingPanel();
  void ShowRewardvideo2x(bool ShowMediumBannerAfterVideo);
  void ShowInterstitialAds();
  void ShowStringHome(const std::string& temp);
  void ShowStringRestart(const std::string& temp);

  // --- called by machines, parking points, navigators and the input switcher ---------------------
  // A random success voice over a lowered gameplay sound; the volume stays low until restored.
  void VoiceSoundOnSuccess();
  // The same with an encouragement voice; the volume comes back 1.5 s later.
  void VoiceForEncourage();
  void ShowAdWithLoadingPanel();
  void restGameplaySound();
  void ShowUI();
  void clearUI();
  void updateGamePlayCoins();

  // --- coins ----------------------------------------------------------------------------------------
  void resetRewardAmount();
  void Give2xReward();
  void GiveSuccess2xReward();
  void UpdateCoins();

  // The gift amount offered and the one granted at a balance (they differ above 8000 coins).
  static int giftAmountShown(int totalCoins);
  static int giftAmountGranted(int totalCoins);

  void setGameplayVolume(float volume);

 private:
  // The controls of the input type last announced, back on screen.
  void restoreControls();
  platform::Routine ShowInterAd();
  void loadLevel();
  void requestHalfInterstitial();
  void playVoice(const std::vector<platform::Ref<platform::AudioClip>>& clips);
  // Sends the event to the analytics service and, when `logged`, writes it to the log too.
  void sendEvent(const std::string& name, bool logged = true);
  // One of the HUD's event names, with the stored mode and level filled in.
  static std::string levelEvent(std::string_view ModeEvents::*which);
  // The gameplay scene "next" and "restart" reload.
  static std::string gameplaySceneName();
};

}  // namespace core
