// The MAX SDK's surface as the game uses it: an SDK-initialised event, the SDK key, initialisation;
// interstitial, rewarded and app-open ad units that load, report ready and show, with their loaded,
// load-failed, hidden, reward and revenue events; banner and medium-rectangle views created once per
// unit, shown and hidden by unit. Every event comes on the network's thread with the unit it is about.
//
// The SDK key is a Secret: it never reaches a log. Loads asked for before initialisation wait for it.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/adsdk/event.h"
#include "platform/adsdk/sim_network.h"
#include "platform/services/settings.h"

namespace platform::adsdk {

struct MaxAdInfo {
  std::string adUnitIdentifier;
  std::string networkName;
  double revenue = 0;
};

struct MaxErrorInfo {
  std::string code;  // the error code's name, "NoFill"
  std::string message;
};

// The events of one full-screen format (interstitial, rewarded or app-open).
struct MaxFullScreenEvents {
  Event<std::string, MaxAdInfo> onLoaded;
  Event<std::string, MaxErrorInfo> onLoadFailed;
  Event<std::string, MaxAdInfo> onHidden;
  Event<std::string, MaxAdInfo> onRevenuePaid;
  Event<std::string, MaxAdInfo> onReceivedReward;  // rewarded only
};

// The events of banner or medium-rectangle views.
struct MaxViewEvents {
  Event<std::string, MaxAdInfo> onLoaded;
  Event<std::string, MaxErrorInfo> onLoadFailed;
};

class MaxSdk {
 public:
  // A banner view that failed tries again after this long, as the SDK's own refresh does.
  static constexpr double kViewRetrySeconds = 10;

  explicit MaxSdk(SimNetwork& network) : network_(network) {}

  Event<> onSdkInitialized;
  void setSdkKey(const Secret& key);
  void initializeSdk();
  bool isInitialized() const { return initialized_; }

  // --- interstitial, rewarded and app-open units --------------------------------------------------
  MaxFullScreenEvents interstitialEvents;
  MaxFullScreenEvents rewardedEvents;
  MaxFullScreenEvents appOpenEvents;
  MaxFullScreenEvents& events(AdFormat format);
  // A unit already ready or loading is left as it is.
  void load(AdFormat format, const std::string& unit);
  bool isReady(AdFormat format, const std::string& unit) const;
  // Shows a ready unit; a unit that isn't ready shows nothing.
  void show(AdFormat format, const std::string& unit);

  // --- banner (AdFormat::Banner) and medium-rectangle (AdFormat::MRec) views ---------------------------
  MaxViewEvents bannerEvents;
  MaxViewEvents mrecEvents;
  MaxViewEvents& viewEvents(AdFormat format) { return format == AdFormat::MRec ? mrecEvents : bannerEvents; }
  // Creates the view (hidden) and starts loading it.
  void createView(AdFormat format, const std::string& unit, ScreenPosition position);
  void setViewExtraParameter(const std::string& unit, const std::string& key, const std::string& value);
  void setViewWidth(const std::string& unit, float width);
  void showView(AdFormat format, const std::string& unit);
  void hideView(AdFormat format, const std::string& unit);

 private:
  struct Unit {
    bool ready = false;
    bool loading = false;
  };
  struct View {
    int id = -1;
    std::map<std::string, std::string> extras;
    float width = 0;
  };
  void whenReady(std::function<void()> step);
  void loadView(AdFormat format, const std::string& unit);
  MaxAdInfo info(AdFormat format, const std::string& unit) const;

  SimNetwork& network_;
  mutable std::mutex mutex_;
  Secret key_;
  bool initializing_ = false;
  std::atomic<bool> initialized_{false};
  std::vector<std::function<void()>> waiting_;
  std::map<std::pair<AdFormat, std::string>, Unit> units_;
  std::map<std::pair<AdFormat, std::string>, View> views_;
};

}  // namespace platform::adsdk
