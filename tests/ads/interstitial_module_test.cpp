// The interstitial module: strict blocking before any panel, the delay panel, the first network and
// its fallback, the special MAX unit, the resume block around the ad, and app-open ads after it.
#include <gtest/gtest.h>

#include "ads/ads_fixture.h"

using namespace testing_support;
using platform::adsdk::AdFormat;

namespace {

class InterstitialTest : public AdsFixture {
 protected:
  // Comes from the engine's createObject() and is not deleted here.
  platform::SceneObject* panel = nullptr;

  // Builds the fixture for every test in this class, so the tests go straight to useConfig(). The
  // panel starts inactive so that a later active state can only come from the module.
  void SetUp() override {
    build();
    panel = engine->createObject("DelayPanel");
    panel->setActive(false);
  }
};

TEST_F(InterstitialTest, AMissingOrInactivePlacementIsRefusedBeforeAnyPanelAndItsCallbackRunsAtOnce) {
  useConfig(R"({"screens": [{"name": "pause", "active": false}]})");
  ready();
  // One placement exists but is inactive, the other is not in the list at all. Both take the same
  // path and give the same log line.
  for (const char* name : {"pause", "Half"}) {
    SCOPED_TRACE(name);
    int closed = 0;
    inter->ShowInterWithDelay(panel, -1, name, [&] { ++closed; });
    // No frame has run since the request, so the callback ran inside the call. The game can go on
    // even though no ad will show.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(logged(info("Inter", std::string("Skipped: ") + name + "/-1 (Config Not Found or Inactive).")));
  }
}

TEST_F(InterstitialTest, APlacementOnNetworkNoneShowsItsPanelThenFailsAndReloads) {
  // The placement is active, so it passes the check that comes before the panel. That no network
  // can serve it only turns out when the pending request is executed.
  useConfig(R"({"screens": [{"name": "Half", "network": "NONE"}]})");
  ready();
  inter->ShowInterWithDelay(panel, -1, "Half", nullptr);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(logged(info("Inter", "Request Received > Index: -1 | Name: Half. Waiting for Panel...")));
  // Cleared so that the lines checked below can only come from executing the pending request.
  log().clearCaptured();
  inter->ExecutePendingInterstitial();
  EXPECT_TRUE(logged(info("Inter", "ATTEMPT SHOW > Net: NONE | Tag: ")));
  EXPECT_TRUE(logged(error("Inter", "SHOW FAILED (All Networks).")));
  EXPECT_FALSE(network().fullScreen().showing);
  // A failed show leaves the block ending at the present moment, so it does not hold back later
  // resume ads. The cast matches the precision of the float field.
  EXPECT_FLOAT_EQ(appOpen->resumeBlockedUntil, static_cast<float>(engine->realtimeSinceStartup()));
}

TEST_F(InterstitialTest, WithoutAPlacementThatMayUseMaxNoMaxInterstitialIsLoaded) {
  // MAX is named three times here, but by an inactive placement, the rewarded section and a
  // banner. None of these counts; the only active placement uses AdMob without fallback.
  useConfig(R"({"screens": [{"name": "Half", "network": "ADMOB", "fallback": false},
                            {"name": "x", "network": "MAX", "active": false}],
               "rewarded": {"network": "MAX"}, "banners": {"left": {"network": "MAX"}}})");
  ready();
  EXPECT_FALSE(logged(success("Inter", "MAX Loaded (max-inter)")));
  EXPECT_FALSE(manager->max().isReady(AdFormat::Interstitial, "max-inter"));
  EXPECT_TRUE(logged(success("Inter", "AdMob Loaded.")));
}

TEST_F(InterstitialTest, ThePlacementTaggedForAdMobMediationShowsTheSpecialMaxUnit) {
  // The second placement has no tag and takes the default network, MAX. Both units must be loaded
  // first, or the choice between them would prove nothing.
  useConfig(R"({"screens": [{"name": "Half", "placement_tag": "InterAdmobMed"}, {"name": "pause"}]})");
  ready();
  ASSERT_TRUE(manager->max().isReady(AdFormat::Interstitial, "max-inter"));
  ASSERT_TRUE(manager->max().isReady(AdFormat::Interstitial, "max-inter-special"));
  inter->ShowInterstitial(-1, "Half");
  EXPECT_EQ(network().fullScreen().unit, "max-inter-special");
  EXPECT_TRUE(logged(success("Inter", "MAX Shown Successfully.")));
  closeFullScreenAd();
  inter->ShowInterstitial(-1, "pause");
  EXPECT_EQ(network().fullScreen().unit, "max-inter");
}

TEST_F(InterstitialTest, AFirstNetworkWithNothingReadyFallsBackToTheOther) {
  // "a" needs AdMob first with the default fallback to MAX. "b" is never shown; it is a second
  // active placement that uses MAX.
  useConfig(R"({"screens": [{"name": "a", "network": "ADMOB"}, {"name": "b", "network": "MAX", "fallback": false}]})");
  ready();
  // Goes straight to the MAX wrapper and around the interstitial module, so no placement is
  // involved.
  manager->max().show(AdFormat::Interstitial, "max-inter");  // uses the loaded MAX unit up
  closeFullScreenAd();
  inter->ShowInterstitial(-1, "a");
  EXPECT_EQ(network().fullScreen().network, platform::adsdk::NetworkId::AdMob);
  closeFullScreenAd();
  // AdMob's ad went with its close and MAX has reloaded since: "a" still goes to AdMob first, then MAX.
  inter->ShowInterstitial(-1, "a");
  EXPECT_TRUE(logged(info("Inter", "AdMob Not Ready -> Triggering MAX Fallback...")));
  EXPECT_EQ(network().fullScreen().network, platform::adsdk::NetworkId::Max);
}

