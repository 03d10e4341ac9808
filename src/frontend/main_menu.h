// The main menu of "MainMenu": coins, play, the gift video, settings, sound, exit, rate, more games and
// privacy; play opens the mode selection, whose four buttons lead into the modes. The second and third
// mode open by progress in the mode before them or by a rewarded video.
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace platform {
class AudioSource;
class Scrollbar;
class Text;
class Animator;
}  // namespace platform

namespace core {
class panelDelay;
}

namespace frontend {

class MainMenu : public platform::Component {
  ROADCREW_TYPE(MainMenu)
 public:
  using ObjectRef = platform::Ref<platform::SceneObject>;

  platform::Ref<platform::AudioSource> ClickSound;  // optional
  ObjectRef MainMenuPanel;
  ObjectRef LoadingPanel;
  ObjectRef exitPanel;
  ObjectRef ModeSelection;
  ObjectRef SettingPanel;
  ObjectRef LoadingPortrait;
  ObjectRef ExitBtn;
  ObjectRef BackModeSelection;
  // Each has a button and an animator (its highlight).
  ObjectRef Mode1;
  ObjectRef Mode2;
  ObjectRef Mode3;
  ObjectRef Mode4;
  platform::Ref<platform::Scrollbar> ModeSelectionScroll;
  platform::Ref<platform::Animator> AnimEngee;  // optional
  platform::Ref<platform::Animator> FillBar;    // optional
  platform::Ref<platform::Text> TotalCoins;
  platform::Ref<platform::Text> rewardGift1;  // optional
  ObjectRef WatchVideoMode2;
  ObjectRef WatchVideoMode3;
  platform::Ref<core::panelDelay> panelDelay;
  // Where the rate, more-games and privacy buttons lead.
  std::string rateUrl = "https://play.google.com/store/apps/details?id=com.roadcrew.construction";
  std::string moreGamesUrl = "https://play.google.com/store/apps/developer?id=Roadcrew+Games";
  std::string privacyUrl = "https://roadcrew.games/privacy-policy";

  static inline platform::Ref<MainMenu> ins;

  static void reflect(platform::TypeBuilder<MainMenu>& t);
  void start() override;

  void OnPlay();
  void GotoModeSelection();
  void BacktoMenu();
  void BacktoMainMenu();
  void exitButton();
  void yesButton();
  void noButton();
  void Rateuslink();
  void moreApps();
  void PrivacyPolicy();
  void OpenSettings();
  void AudioONOff(bool Value);
  void SelectMode(int no);
  void WatchRewardVideoToUnlockMode(int value);
  void GiveRewardNumber(int number);
  void Showinter1();
  void Showinter2();
  void Showinter3();
  void ShowRewardvideo2x();
  void UpdateCoins();
  void resetRewardAmount();

  // Reward actions: they act on the menu of the current scene, if any.
  static void UnlockMode2();
  static void unlockMode3();
  static void give2xmainManu();

 private:
  platform::Routine AdsAndgotoModeSelection();
  void showInter(int placement);
  void highlightAndUnlockByProgress();
};

}  // namespace frontend
