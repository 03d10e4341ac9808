// The entry point of the game's ad mediation layer: one component on a scene object kept across loads,
// with its modules beside it. Screens reach it through `AdsManager::Instance` and skip the ad call while
// it is missing.
//
// Only the calls the screens make so far are declared; the networks, loading and showing come with the
// ad layer itself. Until then no manager is ever created, so `Instance` stays null. The requests are
// virtual so a test can stand a manager of its own in and see them.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/engine.h"

namespace ads {

class AdsBannerModule : public platform::Component {
  ROADCREW_TYPE(AdsBannerModule)
 public:
  void ShowSmallBannerRight() {}
  void ShowSmallBannerLeft() {}
  void HideSmallBannerRight() {}
  void HideSmallBannerLeft() {}
  void ShowMRec() {}
  void HideMRec() {}
};

class AdsInterstitialModule : public platform::Component {
  ROADCREW_TYPE(AdsInterstitialModule)
 public:
  void ExecutePendingInterstitial() {}
  // Asks for the interstitial of a placement; `delayPanel` is the screen's delay panel, shown before it.
  virtual void ShowInterWithDelay(platform::SceneObject* delayPanel, int index, const std::string& name,
                                  std::function<void()> onAdClosed) {}
};

class AdsRewardedModule : public platform::Component {
  ROADCREW_TYPE(AdsRewardedModule)
 public:
  // `onReward` runs on the main thread if and when the reward is earned.
  virtual void ShowRewarded(std::function<void()> onReward) {}
};

class AdsManager : public platform::Component {
  ROADCREW_TYPE(AdsManager)
 public:
  static inline platform::Ref<AdsManager> Instance;
  platform::Ref<AdsBannerModule> Banners;
  platform::Ref<AdsInterstitialModule> Interstitials;
  platform::Ref<AdsRewardedModule> Rewarded;
};

}  // namespace ads
