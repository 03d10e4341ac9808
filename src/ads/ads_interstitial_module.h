// Interstitials at named or numbered placements: a request is looked up in the master configuration and
// refused when its placement is missing or inactive; otherwise the screen's delay panel counts down,
// then the placement's first network is tried and, when allowed, the other. One AdMob and two MAX units
// are kept loaded; resume ads are blocked while an interstitial is up, and a placement may ask for
// app-open ads after it closes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/ads_module.h"

namespace platform::adsdk {
class AdMobFullScreenAd;
}

namespace ads {

class AdsInterstitialModule : public AdsModule {
  ROADCREW_TYPE(AdsInterstitialModule)
 public:
  static void reflect(platform::TypeBuilder<AdsInterstitialModule>& t);

  // The request every screen makes; `delayPanel` is its delay panel, shown before the ad. Virtual so a
  // test can stand in for the module and see the requests.
  virtual void ShowInterWithDelay(platform::SceneObject* delayPanel, int index, const std::string& name,
                                  std::function<void()> onAdClosed);
  // The delay panel's countdown ended.
  void ExecutePendingInterstitial();
  void ShowInterstitial(int index, const std::string& name);
  void LoadMaxInterstitial();
  void LoadAdMobInterstitial();

  void InitializeMax() { LoadMaxInterstitial(); }
  void InitializeAdMob() { LoadAdMobInterstitial(); }
  void WatchdogCheck() {
    LoadMaxInterstitial();
    LoadAdMobInterstitial();
  }

  // For tests and tools: what is loaded and pending.
  bool hasAdMobInterstitial() const;
  int pendingIndex() const;
  std::string pendingName() const;

 private:
  bool TryShowMax(const std::string& placementTag);
  bool TryShowAdMob();
  void OnAdClosed();
  // Whether any active placement may use the network (by its own network or by fallback).
  static bool anyPlacementUses(const char* network);

  std::shared_ptr<platform::adsdk::AdMobFullScreenAd> admobInter;
  bool isAdMobLoading = false;
  int _pendingIndex = -1;
  std::string _pendingName;
  std::function<void()> _onAdClosedCallback;
  bool maxCallbacksSet = false;
  std::optional<ScreenItem> currentConfig;
};

}  // namespace ads
