// The mediation flows with the network on its own thread, as the game runs it: in lockstep with the
// ticks (the game's own pace) and free running (as a real SDK calls back). The thread-sanitizer build
// runs this file; a data race between the modules and the network's thread fails it there.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ads/ads_fixture.h"

using namespace testing_support;
using platform::adsdk::AdFormat;
using Pace = platform::adsdk::ThreadDispatcher::Pace;

namespace {

class ThreadedMediation : public AdsFixture, public ::testing::WithParamInterface<Pace> {
 protected:
  void SetUp() override {
    build(quickNetwork(), true, GetParam());
    useConfig(R"({"screens": [{"name": "Half", "show_app_open_after": true, "app_open_count_after": 2}],
                 "banners": {"left": {"network": "MAX", "fallback": true}, "right": {"fallback": true}},
                 "rewarded": {"app_open_count_after": 1}})");
  }

  // Ticks the game, giving the network's thread a moment each frame, until `done` holds or this much
  // simulated time has passed; whether it held.
  template <class Pred>
  bool runUntil(Pred done, double seconds) {
    const double end = engine->time().unscaledTime + seconds;
    while (!done() && engine->time().unscaledTime < end) {
      engine->tick();
      std::this_thread::sleep_for(std::chrono::microseconds(GetParam() == Pace::FreeRunning ? 500 : 0));
    }
    return done();
  }
  bool up() { return network().fullScreen().showing; }
};

TEST_P(ThreadedMediation, BothNetworksStartAndEveryFormatLoads) {
  ASSERT_TRUE(runUntil([&] { return manager->IsAppLovinInitialized() && manager->IsAdMobInitialized(); }, 10));
  EXPECT_TRUE(runUntil([&] {
    return manager->max().isReady(AdFormat::Interstitial, "max-inter") && inter->hasAdMobInterstitial() &&
           rewarded->IsRewardLoaded() && appOpen->slotLoaded(0) && appOpen->slotLoaded(1);
  }, 10));
}

TEST_P(ThreadedMediation, AnInterstitialShowsClosesAndItsAppOpenAdsFollow) {
  ASSERT_TRUE(runUntil([&] { return manager->max().isReady(AdFormat::Interstitial, "max-inter") && appOpen->slotLoaded(1); }, 10));
  bool closed = false;
  inter->ShowInterWithDelay(nullptr, -1, "Half", [&] { closed = true; });
  ASSERT_TRUE(up());
  ASSERT_TRUE(runUntil([&] { return closed; }, 30));
  EXPECT_TRUE(logged(info("Inter", "Force Showing AppOpen. Count: 2")));
  EXPECT_TRUE(runUntil([&] { return countContaining("Showing AdMob AppOpen Index") == 2 && !up() &&
                                    logged(info("AppOpen", "Sequence Ended.")); }, 30));
  EXPECT_FALSE(engine->applicationPaused());
}

TEST_P(ThreadedMediation, ARewardedVideosRewardRunsOnceOnTheMainThread) {
  ASSERT_TRUE(runUntil([&] { return rewarded->IsRewardLoaded() && appOpen->slotLoaded(0); }, 10));
  int rewards = 0;
  std::thread::id where;
  rewarded->ShowRewarded([&] {
    ++rewards;
    where = std::this_thread::get_id();
  });
  // The close is handled on the thread that delivers it, so its app-open line may come a moment after the
  // main thread has seen the reward and nothing up: wait for the line, then for what it shows to close.
  EXPECT_TRUE(runUntil([&] { return rewards > 0 && logged(info("Rewarded", "Force Showing AppOpen. Count: 1")) && !up(); }, 60));
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(where, std::this_thread::get_id());
}

TEST_P(ThreadedMediation, RequestedBannersShowAsTheirViewsLoad) {
  banners->ShowSmallBannerLeft();
  banners->ShowSmallBannerRight();
  banners->ShowMRec();
  EXPECT_TRUE(runUntil([&] { return network().visibleBanners().size() >= 3; }, 10));
  banners->HideMRec();
  banners->HideSmallBannerLeft();
  banners->HideSmallBannerRight();
  EXPECT_TRUE(network().visibleBanners().empty());
}

INSTANTIATE_TEST_SUITE_P(Paces, ThreadedMediation, ::testing::Values(Pace::Lockstep, Pace::FreeRunning),
                         [](const auto& info) { return info.param == Pace::Lockstep ? "Lockstep" : "FreeRunning"; });

}  // namespace