TEST_F(InterstitialTest, OfTwoRequestsBeforeThePanelEndsOnlyTheSecondIsShown) {
  useConfig(R"({"screens": [{"name": "Half"}, {"index": 4}]})");
  ready();
  inter->ShowInterWithDelay(panel, -1, "Half", nullptr);
  // The second request replaces both parts of the first, so "Half" does not linger as the name
  // beside index 4.
  inter->ShowInterWithDelay(panel, 4, "", nullptr);
  EXPECT_EQ(inter->pendingIndex(), 4);
  EXPECT_EQ(inter->pendingName(), "");
  inter->ExecutePendingInterstitial();
  EXPECT_EQ(count(info("Inter", "ATTEMPT SHOW > Net: MAX | Tag: ")), 1u);
  // Executing the request puts the index back to -1, the value that stands for no index.
  EXPECT_EQ(inter->pendingIndex(), -1);
}

TEST_F(InterstitialTest, ResumeAdsAreBlockedWhileItIsUpAndForFiveSecondsAfterItCloses) {
  useConfig(R"({"screens": [{"name": "Half"}]})");
  ready();
  int closed = 0;
  // Without a panel there is nothing to wait for: the ad is up when this call returns, and
  // ExecutePendingInterstitial() is not needed.
  inter->ShowInterWithDelay(nullptr, -1, "Half", [&] { ++closed; });
  const double shownAt = engine->realtimeSinceStartup();
  // While the ad is up the block reaches 5000 seconds ahead, far longer than an ad runs. The close
  // then replaces it with the short one.
  EXPECT_FLOAT_EQ(appOpen->resumeBlockedUntil, static_cast<float>(shownAt + 5000));
  EXPECT_TRUE(logged(info("Inter", ">> AD SHOWING. Will AppOpen show on Close? : <color=red>NO (BLOCKED)</color>")));
  closeFullScreenAd();
  EXPECT_TRUE(logged(info("Inter", "Ad Closed.")));
  EXPECT_EQ(closed, 1);
  const float until = appOpen->resumeBlockedUntil;
  // The block is 5 seconds from the close, but the clock may have moved a little before this
  // check. The range allows up to 0.2 seconds for that.
  EXPECT_GT(until, engine->realtimeSinceStartup() + 4.8);
  EXPECT_LE(until, engine->realtimeSinceStartup() + 5.0);
  // The app came back from the ad at once: no resume ad followed.
  EXPECT_FALSE(logged(info("AppOpen", "Attempting Resume Sequence (Count: 1)...")));
}

TEST_F(InterstitialTest, APlacementThatAsksForAppOpenAdsForcesThemRightAfterItCloses) {
  // The count is set to 2 because the default of 1 would not show that the placement's own value
  // is used.
  useConfig(R"({"screens": [{"name": "Complete", "show_app_open_after": true, "app_open_count_after": 2}]})");
  ready();
  inter->ShowInterstitial(-1, "Complete");
  EXPECT_TRUE(logged(info("Inter", ">> AD SHOWING. Will AppOpen show on Close? : <color=green>YES (ALLOWED)</color>")));
  closeFullScreenAd();
  EXPECT_TRUE(logged(info("Inter", "Force Showing AppOpen. Count: 2")));
  EXPECT_EQ(appOpen->targetSequenceCount(), 2);
  // The 5 s block the close has just set does not stop a forced sequence.
  EXPECT_TRUE(logged(success("AppOpen", "Showing AdMob AppOpen Index 0.")));
  EXPECT_EQ(network().fullScreen().format, AdFormat::AppOpen);
}

TEST_F(InterstitialTest, WithAdsSwitchedOffNothingIsAttemptedOrLogged) {
  useConfig(R"({"screens": [{"name": "Half"}]})");
  ready();
  // Switched off only after ready(), so ads had the chance to load and the switch alone is what
  // stops the show.
  ads::ZAQ_AdIDs::SetEnableAllAds(false);
  // Needed for the strict check below: not even a line about a skipped or attempted show may be
  // written.
  log().clearCaptured();
  inter->ShowInterstitial(-1, "Half");
  EXPECT_TRUE(log().captured().empty());
  EXPECT_FALSE(network().fullScreen().showing);
}

TEST_F(InterstitialTest, TheGameIsPausedWhileTheAdIsUpAndResumedWhenItCloses) {
  useConfig(R"({"screens": [{"name": "Half"}]})");
  ready();
  inter->ShowInterstitial(-1, "Half");
  // The pause is checked after one frame, and the frame count is sampled only once the pause
  // holds.
  frame();
  EXPECT_TRUE(engine->applicationPaused());
  const uint64_t frames = engine->time().frameCount;
  // Simulated time moves on by a second while the frame count stays put, so the network can
  // progress without the game ticking.
  run(1);
  EXPECT_EQ(engine->time().frameCount, frames);  // no game ticks while it is up
  closeFullScreenAd();
  EXPECT_FALSE(engine->applicationPaused());
  // At least one game tick has run by the time the close helper returns.
  EXPECT_GT(engine->time().frameCount, frames);
}

}  // namespace
