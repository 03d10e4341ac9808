// Whether a widget keeps out of one of the ad places the window draws over the game (reference units).
#pragma once

#include <gtest/gtest.h>

#include "app/client/ad_display.h"
#include "platform/engine/app.h"

namespace testing_support {

inline ::testing::AssertionResult clearOfAdPlace(const platform::ScreenRect& w, app::BannerPlace place,
                                                 platform::Vec2 screen = platform::kReferenceLandscape) {
  const platform::ScreenRect ad = app::bannerRect(place, screen);
  const bool apart = w.max().x <= ad.min.x || ad.max().x <= w.min.x || w.max().y <= ad.min.y || ad.max().y <= w.min.y;
  if (apart) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "widget " << w.min.x << "," << w.min.y << " to " << w.max().x << ","
                                       << w.max().y << "; ad " << ad.min.x << "," << ad.min.y << " to " << ad.max().x
                                       << "," << ad.max().y;
}

}  // namespace testing_support
