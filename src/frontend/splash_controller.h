// The splash screen of "Startup": a simulated loading bar on a fixed time that pauses while the launch
// app-open ad is on screen, the app's version, and then the main menu. From here on the engine's log is
// off (a development run keeps it).
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace frontend {

class SplashController : public platform::Component {
  ROADCREW_TYPE(SplashController)
 public:
  platform::Ref<platform::Image> progressSlider;  // optional: drawn by its fill, 0..1
  platform::Ref<platform::Text> progressText;     // optional: percent
  platform::Ref<platform::Text> versionText;      // optional
  std::string nextSceneName = "MainMenu";
  float fakeLoadingTime = 5;  // seconds of the simulated loading
  float maxAdWaitTime = 10;   // longest extra wait for a launch ad to become available
  bool adShown = false;       // a launch ad has been shown and has ended
  bool isAdSequenceRunning = false;

  static void reflect(platform::TypeBuilder<SplashController>& t);
  void start() override;

  void UpdateUI(float value);
  bool CheckAndShowSplashAd();
  void LoadNextScene();

  // Seconds of progress and of waiting for an ad, for the screen's tests.
  float progressSeconds() const { return timer_; }
  float adWaitSeconds() const { return adCheckTimer_; }

  // "12%" for 0.125: the percent rounded to the nearest integer, halves to the even neighbour.
  static std::string percentText(float value);

 private:
  platform::Routine LoadingRoutine();
  float timer_ = 0;
  float adCheckTimer_ = 0;
};

}  // namespace frontend
