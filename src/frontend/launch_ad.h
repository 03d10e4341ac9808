// What the splash screen asks of the ad layer about the launch app-open ad: whether the ads manager is
// there yet, whether the configuration wants a launch ad, starting one, and clearing the app-open flags
// when the splash leaves. One seam, so the splash's timing is tested with an ad layer of the test's own.
#pragma once

#include <functional>

namespace frontend {

class LaunchAd {
 public:
  virtual ~LaunchAd() = default;
  // The ads manager exists (the boot scene made it).
  virtual bool managerReady() const;
  // The configuration's splash item is enabled with a network other than "NONE".
  virtual bool splashAdWanted() const;
  // Asks the app-open module for the launch ad; true when one started, and `onComplete` runs when it ends.
  virtual bool tryShowSplashAd(std::function<void()> onComplete);
  // The splash is over: the app-open module's splash and sequence flags are cleared.
  virtual void clearSplashFlags();

  // The one the splash uses: the game's ad layer, unless a test put its own in.
  static LaunchAd& current();
  static void install(LaunchAd* replacement);  // null puts the game's back
};

}  // namespace frontend
