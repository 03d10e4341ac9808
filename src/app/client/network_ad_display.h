// What the simulated ad network has on the screen, for the client to draw: the full-screen ad that is up
// (an interstitial, a rewarded video with its countdown, an app-open ad), and the banners and the medium
// rectangle in their places. The close button comes once the ad has run its length, as on a phone.
#pragma once

#include <string>

#include "app/client/ad_display.h"
#include "platform/engine/engine.h"

namespace app {

class NetworkAdDisplay : public AdDisplay {
 public:
  explicit NetworkAdDisplay(platform::Engine& engine) : engine_(engine) {}

  bool fullScreenShowing() const override;
  bool fullScreenClosable() const override;
  std::string_view fullScreenCaption() const override;
  void closeFullScreen() override;
  bool bannerShown(BannerPlace place) const override;
  std::string_view bannerCaption(BannerPlace place) const override;

 private:
  platform::Engine& engine_;
  mutable std::string caption_;
  mutable std::string bannerCaptions_[kBannerPlaces.size()];
};

}  // namespace app
