/*
 * Takes a loading panel from its opening to its close around an interstitial request. onEnable
 * puts up the Loading object and starts a routine that asks for the ad, waits a fixed time and
 * calls CloseLoadingPanel, which reveals the content, brings up the medium banner and schedules
 * the button unlock. The waits run on game time, so they stand still while the time scale is zero.
 * Banner calls go through banners(), which gives null without a manager, and each caller tests for
 * that.
 */
#include "ads/show_ads.h"

#include "ads/ads_manager.h"
#include "core/game_hud_controller.h"
#include "core/panel_delay.h"
#include "platform/ui/animator.h"
#include "platform/ui/widgets.h"

namespace ads {

void setButtonsInteractable(const std::vector<platform::Ref<platform::Button>>& buttons, bool interactable) {
  for (const auto& b : buttons)
    if (b) b->setInteractable(interactable);
}

void ShowAds::reflect(platform::TypeBuilder<ShowAds>& t) {
  using S = ShowAds;
  // CloseLoadingPanel names EnableButtons by string in its invoke call, so the registered name and
  // that string have to change together.
  t.field("AnimatedPanel", &S::AnimatedPanel)
      .field("Panel", &S::Panel)
      .field("Loading", &S::Loading)
      .field("AdsLoading", &S::AdsLoading)
      .field("UseInterstitial", &S::UseInterstitial)
      .field("ShowBigBanner", &S::ShowBigBanner)
      .field("UseIntractableButtons", &S::UseIntractableButtons)
      .field("WaitTimeForIntractableButtons", &S::WaitTimeForIntractableButtons)
      .field("UsedButtons", &S::UsedButtons)
      .field("ifCallBigBannerOnLoadingPanel", &S::ifCallBigBannerOnLoadingPanel)
      .field("ShowSmallBanner", &S::ShowSmallBanner)
      .field("AnimEngee", &S::AnimEngee)
      .field("FillBar", &S::FillBar)
      .method("showbigBanner", &S::showbigBanner)
      .method("showSmalBanner", &S::showSmalBanner)
      .method("HideSmalBanner", &S::HideSmalBanner)
      .method("CloseLoadingPanel", &S::CloseLoadingPanel)
      .method("EnableButtons", &S::EnableButtons)
      .method("ShowInterstitialAds", &S::ShowInterstitialAds);
}

namespace {
AdsBannerModule* banners() {
  AdsManager* ads = AdsManager::Instance.get();
  return ads ? ads->Banners.get() : nullptr;
}
void setShown(const platform::Ref<platform::SceneObject>& obj, bool shown) {
  if (obj) obj->setActive(shown);
}
}  // namespace

void ShowAds::onEnable() {
  if (UseInterstitial) {
    setShown(Loading, true);
    HideSmalBanner();
    startRoutine(StartingShowAdsRoutine());
  }
  // Locks the buttons until EnableButtons runs. Within this class only the routine reaches
  // CloseLoadingPanel, so with UseInterstitial off the unlock has to be called from outside.
  if (UseIntractableButtons) setButtonsInteractable(UsedButtons, false);
}

platform::Routine ShowAds::StartingShowAdsRoutine() {
  if (AdsManager* ads = AdsManager::Instance.get(); ads && ads->Interstitials) {
    // The presence of a HUD decides between the two placements. A HUD without a panelDelay still
    // asks for "Complete", passing null as the object; with no HUD, AdsLoading must be set or no
    // ad is requested.
    if (core::GameHudController* hud = core::GameHudController::instance.get()) {
      ads->Interstitials->ShowInterWithDelay(hud->panelDelay ? &hud->panelDelay->object() : nullptr, -1, "Complete",
                                             nullptr);
    } else if (AdsLoading) {
      ads->Interstitials->ShowInterWithDelay(&AdsLoading->object(), -1, "Selection", nullptr);
    } else {
      platform::logError("AdsnoSelect_No Show");
    }
  }
  // The waits do not depend on what became of the ad: 2.6 + 0.4 + 0.5 closes the panel after 3.5
  // seconds. With the default delay of 1.5 the buttons unlock at about 5 seconds.
  co_await platform::wait(2.6f);
  if (AnimEngee) AnimEngee->setSpeed(1.6f);
  if (FillBar) FillBar->setSpeed(1.3f);
  co_await platform::wait(0.4f);
  co_await platform::wait(0.5f);
  CloseLoadingPanel();
}

void ShowAds::CloseLoadingPanel() {
  setShown(Loading, false);
  if (AnimatedPanel) setShown(Panel, true);
  // With ifCallBigBannerOnLoadingPanel set, closing leaves the medium banner alone; showbigBanner
  // is then the way to bring it up.
  if (ShowBigBanner && !ifCallBigBannerOnLoadingPanel)
    if (AdsBannerModule* b = banners()) b->ShowMRec();
  if (UseIntractableButtons) invoke("EnableButtons", WaitTimeForIntractableButtons);
}

void ShowAds::onDisable() {
  // Hides the banner whether or not the close was reached, since the panel may be disabled while
  // still loading.
  if (ShowBigBanner)
    if (AdsBannerModule* b = banners()) b->HideMRec();
  if (AnimatedPanel) setShown(Panel, false);
}

void ShowAds::showbigBanner() {
  AdsBannerModule* b = banners();
  if (!b) return;
  if (ShowBigBanner) b->ShowMRec();
  if (ShowSmallBanner) {
    b->ShowSmallBannerLeft();
    b->ShowSmallBannerRight();
  }
}

// Shows both small banners without looking at ShowSmallBanner, which only showbigBanner obeys.
void ShowAds::showSmalBanner() {
  if (AdsBannerModule* b = banners()) {
    b->ShowSmallBannerLeft();
    b->ShowSmallBannerRight();
  }
}

void ShowAds::HideSmalBanner() {
  if (AdsBannerModule* b = banners()) {
    b->HideSmallBannerLeft();
    b->HideSmallBannerRight();
  }
}

void ShowAds::EnableButtons() { setButtonsInteractable(UsedButtons, true); }

}  // namespace ads
