/*
 * Takes the pause loading panel through the same steps as ShowAds, with waits in real time so that
 * a stopped game clock does not hold it open. onEnable starts the routine, which asks for the ad,
 * waits and calls CloseLoadingPanel, and onDisable hides the content again. The button lock is the
 * shared setButtonsInteractable from the ShowAds source.
 */
#include "ads/show_ads_unscale.h"

#include "ads/ads_manager.h"
#include "ads/show_ads.h"
#include "core/game_hud_controller.h"
#include "core/panel_delay.h"
#include "platform/ui/animator.h"
#include "platform/ui/widgets.h"

namespace ads {

void ShowAdsUnScale::reflect(platform::TypeBuilder<ShowAdsUnScale>& t) {
  using S = ShowAdsUnScale;
  t.field("AnimatedPanel", &S::AnimatedPanel)
      .field("Panel", &S::Panel)
      .field("Loading", &S::Loading)
      .field("UseInterstitial", &S::UseInterstitial)
      .field("ShowBigBanner", &S::ShowBigBanner)
      .field("UseIntractableButtons", &S::UseIntractableButtons)
      .field("WaitTimeForIntractableButtons", &S::WaitTimeForIntractableButtons)
      .field("UsedButtons", &S::UsedButtons)
      .field("AnimEngee", &S::AnimEngee)
      .field("FillBar", &S::FillBar)
      .method("CloseLoadingPanel", &S::CloseLoadingPanel)
      .method("EnableButtons", &S::EnableButtons)
      .method("ShowInterstitialAds", &S::ShowInterstitialAds);
}

void ShowAdsUnScale::onEnable() {
  if (UseInterstitial) {
    if (Loading) Loading->setActive(true);
    startRoutine(StartingSingleRoutine());
  }
  if (UseIntractableButtons) setButtonsInteractable(UsedButtons, false);
}

platform::Routine ShowAdsUnScale::StartingSingleRoutine() {
  if (AdsManager* ads = AdsManager::Instance.get(); ads && ads->Interstitials) {
    core::GameHudController* hud = core::GameHudController::instance.get();
    // The "pause" request is made with or without a HUD; null is passed when there is no
    // panelDelay to hand over.
    ads->Interstitials->ShowInterWithDelay(hud && hud->panelDelay ? &hud->panelDelay->object() : nullptr, -1, "pause",
                                           nullptr);
  }
  // Two seconds pass before the animators change speed and three more before the close, so the
  // panel stays up for five real seconds whatever the ad does.
  co_await platform::waitRealtime(1);
  co_await platform::waitRealtime(1);
  if (AnimEngee) AnimEngee->setSpeed(1.5f);
  if (FillBar) FillBar->setSpeed(1);
  co_await platform::waitRealtime(3);
  CloseLoadingPanel();
  // Unlocks at once, ahead of the delayed call that CloseLoadingPanel has just scheduled.
  // WaitTimeForIntractableButtons therefore sets the unlock time only when the panel is closed
  // from outside this routine.
  if (UseIntractableButtons) EnableButtons();
}

void ShowAdsUnScale::CloseLoadingPanel() {
  if (Loading) Loading->setActive(false);
  if (AnimatedPanel && Panel) Panel->setActive(true);
  if (UseIntractableButtons) invoke("EnableButtons", WaitTimeForIntractableButtons);
}

void ShowAdsUnScale::onDisable() {
  // This class does not show the medium banner itself; the flag only makes it take down one that
  // was shown elsewhere.
  if (ShowBigBanner)
    if (AdsManager* ads = AdsManager::Instance.get(); ads && ads->Banners) ads->Banners->HideMRec();
  if (AnimatedPanel && Panel) Panel->setActive(false);
}

void ShowAdsUnScale::EnableButtons() { setButtonsInteractable(UsedButtons, true); }

}  // namespace ads
