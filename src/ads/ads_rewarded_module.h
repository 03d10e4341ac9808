// Rewarded videos: one configuration section governs every request; the caller's reward runs on the main
// thread when the network reports it earned, and never otherwise.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "ads/ads_module.h"

namespace platform::adsdk {
class AdMobFullScreenAd;
}

namespace ads {

class AdsRewardedModule : public AdsModule {
  ROADCREW_TYPE(AdsRewardedModule)
 public:
  // `onReward` runs on the main thread if and when the reward is earned. Virtual so a test can stand in.
  virtual void ShowRewarded(std::function<void()> onReward);
  bool IsRewardLoaded() const;
  bool IsRewardFlowActive() const { return isRewardFlowActive_; }
  void LoadMaxRewarded();
  void LoadAdMobRewarded();

  void InitializeMax() { LoadMaxRewarded(); }
  void InitializeAdMob() { LoadAdMobRewarded(); }
  void WatchdogCheck() {
    LoadMaxRewarded();
    LoadAdMobRewarded();
  }

 private:
  bool TryShowMax();
  bool TryShowAdMob();
  void OnAdClosed();
  void grant(const char* network);

  std::shared_ptr<platform::adsdk::AdMobFullScreenAd> admobRewarded;
  std::function<void()> rewardCallback;
  std::atomic<bool> isRewardFlowActive_{false};
  bool maxCallbacksSet = false;
};

}  // namespace ads
