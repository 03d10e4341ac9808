// The banner module: which network's view each position creates and shows, requests that change while
// a load is out, and positions that are off.
#include <gtest/gtest.h>

#include "ads/ads_fixture.h"

using namespace testing_support;
using platform::adsdk::NetworkId;
using platform::adsdk::ScreenPosition;

namespace {

class BannerTest : public AdsFixture {
 protected:
  // Which network shows a banner at the position, if any.
  std::vector<NetworkId> shownAt(ScreenPosition position) {
    // A list, so that two networks showing at one position appear as two entries. Comparing it
    // with a one-element list therefore also proves that no second banner lies there.
    std::vector<NetworkId> out;
    for (const auto& b : network().visibleBanners())
      if (b.position == position) out.push_back(b.network);
    return out;
  }
};

TEST_F(BannerTest, AdMobWithoutFallbackNeverCreatesAMaxView) {
  build();
  useConfig(R"({"banners": {"right": {"network": "ADMOB", "fallback": false}}})");
  // The request comes before the networks have started; it is remembered and served while ready()
  // runs.
  banners->ShowSmallBannerRight();
  ready();
  EXPECT_FALSE(banners->maxCreated("Right"));
  EXPECT_EQ(shownAt(ScreenPosition::TopRight), std::vector<NetworkId>{NetworkId::AdMob});
}

TEST_F(BannerTest, AMaxBannerAskedForBeforeMaxStartsShowsOnceItsViewLoads) {
  build();
  // Fallback is off, so an AdMob view cannot fill the position while MAX is still starting.
  useConfig(R"({"banners": {"left": {"network": "MAX", "fallback": false}}})");
  banners->ShowSmallBannerLeft();
  EXPECT_FALSE(banners->maxCreated("Left"));
  EXPECT_TRUE(shownAt(ScreenPosition::TopLeft).empty());
  run(0.65);  // MAX is up: its view is made
  EXPECT_TRUE(banners->maxCreated("Left"));
  EXPECT_TRUE(logged(info("Banner", "Creating MAX Banner (Left): max-left")));
  EXPECT_TRUE(shownAt(ScreenPosition::TopLeft).empty());
  // Creating the view and showing it are separate steps: at 0.65 seconds it exists but is not
  // visible, and by 0.95 its load has landed.
  run(0.3);
  EXPECT_EQ(shownAt(ScreenPosition::TopLeft), std::vector<NetworkId>{NetworkId::Max});
  EXPECT_FALSE(banners->admobCreated("Left"));
}

TEST_F(BannerTest, AMrecHiddenWhileItsMaxViewLoadsStaysHidden) {
  build();
  useConfig(R"({"banners": {"mrec": {"network": "MAX", "fallback": false}}})");
  banners->ShowMRec();
  run(0.65);
  ASSERT_TRUE(banners->maxCreated("MRec"));
  // The hide arrives after the view is made and before its load lands. The load must not bring the
  // banner back, which is why a full second passes before the check.
  banners->HideMRec();
  run(1);
  EXPECT_TRUE(shownAt(ScreenPosition::BottomLeft).empty());
  // The view is loaded by now, so this request shows it at once, with no further run().
  banners->ShowMRec();
  EXPECT_EQ(shownAt(ScreenPosition::BottomLeft), std::vector<NetworkId>{NetworkId::Max});
}

TEST_F(BannerTest, AnMrecHiddenWhileItsFirstAdMobLoadIsOutStillShowsWhenTheLoadLands) {
  build();
  useConfig(R"({"banners": {"mrec": {"network": "ADMOB", "fallback": false}}})");
  // Waiting for AdMob first makes the request create its view immediately, so the hide below falls
  // inside the load.
  run(1.15);  // AdMob is up
  banners->ShowMRec();
  ASSERT_TRUE(banners->admobCreated("MRec"));
  // Unlike the MAX case above, a hide during the first AdMob load does not hold: the view is
  // visible once the load lands.
  banners->HideMRec();
  run(0.5);
  EXPECT_EQ(shownAt(ScreenPosition::BottomLeft), std::vector<NetworkId>{NetworkId::AdMob});
  EXPECT_TRUE(logged(success("Banner", "AdMob Loaded (MRec)")));
}

TEST_F(BannerTest, AnUnknownNetworkWithoutFallbackLoadsNothing) {
  build();
  // Fallback is left out and defaults to false, so an unrecognised network name leaves neither
  // network to load.
  useConfig(R"({"banners": {"right": {"network": "UNITY"}}})");
  banners->ShowSmallBannerRight();
  ready();
  EXPECT_FALSE(banners->maxCreated("Right"));
  EXPECT_FALSE(banners->admobCreated("Right"));
  EXPECT_TRUE(shownAt(ScreenPosition::TopRight).empty());
}

TEST_F(BannerTest, ADisabledPositionOrAdsSwitchedOffIsHiddenOnEveryRefresh) {
  build();
  useConfig(R"({"banners": {"right": {"enabled": false}}})");
  banners->ShowSmallBannerRight();
  // The left position keeps its defaults and acts as the control: it shows, so the empty right
  // position is due to its own setting.
  banners->ShowSmallBannerLeft();
  ready();
  EXPECT_TRUE(shownAt(ScreenPosition::TopRight).empty());
  EXPECT_FALSE(banners->admobCreated("Right"));
  ASSERT_FALSE(shownAt(ScreenPosition::TopLeft).empty());
  // The switch is static, not part of this test's manager. The test calls RefreshAll() after it,
  // and that refresh is where the visible left banner is expected to go.
  ads::ZAQ_AdIDs::SetEnableAllAds(false);
  banners->RefreshAll();
  EXPECT_TRUE(shownAt(ScreenPosition::TopLeft).empty());
}

TEST_F(BannerTest, WithFallbackBothNetworksLoadAndTheFallbackIsLogged) {
  build();
  useConfig(R"({"banners": {"right": {"network": "MAX", "fallback": true}}})");
  // Both networks are up before the request, so both views are created within the one call. The
  // MAX view has not loaded at that point, which is what triggers the fallback line.
  run(1.15);
  banners->ShowSmallBannerRight();
  EXPECT_TRUE(logged(info("Banner", "Right: MAX Not Ready -> Trying AdMob Fallback.")));
  EXPECT_TRUE(banners->maxCreated("Right"));
  EXPECT_TRUE(banners->admobCreated("Right"));
  EXPECT_TRUE(logged(info("Banner", "Loading AdMob (Right)...")));
}

}  // namespace
