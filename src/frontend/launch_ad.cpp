#include "frontend/launch_ad.h"

#include "ads/ads_manager.h"

namespace frontend {

namespace {
LaunchAd* installed = nullptr;
}

bool LaunchAd::managerReady() const { return ads::AdsManager::Instance.get() != nullptr; }

// The ad layer in this build has no app-open module yet: no launch ad is asked for or shown.
bool LaunchAd::splashAdWanted() const { return false; }

bool LaunchAd::tryShowSplashAd(std::function<void()>) { return false; }

void LaunchAd::clearSplashFlags() {}

LaunchAd& LaunchAd::current() {
  static LaunchAd game;
  return installed ? *installed : game;
}

void LaunchAd::install(LaunchAd* replacement) { installed = replacement; }

}  // namespace frontend
