// Stand-ins for the ad layer's pictures, to see their places before the ad layer feeds the client:
// $ROADCREW_AD_PREVIEW lists what to show, comma separated: "fullscreen", "banners" (all three), or
// "top-left", "top-right", "mrec" alone. The full-screen stand-in goes when its close button is pressed.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "app/client/ad_display.h"

namespace app {

class AdPreview : public AdDisplay {
 public:
  // What the list asks for; null when it names nothing.
  static std::unique_ptr<AdPreview> fromList(std::string_view list);
  // From $ROADCREW_AD_PREVIEW; null when it is unset or names nothing.
  static std::unique_ptr<AdPreview> fromEnvironment();

  bool fullScreenShowing() const override { return fullScreen_; }
  std::string_view fullScreenCaption() const override { return "Ad preview"; }
  void closeFullScreen() override { fullScreen_ = false; }
  bool bannerShown(BannerPlace place) const override { return banners_[static_cast<size_t>(place)]; }
  std::string_view bannerCaption(BannerPlace place) const override;

 private:
  bool fullScreen_ = false;
  std::array<bool, kBannerPlaces.size()> banners_{};
};

}  // namespace app
