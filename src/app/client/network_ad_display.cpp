/*
 * Reads the state of the simulated ad network on each call and answers with flags and caption
 * text. Nothing about the ads is stored here apart from the caption strings, which the returned
 * views point into. While the network is not built, nothing shows and captions carry no network
 * name.
 */
#include "app/client/network_ad_display.h"

#include "app/replay/input_gate.h"

#include <cmath>

#include "platform/adsdk/ad_network_module.h"

namespace app {

namespace {

using platform::adsdk::AdFormat;
using platform::adsdk::ScreenPosition;

// The network only once the game has asked for it: a scene without ads draws none.
platform::adsdk::SimNetwork* network(platform::Engine& engine) {
  auto& module = engine.module<platform::adsdk::AdNetworkModule>();
  return module.built() ? &module.network() : nullptr;
}

ScreenPosition positionOf(BannerPlace place) {
  switch (place) {
    case BannerPlace::SmallTopLeft: return ScreenPosition::TopLeft;
    case BannerPlace::SmallTopRight: return ScreenPosition::TopRight;
    case BannerPlace::MediumBottomLeft: break;
  }
  // Catches the medium rectangle and a value outside the enum alike.
  return ScreenPosition::BottomLeft;
}

}  // namespace

bool NetworkAdDisplay::fullScreenShowing() const {
  auto* net = network(engine_);
  return net && net->fullScreen().showing;
}

bool NetworkAdDisplay::fullScreenClosable() const {
  auto* net = network(engine_);
  return net && net->fullScreen().closable(net->now());
}

std::string_view NetworkAdDisplay::fullScreenCaption() const {
  auto* net = network(engine_);
  if (!net) return {};
  const platform::adsdk::FullScreenAdState ad = net->fullScreen();
  const char* kind = ad.format == AdFormat::Rewarded ? "Rewarded video"
                     : ad.format == AdFormat::AppOpen ? "App-open ad"
                                                      : "Interstitial";
  caption_ = std::string(kind) + " (" + platform::adsdk::networkName(ad.network) + ")";
  // Rounded up, so 4.2 seconds left reads "5 s" and the countdown does not show 0 while time
  // remains; at 0 the suffix is dropped.
  const int left = static_cast<int>(std::ceil(ad.remaining(net->now())));
  if (left > 0)
    caption_ += ad.format == AdFormat::Rewarded ? "   reward in " + std::to_string(left) + " s"
                                                : "   " + std::to_string(left) + " s";
  // The view is into caption_, so the next call overwrites what an earlier one returned.
  return caption_;
}

// The close button is the player's input, so it goes in by the gate with the rest of it.
void NetworkAdDisplay::closeFullScreen() { inputGate(engine_).closeAd(); }

bool NetworkAdDisplay::bannerShown(BannerPlace place) const {
  auto* net = network(engine_);
  if (!net) return false;
  for (const auto& b : net->visibleBanners())
    if (b.position == positionOf(place)) return true;
  return false;
}

std::string_view NetworkAdDisplay::bannerCaption(BannerPlace place) const {
  // One string per place, so captions of two places can be held together; asking again for the
  // same place rewrites its text.
  std::string& caption = bannerCaptions_[static_cast<size_t>(place)];
  caption = place == BannerPlace::MediumBottomLeft ? "Medium rectangle" : "Banner";
  if (auto* net = network(engine_))
    for (const auto& b : net->visibleBanners())
      if (b.position == positionOf(place)) {
        caption += std::string(" (") + platform::adsdk::networkName(b.network) + ")";
        break;
      }
  return caption;
}

}  // namespace app
