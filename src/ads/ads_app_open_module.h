// App-open ads: at the splash screen (once a launch), when the app returns to the foreground, and right
// after an interstitial or rewarded ad that asks for them. AdMob plays a sequence of up to three ads,
// one per unit slot; MAX serves the splash case alone, with one ad. A resume ad never starts while
// another full-screen ad is up or within the block the last one left.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <memory>

#include "ads/ads_module.h"

namespace platform::adsdk {
class AdMobFullScreenAd;
}

namespace ads {

class AdsAppOpenModule : public AdsModule {
  ROADCREW_TYPE(AdsAppOpenModule)
 public:
  static constexpr int kSlots = 3;

  // Unscaled seconds; written by the interstitial and rewarded modules too.
  std::atomic<float> lastTime{0};
  std::atomic<float> resumeBlockedUntil{0};
  std::atomic<bool> isShowingSplash{false};
  std::atomic<bool> isSequencePlaying{false};

  static void reflect(platform::TypeBuilder<AdsAppOpenModule>& t);

  // True when an ad started; `onComplete` then runs when it, or its sequence, ends.
  bool TryShowSplashAd(std::function<void()> onComplete);
  void ForceResetSplashFlag();
  void ForceShowAppOpen(int count);
  void OnApplicationResume();
  void ShowAppOpen() { OnApplicationResume(); }
  bool PlayAdMobSequence(int count, std::function<void()> onComplete);
  void BlockResumeAds(float seconds) { resumeBlockedUntil = static_cast<float>(now()) + seconds; }
  void ResetTimer() { lastTime = 0; }
  void SmartLoadAdMobAppOpens();
  void LoadSingleAdMobAppOpen(int i);
  void LoadSplashMax();

  void InitializeMax();
  void InitializeAdMob() { SmartLoadAdMobAppOpens(); }
  void WatchdogCheck() { SmartLoadAdMobAppOpens(); }

  // For tests: whether a slot holds a loaded ad, and where the sequence stands.
  bool slotLoaded(int i) const;
  int currentSequenceIndex() const;
  int targetSequenceCount() const;

 private:
  bool ShowNextInSequence();
  void OnSequenceAdClosed();
  void EndSequence();
  bool ShowSplashMax(std::function<void()> onComplete);
  void OnMaxSplashHidden();

  std::array<std::shared_ptr<platform::adsdk::AdMobFullScreenAd>, kSlots> admobSequenceAds{};
  std::array<bool, kSlots> isSequenceLoaded{};
  std::array<bool, kSlots> isSequenceLoading{};
  int currentSequenceIndex_ = 0;
  int targetSequenceCount_ = 1;
  std::function<void()> onSequenceCompleteCallback;
  std::function<void()> maxSplashCallback;
  int maxSplashToken_ = 0;
};

}  // namespace ads
