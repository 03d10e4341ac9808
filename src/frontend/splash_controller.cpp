/*
 * Drives the loading bar from one routine, which shares adShown and isAdSequenceRunning with the
 * ad's completion callback. The routine waits for the ads manager, fills the bar to about 80
 * percent while trying for an ad, gives a wanted ad some extra time, waits out one that is running
 * and then fills the rest. The bar stands still while isAdSequenceRunning is true, and the next
 * scene loads only after it is full.
 */
#include "frontend/splash_controller.h"

#include <cmath>

#include "frontend/launch_ad.h"
#include "platform/engine/app.h"
#include "platform/ui/widgets.h"

namespace frontend {

void SplashController::reflect(platform::TypeBuilder<SplashController>& t) {
  t.field("progressSlider", &SplashController::progressSlider)
      .field("progressText", &SplashController::progressText)
      .field("versionText", &SplashController::versionText)
      .field("nextSceneName", &SplashController::nextSceneName)
      .field("fakeLoadingTime", &SplashController::fakeLoadingTime)
      .field("maxAdWaitTime", &SplashController::maxAdWaitTime)
      .field("adShown", &SplashController::adShown)
      .field("isAdSequenceRunning", &SplashController::isAdSequenceRunning);
}

std::string SplashController::percentText(float value) {
  // nearbyint rounds halves to even in the default rounding mode.
  return std::to_string(static_cast<int>(std::nearbyint(static_cast<double>(value) * 100))) + "%";
}

void SplashController::start() {
  engine().log().setEnabled(false);
  if (versionText) versionText->setText("v" + platform::app().version());
  if (progressSlider) progressSlider->setFillAmount(0);
  startRoutine(LoadingRoutine());
}

void SplashController::UpdateUI(float value) {
  if (progressSlider) progressSlider->setFillAmount(value);
  if (progressText) progressText->setText(percentText(value));
}

bool SplashController::CheckAndShowSplashAd() {
  LaunchAd& ad = LaunchAd::current();
  if (adShown || !ad.managerReady()) return false;
  // Raised before the request, so that a completion arriving during the call can lower it and is
  // not overwritten afterwards.
  isAdSequenceRunning = true;
  // The callback holds a reference rather than a bare this, since the ad may end after the screen
  // is gone.
  platform::Ref<SplashController> self(this);
  const bool started = ad.tryShowSplashAd([self] {
    if (SplashController* splash = self.get()) {
      splash->adShown = true;
      splash->isAdSequenceRunning = false;
    }
  });
  if (started) return true;
  isAdSequenceRunning = false;
  return false;
}

platform::Routine SplashController::LoadingRoutine() {
  LaunchAd& ad = LaunchAd::current();
  while (!ad.managerReady()) co_await platform::nextFrame();

  // At the default 5 seconds this stops at 4, leaving the last second for after the ad.
  while (timer_ < 0.8f * fakeLoadingTime) {
    if (!isAdSequenceRunning) {
      timer_ += engine().time().deltaTime;
      UpdateUI(timer_ / fakeLoadingTime);
    }
    if (!adShown && !isAdSequenceRunning) CheckAndShowSplashAd();
    co_await platform::nextFrame();
  }

  if (ad.splashAdWanted() && !adShown) {
    // Only frames without an ad use up the wait: the loop ends as soon as one starts.
    while (adCheckTimer_ < maxAdWaitTime && !adShown && !isAdSequenceRunning && !CheckAndShowSplashAd()) {
      adCheckTimer_ += engine().time().deltaTime;
      co_await platform::nextFrame();
    }
  }

  while (isAdSequenceRunning) co_await platform::nextFrame();

  while (timer_ < fakeLoadingTime) {
    timer_ += engine().time().deltaTime;
    UpdateUI(timer_ / fakeLoadingTime);
    co_await platform::nextFrame();
  }
  UpdateUI(1);
  LoadNextScene();
}

void SplashController::LoadNextScene() {
  LaunchAd& ad = LaunchAd::current();
  if (ad.managerReady()) ad.clearSplashFlags();
  engine().loadScene(nextSceneName);
}

}  // namespace frontend
