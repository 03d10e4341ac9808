// Where the ad layer's pictures go on the desktop: a full-screen ad over everything while one shows, and
// banners in their places while they are shown. The app feeds the client an AdDisplay that answers
// from the ad layer; the client asks it every frame and draws what it says, above the game's UI.
//
// The places, on a screen of reference units (origin bottom left): the two small banners in the top
// corners, the medium rectangle in the bottom left corner. Banners keep their shape and shrink to fit
// side by side on a narrow (portrait) screen. The gameplay HUD leaves these places free: its top row
// sits below the small banners' strip, and its dialogs and step bar clear the medium rectangle.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/ui/rect_transform.h"

namespace app {

enum class BannerPlace { SmallTopLeft, SmallTopRight, MediumBottomLeft };
inline constexpr std::array kBannerPlaces{BannerPlace::SmallTopLeft, BannerPlace::SmallTopRight,
                                          BannerPlace::MediumBottomLeft};

class AdDisplay {
 public:
  virtual ~AdDisplay() = default;

  // A full-screen ad is up: the client covers the picture with it and a close button, and every press
  // goes to it. Pausing the game meanwhile is the ad layer's business.
  virtual bool fullScreenShowing() const = 0;
  // Its close button is there (an ad may be closed only once it has run its length).
  virtual bool fullScreenClosable() const { return true; }
  // Written in the middle of it; read every frame, so kept by the display.
  virtual std::string_view fullScreenCaption() const = 0;
  // Its close button was pressed.
  virtual void closeFullScreen() = 0;

  virtual bool bannerShown(BannerPlace place) const = 0;
  virtual std::string_view bannerCaption(BannerPlace place) const = 0;
};

// A banner's rectangle on a screen of this size: 480x75 for the small ones and 450x375 for the medium
// rectangle, a phone's 320x50 and 300x250 at one and a half times the density, which is pixel for pixel
// on a 1280x720 window; scaled down when two small ones and their margins would not fit across.
inline platform::ScreenRect bannerRect(BannerPlace place, platform::Vec2 screen) {
  constexpr float kMargin = 12;
  constexpr platform::Vec2 kSmall{480, 75}, kMedium{450, 375};
  const float fit = std::min(1.0f, (screen.x - 3 * kMargin) / (2 * kSmall.x));
  const platform::Vec2 small = kSmall * fit, medium = kMedium * std::min(fit, (screen.y * 0.5f) / kMedium.y);
  switch (place) {
    case BannerPlace::SmallTopLeft:
      return {{kMargin, screen.y - kMargin - small.y}, small};
    case BannerPlace::SmallTopRight:
      return {{screen.x - kMargin - small.x, screen.y - kMargin - small.y}, small};
    case BannerPlace::MediumBottomLeft:
      break;
  }
  return {{kMargin, kMargin}, medium};
}

}  // namespace app
