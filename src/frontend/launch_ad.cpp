#include "frontend/launch_ad.h"

namespace frontend {

namespace {
LaunchAd* installed = nullptr;
}

// The ad layer in this build never creates its manager (its boot scene is still to come), so there is
// nothing to wait for; once the boot scene makes one, this is whether it exists.
bool LaunchAd::managerReady() const { return true; }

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
