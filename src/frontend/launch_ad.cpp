/*
 * Forwards the splash screen's requests to the app-open module, which is looked up afresh on each
 * request, so a manager that appears later is picked up without any registration. A missing
 * manager or module makes an ad request return false and clearing the flags do nothing.
 */
#include "frontend/launch_ad.h"

#include "ads/ads_app_open_module.h"
#include "ads/ads_manager.h"
#include "ads/zaq_ad_ids.h"

namespace frontend {

namespace {
LaunchAd* installed = nullptr;

ads::AdsAppOpenModule* appOpen() {
  ads::AdsManager* manager = ads::AdsManager::Instance.get();
  return manager ? manager->AppOpen.get() : nullptr;
}
}  // namespace

bool LaunchAd::managerReady() const { return ads::AdsManager::Instance.get() != nullptr; }

bool LaunchAd::splashAdWanted() const {
  const auto config = ads::ZAQ_AdIDs::MasterConfig();
  return config && config->app_open.splash.enabled && config->app_open.splash.network != "NONE";
}

bool LaunchAd::tryShowSplashAd(std::function<void()> onComplete) {
  ads::AdsAppOpenModule* module = appOpen();
  return module && module->TryShowSplashAd(std::move(onComplete));
}

void LaunchAd::clearSplashFlags() {
  if (ads::AdsAppOpenModule* module = appOpen()) {
    module->isShowingSplash = false;
    module->isSequencePlaying = false;
  }
}

LaunchAd& LaunchAd::current() {
  static LaunchAd game;
  return installed ? *installed : game;
}

// The pointer is borrowed: the caller keeps the replacement alive until install is called again.
void LaunchAd::install(LaunchAd* replacement) { installed = replacement; }

}  // namespace frontend
