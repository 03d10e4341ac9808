/*
 * Runs the countdown panel that precedes an interstitial. Enabling it resets the bar, shows the
 * banners and starts the routine, which fills the bar, triggers the pending ad and finally
 * deactivates the panel's own object. The ad steps are skipped when the ads manager or the module
 * concerned is absent.
 */
#include "core/panel_delay.h"

#include "ads/ads_manager.h"
#include "platform/ui/widgets.h"

namespace core {

void panelDelay::reflect(platform::TypeBuilder<panelDelay>& t) {
  t.field("Bar", &panelDelay::Bar).field("TimeDelay", &panelDelay::TimeDelay).field("gameplayCheck", &panelDelay::gameplayCheck);
}

void panelDelay::setBar(float value) {
  if (Bar) Bar->setValue(value);
}

void panelDelay::onEnable() {
  setBar(0);
  if (ads::AdsManager* ads = ads::AdsManager::Instance.get(); ads && ads->Banners) {
    ads->Banners->ShowSmallBannerRight();
    ads->Banners->ShowSmallBannerLeft();
    ads->Banners->ShowMRec();
  }
  startRoutine(ProcessDelay());
}

platform::Routine panelDelay::ProcessDelay() {
  // Real time, so the countdown goes on while the game is paused.
  float timer = 0;
  while (timer < TimeDelay) {
    timer += engine().time().unscaledDeltaTime;
    // With a delay of 1.5 s, the bar stands at 0.5 after 0.75 s.
    setBar(TimeDelay > 0 ? timer / TimeDelay : 1.0f);
    co_await platform::nextFrame();
  }
  // The last frame rarely lands exactly on TimeDelay, so the bar is set to full explicitly.
  setBar(1);
  if (ads::AdsManager* ads = ads::AdsManager::Instance.get(); ads && ads->Interstitials)
    ads->Interstitials->ExecutePendingInterstitial();
  co_await platform::waitRealtime(1);
  object().setActive(false);
}

void panelDelay::onDisable() {
  if (gameplayCheck) return;
  // Only the MRec is hidden here; the two small banners shown in onEnable are left alone.
  if (ads::AdsManager* ads = ads::AdsManager::Instance.get(); ads && ads->Banners) ads->Banners->HideMRec();
}

}  // namespace core
