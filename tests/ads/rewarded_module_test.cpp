// The rewarded module: which networks it loads and tries, the reward on the main thread and only when
// earned, in either order of the network's two events, and the app-open ads that follow.
#include <gtest/gtest.h>

#include <thread>

#include "ads/ads_fixture.h"

using namespace testing_support;
using platform::adsdk::AdFormat;

namespace {

// Shows rewarded ads on the simulated network and checks which network served them, when the
// reward callback runs and what follows the close. The tests share one order: network settings go
// into build(), then comes the configuration, then ready() lets the loads finish, and only then is
// ShowRewarded called. closeFullScreenAd() plays the user's part, and the reward and the app-open
// ads are checked after it.
class RewardedTest : public AdsFixture {};

TEST_F(RewardedTest, AdMobWithoutFallbackNeverLoadsMaxAndFailsAtOnceWhenAdMobIsEmpty) {
  auto settings = quickNetwork();
  // A fill rate of 0 leaves AdMob without a rewarded ad, so the show has nothing to fall back on
  // once fallback is off.
  settings.admob.format(AdFormat::Rewarded).fillRate = 0;
  build(settings);
  useConfig(R"({"rewarded": {"network": "ADMOB", "fallback": false}})");
  ready();
  EXPECT_FALSE(manager->max().isReady(AdFormat::Rewarded, "max-rewarded"));
  EXPECT_FALSE(logged(success("Rewarded", "MAX Loaded.")));
  bool rewardedOnce = false;
  rewarded->ShowRewarded([&] { rewardedOnce = true; });
  // No frame runs between the call and these checks, so the failure must be settled inside
  // ShowRewarded itself.
  EXPECT_TRUE(logged(error("Rewarded", "SHOW FAILED (All Networks).")));
  EXPECT_FALSE(rewarded->IsRewardFlowActive());
  // Gives a reward queued for a later frame the chance to run and be noticed.
  run(1);
  EXPECT_FALSE(rewardedOnce);
}

TEST_F(RewardedTest, AnyOtherNetworkTriesAdMobFirstThenMaxAndLoadsBoth) {
  build();
  // UNITY stands for a network name that is neither MAX nor ADMOB. App-open ads are off so that
  // the first close leaves the screen free for the second show.
  useConfig(R"({"rewarded": {"network": "UNITY", "fallback": true, "show_app_open_after_reward": false}})");
  ready();
  EXPECT_TRUE(logged(success("Rewarded", "MAX Loaded.")));
  EXPECT_TRUE(logged(success("Rewarded", "AdMob Loaded.")));
  rewarded->ShowRewarded([] {});
  EXPECT_EQ(network().fullScreen().network, platform::adsdk::NetworkId::AdMob);
  closeFullScreenAd();
  // AdMob's ad is used up until its reload lands; MAX is tried next, without a log line of its own.
  rewarded->ShowRewarded([] {});
  EXPECT_EQ(network().fullScreen().network, platform::adsdk::NetworkId::Max);
  EXPECT_TRUE(logged(success("Rewarded", "MAX Shown.")));
}

// One combination of the order in which the network reports reward and close, and the network that
// serves the ad; two orders by two networks give four cases.
struct Order {
  platform::adsdk::RewardOrder order;
  const char* network;
};

class RewardOrderTest : public AdsFixture, public ::testing::WithParamInterface<Order> {};

TEST_P(RewardOrderTest, TheRewardRunsOnceOnTheMainThreadAndAppOpenAdsFollow) {
  auto settings = quickNetwork();
  // Must be set before build(), which takes the settings.
  settings.rewardOrder = GetParam().order;
  build(settings);
  // Fallback is off, so the named network has to serve the ad itself. The app-open switch is left
  // out, and the ads still follow, two of them.
  useConfig(std::string(R"({"rewarded": {"network": ")") + GetParam().network +
            R"(", "fallback": false, "app_open_count_after": 2}})");
  ready();
  int rewards = 0;
  // A default-constructed id stands for no thread, so the last comparison also fails if the reward
  // never ran.
  std::thread::id rewardThread;
  rewarded->ShowRewarded([&] {
    ++rewards;
    rewardThread = std::this_thread::get_id();
  });
  EXPECT_TRUE(rewarded->IsRewardFlowActive());
  closeFullScreenAd();
  EXPECT_FALSE(rewarded->IsRewardFlowActive());
  EXPECT_TRUE(logged(info("Rewarded", "Ad Closed.")));
  EXPECT_TRUE(logged(info("Rewarded", "Force Showing AppOpen. Count: 2")));
  EXPECT_TRUE(logged(info("AppOpen", "Force Showing AppOpen Sequence (Count: 2)...")));
  // The forced app-open ads come straight after, before the game is back.
  EXPECT_EQ(network().fullScreen().format, AdFormat::AppOpen);
  // Closes whatever is showing, with room for one ad more than the two expected, so a third would
  // be counted instead of left on screen.
  for (int i = 0; i < 3 && network().fullScreen().showing; ++i) closeFullScreenAd();
  EXPECT_EQ(countContaining("Showing AdMob AppOpen Index"), 2u);
  // Counted after the last close, so a second reward arriving late would show up.
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(rewardThread, std::this_thread::get_id());
}

INSTANTIATE_TEST_SUITE_P(Orders, RewardOrderTest,
                         ::testing::Values(Order{platform::adsdk::RewardOrder::RewardThenClose, "MAX"},
                                           Order{platform::adsdk::RewardOrder::CloseThenReward, "MAX"},
                                           Order{platform::adsdk::RewardOrder::RewardThenClose, "ADMOB"},
                                           Order{platform::adsdk::RewardOrder::CloseThenReward, "ADMOB"}));

TEST_F(RewardedTest, OfTwoRequestsBeforeAnyRewardOnlyTheSecondsRewardRuns) {
  build();
  useConfig(R"({"rewarded": {"show_app_open_after_reward": false}})");
  ready();
  int first = 0, second = 0;
  rewarded->ShowRewarded([&] { ++first; });
  // The second request comes before the first has been rewarded and takes over its callback; the
  // one close that follows then pays the second caller alone.
  rewarded->ShowRewarded([&] { ++second; });
  closeFullScreenAd();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(RewardedTest, ADisabledSectionRefusesAndLeavesTheFlowMarkedActive) {
  build();
  useConfig(R"({"rewarded": {"enabled": false}})");
  ready();
  // A disabled section is not loaded either, so the refusal below is not the first effect of the
  // setting.
  EXPECT_FALSE(logged(success("Rewarded", "MAX Loaded.")));
  int rewards = 0;
  rewarded->ShowRewarded([&] { ++rewards; });
  EXPECT_TRUE(logged(info("Rewarded", "Show Skipped: Config Disabled.")));
  EXPECT_TRUE(rewarded->IsRewardFlowActive());
  EXPECT_FALSE(network().fullScreen().showing);
  run(1);
  EXPECT_EQ(rewards, 0);
}

TEST_F(RewardedTest, AnAdLoadedEarlierStillShowsWithAdsSwitchedOff) {
  build();
  useConfig(R"({"rewarded": {"show_app_open_after_reward": false}})");
  ready();
  // Switched off after ready(), when the ad is already loaded. Switching it off earlier would test
  // loading instead of showing.
  ads::ZAQ_AdIDs::SetEnableAllAds(false);
  int rewards = 0;
  rewarded->ShowRewarded([&] { ++rewards; });
  closeFullScreenAd();
  EXPECT_EQ(rewards, 1);
}

}  // namespace
