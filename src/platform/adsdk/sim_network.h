// One simulated ad network under both SDK surfaces: its settings, its clock and dispatcher, its seeded
// fill rolls, and the phone's screen as the ads leave it (the full-screen ad that is up, the banners
// that are shown) for the window's overlay, the autoplay player and the pause of the game.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "platform/adsdk/dispatcher.h"
#include "platform/adsdk/sim_settings.h"

namespace platform::adsdk {

enum class NetworkId { AdMob, Max };
enum class ScreenPosition { TopLeft, TopRight, BottomLeft };

const char* networkName(NetworkId network);

// The full-screen ad that is up, as a person sees it: it may be closed once it has run its length (a
// rewarded video has then earned its reward).
struct FullScreenAdState {
  bool showing = false;
  NetworkId network = NetworkId::AdMob;
  AdFormat format = AdFormat::Interstitial;
  std::string unit;
  double shownAt = 0;
  double length = 0;
  bool closable(double now) const { return showing && now >= shownAt + length; }
  double remaining(double now) const { return showing && now < shownAt + length ? shownAt + length - now : 0; }
};

struct BannerState {
  NetworkId network = NetworkId::AdMob;
  AdFormat format = AdFormat::Banner;
  ScreenPosition position = ScreenPosition::TopLeft;
  std::string unit;
};

class SimNetwork {
 public:
  using Clock = std::function<double()>;

  SimNetwork(SimSettings settings, std::unique_ptr<Dispatcher> dispatcher, Clock clock);
  ~SimNetwork();
  SimNetwork(const SimNetwork&) = delete;
  SimNetwork& operator=(const SimNetwork&) = delete;

  const SimSettings& settings() const { return settings_; }
  const NetworkSettings& of(NetworkId network) const {
    return network == NetworkId::AdMob ? settings_.admob : settings_.max;
  }
  Dispatcher& dispatcher() { return *dispatcher_; }
  double now() const { return clock_(); }
  // Runs `task` on the network's thread this many seconds of the clock from now.
  void after(double seconds, Dispatcher::Task task);
  // Whether a load of this format fills, by the network's own seeded generator.
  bool fills(NetworkId network, AdFormat format);
  // Nothing is delivered any more.
  void shutdown();

  // --- the full-screen ad: one at a time -----------------------------------------------------------
  struct Presentation {
    std::function<void()> onImpression;  // revenue is paid when it shows
    std::function<void()> onReward;      // rewarded ads: the reward was earned
    std::function<void()> onClosed;
  };
  // False when another full-screen ad is up: the SDK accepted the show but nothing appears.
  bool present(NetworkId network, AdFormat format, const std::string& unit, Presentation presentation);
  FullScreenAdState fullScreen() const;
  bool fullScreenShowing() const;
  // The close button. Only once the ad has run its length; true when it will close.
  bool closeFullScreen();
  // Headless runs: every full-screen ad closes by itself once it has run its length.
  void setAutoClose(bool autoClose);

  // --- banners ------------------------------------------------------------------------------------
  int addBanner(const BannerState& banner);
  void setBannerLoaded(int id, bool loaded);
  void setBannerVisible(int id, bool visible);
  // The banners a person sees: shown and loaded.
  std::vector<BannerState> visibleBanners() const;

 private:
  struct Banner {
    BannerState state;
    bool loaded = false;
    bool visible = false;
  };
  void finish(uint64_t generation);

  const SimSettings settings_;
  const Clock clock_;
  std::unique_ptr<Dispatcher> dispatcher_;
  mutable std::mutex mutex_;
  std::mt19937_64 random_;
  FullScreenAdState screen_;
  Presentation presentation_;
  uint64_t generation_ = 0;
  bool autoClose_ = false;
  std::vector<Banner> banners_;
};

}  // namespace platform::adsdk
