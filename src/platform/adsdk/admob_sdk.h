// The AdMob SDK's surface as the game uses it: initialise with a completion callback; load interstitial,
// rewarded and app-open ads into ad objects that show once and report their close and their paid value;
// banner views that load, show and hide. Every callback comes on the network's thread.
//
// Loads asked for before the SDK has initialised wait for it, as the SDK does; an SDK that never
// initialises never completes them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/adsdk/event.h"
#include "platform/adsdk/sim_network.h"

namespace platform::adsdk {

struct AdMobAdValue {
  int64_t valueMicros = 0;
  std::string currencyCode = "USD";
};

struct AdMobResponseInfo {
  std::string loadedAdapterSourceName;
};

// An interstitial, rewarded or app-open ad that has loaded. It shows once.
class AdMobFullScreenAd : public std::enable_shared_from_this<AdMobFullScreenAd> {
 public:
  AdMobFullScreenAd(SimNetwork& network, AdFormat format, std::string unit, std::optional<AdMobResponseInfo> info);

  AdFormat format() const { return format_; }
  const std::string& unit() const { return unit_; }
  bool canShowAd() const { return !shown_ && !destroyed_; }
  void show();
  // Rewarded ads: `onUserEarnedReward` runs on the network's thread when the reward is earned.
  void show(std::function<void()> onUserEarnedReward);
  void destroy() { destroyed_ = true; }
  bool destroyed() const { return destroyed_; }
  // Null when the ad carries no response information.
  const AdMobResponseInfo* responseInfo() const { return info_ ? &*info_ : nullptr; }

  Event<> onAdFullScreenContentClosed;
  Event<AdMobAdValue> onAdPaid;

 private:
  SimNetwork& network_;
  const AdFormat format_;
  const std::string unit_;
  const std::optional<AdMobResponseInfo> info_;
  std::atomic<bool> shown_{false};
  std::atomic<bool> destroyed_{false};
};

class AdMobBannerView : public std::enable_shared_from_this<AdMobBannerView> {
 public:
  AdMobBannerView(SimNetwork& network, AdFormat size, ScreenPosition position, std::string unit);

  void loadAd();
  void show();
  void hide();
  void destroy();
  bool loaded() const { return loaded_; }

  Event<> onBannerAdLoaded;
  Event<std::string> onBannerAdLoadFailed;

 private:
  SimNetwork& network_;
  const AdFormat size_;
  const int id_;
  std::atomic<bool> loaded_{false};
  std::atomic<bool> destroyed_{false};
};

class AdMobSdk {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<AdMobFullScreenAd> ad, std::optional<std::string> error)>;

  explicit AdMobSdk(SimNetwork& network) : network_(network) {}

  void initialize(std::function<void()> onComplete);
  bool initialized() const { return initialized_; }

  void loadInterstitial(const std::string& unit, LoadCallback done) { load(AdFormat::Interstitial, unit, std::move(done)); }
  void loadRewarded(const std::string& unit, LoadCallback done) { load(AdFormat::Rewarded, unit, std::move(done)); }
  void loadAppOpen(const std::string& unit, LoadCallback done) { load(AdFormat::AppOpen, unit, std::move(done)); }
  // `size` is AdFormat::Banner (the standard size) or AdFormat::MRec (the medium rectangle).
  std::shared_ptr<AdMobBannerView> createBanner(const std::string& unit, AdFormat size, ScreenPosition position);

 private:
  void load(AdFormat format, const std::string& unit, LoadCallback done);
  // Runs now when initialised, else when initialisation completes.
  void whenReady(std::function<void()> step);

  SimNetwork& network_;
  std::atomic<bool> initialized_{false};
  std::mutex mutex_;
  bool initializing_ = false;
  std::vector<std::function<void()>> waiting_;
};

}  // namespace platform::adsdk
