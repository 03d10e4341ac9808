/*
 * Drives the menu's panels and turns stored progress into open modes. start registers the menu in
 * ins, honours the GoModeSelection flag, and opens modes by progress before it reads the unlock
 * keys. OnPlay goes through a routine that leaves time for an ad before the mode panel appears,
 * and SelectMode stores the mode before it loads the next scene. Rewards travel another way: the
 * ads module is given static functions that write the store first and then refresh the menu
 * through ins, if there is one. Coins and unlocks live in the store, and the labels are redrawn
 * from it.
 */
#include "frontend/main_menu.h"

#include "ads/ads_banner_module.h"
#include "ads/ads_interstitial_module.h"
#include "ads/ads_manager.h"
#include "ads/ads_rewarded_module.h"
#include "core/game_hud_controller.h"
#include "core/panel_delay.h"
#include "core/progress_keys.h"
#include "platform/engine/app.h"
#include "platform/services/analytics.h"
#include "platform/store/kv_store.h"
#include "platform/ui/animator.h"
#include "platform/ui/audio.h"
#include "platform/ui/widgets.h"

namespace frontend {

namespace keys = core::keys;

namespace {

void show(const MainMenu::ObjectRef& o, bool on) {
  if (o) o->setActive(on);
}

void animate(const MainMenu::ObjectRef& o, bool on) {
  if (!o) return;
  if (auto* anim = o->getComponent<platform::Animator>()) anim->setEnabled(on);
}

// Enables and does not disable: a mode that is still locked keeps the state its button has in the
// scene.
void pressable(const MainMenu::ObjectRef& o) {
  if (!o) return;
  if (auto* b = o->getComponent<platform::Button>()) b->setInteractable(true);
}

ads::AdsManager* adsManager() { return ads::AdsManager::Instance.get(); }

int stored(const char* key) { return platform::prefs().getInt(key); }

void event(const std::string& name) { platform::analytics().logEvent(name); }

}  // namespace

void MainMenu::reflect(platform::TypeBuilder<MainMenu>& t) {
  using M = MainMenu;
  t.field("ClickSound", &M::ClickSound)
      .field("MainMenuPanel", &M::MainMenuPanel)
      .field("LoadingPanel", &M::LoadingPanel)
      .field("exitPanel", &M::exitPanel)
      .field("ModeSelection", &M::ModeSelection)
      .field("SettingPanel", &M::SettingPanel)
      .field("LoadingPortrait", &M::LoadingPortrait)
      .field("ExitBtn", &M::ExitBtn)
      .field("BackModeSelection", &M::BackModeSelection)
      .field("Mode1", &M::Mode1)
      .field("Mode2", &M::Mode2)
      .field("Mode3", &M::Mode3)
      .field("Mode4", &M::Mode4)
      .field("ModeSelectionScroll", &M::ModeSelectionScroll)
      .field("AnimEngee", &M::AnimEngee)
      .field("FillBar", &M::FillBar)
      .field("TotalCoins", &M::TotalCoins)
      .field("rewardGift1", &M::rewardGift1)
      .field("WatchVideoMode2", &M::WatchVideoMode2)
      .field("WatchVideoMode3", &M::WatchVideoMode3)
      .field("panelDelay", &M::panelDelay)
      .field("rateUrl", &M::rateUrl)
      .field("moreGamesUrl", &M::moreGamesUrl)
      .field("privacyUrl", &M::privacyUrl)
      .method("OnPlay", &M::OnPlay)
      .method("BacktoMenu", &M::BacktoMenu)
      .method("BacktoMainMenu", &M::BacktoMainMenu)
      .method("exitButton", &M::exitButton)
      .method("yesButton", &M::yesButton)
      .method("noButton", &M::noButton)
      .method("Rateuslink", &M::Rateuslink)
      .method("moreApps", &M::moreApps)
      .method("PrivacyPolicy", &M::PrivacyPolicy)
      .method("OpenSettings", &M::OpenSettings)
      .method("AudioONOff", &M::AudioONOff)
      .method("SelectMode", &M::SelectMode)
      .method("WatchRewardVideoToUnlockMode", &M::WatchRewardVideoToUnlockMode)
      .method("GiveRewardNumber", &M::GiveRewardNumber)
      .method("Showinter1", &M::Showinter1)
      .method("Showinter2", &M::Showinter2)
      .method("Showinter3", &M::Showinter3)
      .method("ShowRewardvideo2x", &M::ShowRewardvideo2x);
}

void MainMenu::start() {
  engine().setTimeScale(1);
  // Set for the static reward actions, which have no object of their own and reach the open menu
  // through this reference.
  ins = this;
  platform::AppModule& app = platform::app();
  app.setOrientation(platform::ScreenOrientation::LandscapeLeft);
  app.setSleepTimeout(platform::AppModule::kNeverSleep);
  if (ads::AdsManager* ads = adsManager(); ads && ads->Banners) {
    ads->Banners->HideMRec();
    ads->Banners->ShowSmallBannerRight();
    ads->Banners->ShowSmallBannerLeft();
  }
  UpdateCoins();
  resetRewardAmount();
  // A one-shot request to open on the mode selection. It is cleared as it is read, so the next
  // visit starts on the main panel unless the flag is set anew.
  if (core::GameHudController::GoModeSelection) {
    core::GameHudController::GoModeSelection = false;
    show(LoadingPanel, true);
    show(ModeSelection, true);
    show(ExitBtn, false);
    show(BackModeSelection, true);
    show(MainMenuPanel, false);
  }
  // Has to run before the two checks below: it may set Mode2Unlocked or Mode3Unlocked, and a mode
  // opened by progress then becomes pressable on this same visit.
  highlightAndUnlockByProgress();
  if (stored(keys::Mode2Unlocked) == 1) {
    show(WatchVideoMode2, false);
    pressable(Mode2);
  }
  if (stored(keys::Mode3Unlocked) == 1) {
    show(WatchVideoMode3, false);
    pressable(Mode3);
  }
  event("In_MainMenu");
}

// Each outcome sets the animators of Mode1, Mode2 and Mode4, so that no earlier highlight keeps
// running beside the new one. A road counter of 10 leaves Mode2's on; road at 4 with bridge at 10
// leaves Mode4's; with both below 10 it is Mode1's. Mode3's is not touched.
void MainMenu::highlightAndUnlockByProgress() {
  // Progress in road opens bridge, and progress in bridge the parking jam, but only while road is short
  // of its tenth level: once road is done the bridge's rule is all that runs, and the parking jam stays
  // as stored. A player in that state still has the parking jam's video badge, and one who opened the
  // bridge by video and played it to ten gets the parking jam by progress.
  if (stored(keys::LevelLock) >= 10) {
    animate(Mode1, false);
    animate(Mode4, false);
    animate(Mode2, true);
    platform::prefs().setInt(keys::Mode2Unlocked, 1);
    return;
  }
  animate(Mode2, false);
  if (stored(keys::Mode2LevelLock) >= 10) {
    animate(Mode1, false);
    animate(Mode4, true);
    if (ModeSelectionScroll) ModeSelectionScroll->setValue(1);
    platform::prefs().setInt(keys::Mode3Unlocked, 1);
  } else {
    animate(Mode1, true);
    animate(Mode4, false);
  }
}

void MainMenu::OnPlay() {
  if (ClickSound) ClickSound->play();
  startRoutine(AdsAndgotoModeSelection());
  event("Start_Button");
}

// With an ads manager the loading panel stays for 0.5 + 3 = 3.5 seconds of waiting, whether or not
// an ad appears. Without one there is no wait, and the mode selection opens in the same pass.
platform::Routine MainMenu::AdsAndgotoModeSelection() {
  show(LoadingPanel, true);
  if (adsManager()) {
    showInter(3);
    co_await platform::wait(0.5f);
    co_await platform::wait(3);
    if (AnimEngee) AnimEngee->setSpeed(2);
    if (FillBar) FillBar->setSpeed(1.5f);
  }
  GotoModeSelection();
}

void MainMenu::GotoModeSelection() {
  show(LoadingPanel, false);
  show(ModeSelection, true);
  // Tests the bridge counter alone: with road and bridge both at 10 the list is moved here, though
  // start left it where it was.
  if (stored(keys::Mode2LevelLock) >= 10 && ModeSelectionScroll) ModeSelectionScroll->setValue(1);
  show(ExitBtn, false);
  show(BackModeSelection, true);
  show(MainMenuPanel, false);
  event("Open_Mode_Selection");
}

void MainMenu::BacktoMenu() {
  if (ClickSound) ClickSound->play();
  show(LoadingPanel, true);
  // Called by name a second later, so a rename of the method has to reach this string too.
  invoke("BacktoMainMenu", 1);
}

// Reverses the four panel and button switches of GotoModeSelection; a control added to one belongs
// in the other as well.
void MainMenu::BacktoMainMenu() {
  show(MainMenuPanel, true);
  show(ModeSelection, false);
  show(ExitBtn, true);
  show(BackModeSelection, false);
}

// The mode goes into the store before the scene is requested, because LevelSelection reads it
// there in awake to choose its panel. The parking jam skips the level list: it hides both small
// banners, turns the screen to portrait and loads its scene directly. start turns the screen back
// to landscape when the menu opens again.
void MainMenu::SelectMode(int no) {
  if (ClickSound) ClickSound->play();
  platform::prefs().setInt(keys::SelectedMode, no);
  event("Mode_Selected_" + std::to_string(stored(keys::SelectedMode)));
  if (no == static_cast<int>(core::GameMode::ParkingJam)) {
    if (ads::AdsManager* ads = adsManager(); ads && ads->Banners) {
      ads->Banners->HideSmallBannerLeft();
      ads->Banners->HideSmallBannerRight();
    }
    platform::app().setOrientation(platform::ScreenOrientation::Portrait);
    show(LoadingPortrait, true);
    engine().loadScene("Game");
  } else {
    show(LoadingPanel, true);
    engine().loadScene("LevelSelection");
  }
}

// A value of 1 stands for the second mode and 2 for the third; other numbers are dropped before an
// ad is asked for. The functions passed are static, so the reward does not need this menu to exist
// when the ad ends.
void MainMenu::WatchRewardVideoToUnlockMode(int value) {
  ads::AdsManager* ads = adsManager();
  if (!ads || !ads->Rewarded || (value != 1 && value != 2)) return;
  ads->Rewarded->ShowRewarded(value == 1 ? &MainMenu::UnlockMode2 : &MainMenu::unlockMode3);
}

// The key is written first and without a menu, so the unlock holds even if the scene has changed
// meanwhile. Badge and button follow when a menu is there; otherwise the next start sets them from
// the key.
void MainMenu::UnlockMode2() {
  platform::prefs().setInt(keys::Mode2Unlocked, 1);
  if (MainMenu* menu = ins.get()) {
    show(menu->WatchVideoMode2, false);
    pressable(menu->Mode2);
  }
}

void MainMenu::unlockMode3() {
  platform::prefs().setInt(keys::Mode3Unlocked, 1);
  if (MainMenu* menu = ins.get()) {
    show(menu->WatchVideoMode3, false);
    pressable(menu->Mode3);
  }
}

// Grants directly, without an ad, using the numbers of WatchRewardVideoToUnlockMode; anything but
// 1 or 2 does nothing.
void MainMenu::GiveRewardNumber(int number) {
  if (number == 1) UnlockMode2();
  else if (number == 2) unlockMode3();
}

void MainMenu::UpdateCoins() {
  if (TotalCoins) TotalCoins->setText(std::to_string(stored(keys::TotalCoins)));
}

// The amount offered is worked out from the balance, so this has to run again after a change of
// TotalCoins.
void MainMenu::resetRewardAmount() {
  if (rewardGift1)
    rewardGift1->setText(std::to_string(core::GameHudController::giftAmountShown(stored(keys::TotalCoins))) + " Coins");
}

void MainMenu::ShowRewardvideo2x() {
  if (ads::AdsManager* ads = adsManager(); ads && ads->Rewarded) ads->Rewarded->ShowRewarded(&MainMenu::give2xmainManu);
}

// The gift is computed from the balance as it was before the gift is added. Both labels read the
// store, so they are refreshed after the new total is written.
void MainMenu::give2xmainManu() {
  const int balance = stored(keys::TotalCoins);
  platform::prefs().setInt(keys::TotalCoins, balance + core::GameHudController::giftAmountGranted(balance));
  if (MainMenu* menu = ins.get()) {
    menu->UpdateCoins();
    menu->resetRewardAmount();
  }
}

// Quits nothing by itself: the panel asks, yesButton quits and noButton closes the panel again.
void MainMenu::exitButton() {
  if (ClickSound) ClickSound->play();
  show(exitPanel, true);
  event("Exit_Button");
}

void MainMenu::yesButton() {
  if (ClickSound) ClickSound->play();
  platform::app().quit();
}

void MainMenu::noButton() {
  if (ClickSound) ClickSound->play();
  show(exitPanel, false);
  event("Exit_No");
}

void MainMenu::Rateuslink() {
  platform::app().openUrl(rateUrl);
  event("Rate_Button");
}

void MainMenu::moreApps() {
  platform::app().openUrl(moreGamesUrl);
  event("More_Games_Button");
}

void MainMenu::PrivacyPolicy() { platform::app().openUrl(privacyUrl); }

void MainMenu::OpenSettings() { show(SettingPanel, true); }

// True means silent: it sets the volume to 0, and false sets it to 1. Nothing is stored here; an
// open SettingsPanel notices the change in its update and keeps it.
void MainMenu::AudioONOff(bool Value) { platform::audio().setVolume(Value ? 0 : 1); }

// The placement number is handed on unchanged; OnPlay's routine and Showinter3 both use 3. Without
// a panelDelay the request goes out with a null panel.
void MainMenu::showInter(int placement) {
  if (ads::AdsManager* ads = adsManager(); ads && ads->Interstitials)
    ads->Interstitials->ShowInterWithDelay(panelDelay ? &panelDelay->object() : nullptr, placement, "", nullptr);
}

void MainMenu::Showinter1() {
  if (ClickSound) ClickSound->play();
  showInter(1);
}
void MainMenu::Showinter2() {
  if (ClickSound) ClickSound->play();
  showInter(2);
}
void MainMenu::Showinter3() {
  if (ClickSound) ClickSound->play();
  showInter(3);
}

}  // namespace frontend
