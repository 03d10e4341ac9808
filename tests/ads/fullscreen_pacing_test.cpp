// Full-screen pacing, the master document's "fullscreen_min_interval": how long after the start of one
// full-screen ad an interstitial or an app-open ad may start; the rewarded video the player asks for is
// never held back but counts. Without the key nothing is held back.
#include <gtest/gtest.h>

#include "ads/ads_fixture.h"

using namespace testing_support;
using platform::adsdk::AdFormat;

namespace {

class FullScreenPacing : public AdsFixture {
 protected:
  // Shows the "Half" interstitial at once if it may start; true when an ad came up.
  bool interstitial() {
    int closed = 0;
    inter->ShowInterWithDelay(nullptr, -1, "Half", [&] { ++closed; });
    const bool up = network().fullScreen().showing;
    if (up) closeFullScreenAd();
    EXPECT_EQ(closed, 1) << "the caller's flow goes on whether the ad showed or not";
    return up;
  }
  // Seconds the shown ad and its close took, so a wait can be measured from the ad's start.
  double sinceStart(double startedAt) const { return engine->realtimeSinceStartup() - startedAt; }
};

TEST_F(FullScreenPacing, AnInterstitialWithinTheIntervalIsSkippedAndTheNextAfterItShows) {
  build();
  useConfig(R"({"fullscreen_min_interval": 120, "screens": [{"name": "Half"}]})");
  ready();
  const double first = engine->realtimeSinceStartup();
  ASSERT_TRUE(interstitial());
  EXPECT_EQ(countContaining("Full-screen interstitial ad started at "), 1u);
  run(119 - sinceStart(first));
  EXPECT_FALSE(interstitial());
  EXPECT_EQ(countContaining("Skipped: paced ("), 1u);
  EXPECT_TRUE(logged(info("Inter", "Skipped: paced (119 s since the last full-screen ad, 120 s apart at least).")));
  run(1.1);
  EXPECT_TRUE(interstitial());
}

TEST_F(FullScreenPacing, WithoutTheKeyInterstitialsFollowEachOtherAsTheyCome) {
  build();
  useConfig(R"({"screens": [{"name": "Half"}]})");
  ready();
  EXPECT_TRUE(interstitial());
  EXPECT_TRUE(interstitial());
  EXPECT_EQ(countContaining("Skipped: paced"), 0u);
}

TEST_F(FullScreenPacing, ARewardedVideoIsNeverHeldBackButHoldsBackTheInterstitialAfterIt) {
  build();
  useConfig(R"({"fullscreen_min_interval": 60, "screens": [{"name": "Half"}]})");
  ready();
  ASSERT_TRUE(interstitial());
  bool rewarded_ = false;
  rewarded->ShowRewarded([&] { rewarded_ = true; });
  ASSERT_TRUE(network().fullScreen().showing) << "the player asked for it: pacing does not stop it";
  EXPECT_EQ(network().fullScreen().format, AdFormat::Rewarded);
  const double videoAt = engine->realtimeSinceStartup();
  closeFullScreenAd();
  EXPECT_TRUE(rewarded_);
  EXPECT_FALSE(interstitial());
  run(60.1 - sinceStart(videoAt));
  EXPECT_TRUE(interstitial());
}

TEST_F(FullScreenPacing, AnAppOpenAdAskedForRightAfterAnInterstitialWaitsItsTurn) {
  build();
  useConfig(R"({"fullscreen_min_interval": 30,
               "screens": [{"name": "Complete", "show_app_open_after": true, "app_open_count_after": 1}]})");
  ready();
  inter->ShowInterstitial(-1, "Complete");
  ASSERT_EQ(network().fullScreen().format, AdFormat::Interstitial);
  closeFullScreenAd();
  EXPECT_TRUE(logged(info("Inter", "Force Showing AppOpen. Count: 1")));
  EXPECT_FALSE(network().fullScreen().showing);
  EXPECT_EQ(countContaining("[AppOpen]</color></b> Skipped: paced ("), 1u);
  EXPECT_EQ(countContaining("Full-screen app-open ad started"), 0u);
}

}  // namespace
