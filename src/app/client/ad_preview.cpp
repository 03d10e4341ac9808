/*
 * Turns a comma-separated list into an AdPreview whose flags answer which ads show. The
 * environment route only fetches the string and hands it to the list parser.
 */
#include "app/client/ad_preview.h"

#include <cstdlib>

namespace app {

std::unique_ptr<AdPreview> AdPreview::fromList(std::string_view list) {
  auto preview = std::make_unique<AdPreview>();
  bool any = false;
  auto show = [&](BannerPlace place) { any = preview->banners_[static_cast<size_t>(place)] = true; };
  while (!list.empty()) {
    const size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    // Without a comma, item is the whole rest and the list becomes empty, which ends the loop.
    // Names must match exactly: an unknown one, or one with a space before it, is skipped.
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    if (item == "fullscreen") any = preview->fullScreen_ = true;
    else if (item == "top-left") show(BannerPlace::SmallTopLeft);
    else if (item == "top-right") show(BannerPlace::SmallTopRight);
    else if (item == "mrec") show(BannerPlace::MediumBottomLeft);
    else if (item == "banners")
      for (const BannerPlace place : kBannerPlaces) show(place);
  }
  return any ? std::move(preview) : nullptr;
}

std::unique_ptr<AdPreview> AdPreview::fromEnvironment() {
  const char* list = std::getenv("ROADCREW_AD_PREVIEW");
  // A string_view can't be built from the null that getenv gives for an unset variable.
  return list ? fromList(list) : nullptr;
}

std::string_view AdPreview::bannerCaption(BannerPlace place) const {
  return place == BannerPlace::MediumBottomLeft ? "Medium rectangle" : "Banner";
}

}  // namespace app
