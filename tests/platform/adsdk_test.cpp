// The simulated ad network: its settings file, its dispatchers, fill, the full-screen ad and the order
// of a rewarded ad's events.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/adsdk/admob_sdk.h"
#include "platform/adsdk/max_sdk.h"
#include "platform/adsdk/sim_network.h"
#include "platform/adsdk/sim_settings.h"

using namespace platform::adsdk;

namespace {

// Drives the simulated ad network from its settings text to the events that a game would receive.
// The settings tests check the exact error text and how built-in, shared and per-network formats
// combine. The dispatchers are then tested alone, as they decide when and on which thread a
// callback runs. The network tests use a manual dispatcher: each test owns the clock, moves it in
// frame steps and pumps, so callbacks run on the test's own thread. A result can be expected only
// after a pump has reached its due time.
struct BadSettings {
  const char* text;
  const char* error;
};

class SimSettingsFails : public ::testing::TestWithParam<BadSettings> {};

TEST_P(SimSettingsFails, NamingTheFileAndThePlace) {
  const SimSettingsLoad load = parseSimSettings(GetParam().text, "sim.json");
  ASSERT_FALSE(load.ok());
  // Only the first error is compared. The check above has to be an ASSERT, because front() on an
  // empty list is undefined.
  EXPECT_EQ(load.errors.front(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SimSettingsFails,
    ::testing::Values(
        BadSettings{R"({"formats": {"interstitial": {"fill_rate": 1.5}}})",
                    "sim.json: /formats/interstitial/fill_rate: expected a number from 0 to 1"},
        BadSettings{R"({"networks": {"max": {"init_seconds": -1}}})",
                    "sim.json: /networks/max/init_seconds: expected a number of seconds or dollars, 0 or more"},
        BadSettings{R"({"networks": {"unity": {}}})", "sim.json: /networks/unity: unknown key (known: admob, max)"},
        BadSettings{R"({"reward_order": "later"})",
                    "sim.json: /reward_order: expected \"reward_then_close\" or \"close_then_reward\""},
        BadSettings{R"({"formats": {"video": {}}})",
                    "sim.json: /formats/video: unknown key (known: interstitial, rewarded, app_open, banner, mrec)"},
        BadSettings{R"({"networks": {"admob": {"initialises": "yes"}}})",
                    "sim.json: /networks/admob/initialises: expected true or false"},
        BadSettings{"[]", "sim.json: /: expected a JSON object"}));

TEST(SimSettings, ANetworksOwnFormatsOverrideTheSharedOnesInAnyKeyOrder) {
  // The network's own block stands before the shared one on purpose: the shared fill rate of 0.5,
  // met later in the text, must not overwrite max's 0.
  const SimSettingsLoad load = parseSimSettings(
      R"({"networks": {"max": {"formats": {"rewarded": {"fill_rate": 0}}}},
          "formats": {"rewarded": {"fill_rate": 0.5, "show_seconds": 9}}})", "sim.json");
  ASSERT_TRUE(load.ok()) << load.errors.front();
  EXPECT_EQ(load.settings.admob.format(AdFormat::Rewarded).fillRate, 0.5);
  EXPECT_EQ(load.settings.max.format(AdFormat::Rewarded).fillRate, 0);
  // Max's block doesn't give show_seconds, so the shared 9 comes through. The override works key
  // by key and doesn't replace the whole format.
  EXPECT_EQ(load.settings.max.format(AdFormat::Rewarded).showSeconds, 9);
  // Neither block mentions interstitials, so the built-in default is what remains.
  EXPECT_EQ(load.settings.max.format(AdFormat::Interstitial).fillRate, 0.95);
}

TEST(SimSettings, TheBundledFileParses) {
  const SimSettingsLoad load = loadSimSettingsFile(ROADCREW_SOURCE_DIR "/content/config/ads_sim.json");
  EXPECT_TRUE(load.ok()) << (load.errors.empty() ? "" : load.errors.front());
}

TEST(Dispatcher, AManualOneRunsWhatIsDueInDueThenPostingOrderTheirOwnPostsIncluded) {
  ManualDispatcher d;
  std::vector<int> ran;
  // The first argument is a moment on the clock, not a delay. The pushed numbers give the expected
  // order: this one is posted first but is due last.
  d.post(2, [&] { ran.push_back(3); });
  d.post(1, [&] { ran.push_back(1); });
  d.post(1, [&] {
    ran.push_back(2);
    // Posted while pump(1.5) is already running and due at 1.5, so the same pump must still run it
    // and count it: 1, 2 and 25 make three.
    d.post(1.5, [&] { ran.push_back(25); });
  });
  EXPECT_EQ(d.pump(0.5), 0u);
  EXPECT_EQ(d.pump(1.5), 3u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 25}));
  // Shutting down drops what is still queued: the callback due at 2 doesn't run even when the pump
  // is told it is 10.
  d.shutdown();
  EXPECT_EQ(d.pump(10), 0u);
}

TEST(Dispatcher, InLockstepTheThreadDeliversEverythingDueBeforeTheTickGoesOn) {
  std::atomic<double> clock{0};
  // This clock stays at 0 for the whole test, so what gets delivered follows from advanceTo alone.
  ThreadDispatcher d(ThreadDispatcher::Pace::Lockstep, [&] { return clock.load(); });
  std::vector<int> ran;  // written on the network's thread, read here only after advanceTo
  std::thread::id where;
  d.post(1, [&] {
    ran.push_back(1);
    where = std::this_thread::get_id();
    // Already due at the moment it is posted. advanceTo(1) has to wait for this one too, or the
    // read of the vector below would race with the network's thread.
    d.post(1, [&] { ran.push_back(2); });
  });
  d.post(3, [&] { ran.push_back(3); });
  d.advanceTo(0.5);
  EXPECT_TRUE(ran.empty());
  d.advanceTo(1);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_NE(where, std::this_thread::get_id());
  // The callback due at 3 is still waiting here. It is dropped, so advancing to 5 leaves two
  // entries.
  d.shutdown();
  d.advanceTo(5);
  EXPECT_EQ(ran.size(), 2u);
}

class SimNetworkTest : public ::testing::Test {
 protected:
  double now = 0;
  // Borrowed: make() hands the dispatcher itself to the network, so this is null before make() and
  // usable only while net lives.
  ManualDispatcher* d = nullptr;
  std::unique_ptr<SimNetwork> net;

  void make(SimSettings s = {}) {
    auto manual = std::make_unique<ManualDispatcher>();
    // Taken before the move below, which leaves the unique_ptr empty. The network reads the time
    // through a lambda over this fixture, so it sees each change of now.
    d = manual.get();
    net = std::make_unique<SimNetwork>(std::move(s), std::move(manual), [this] { return now; });
  }
  // In steps of a frame, as the engine pumps it.
  void advance(double seconds) {
    const double end = now + seconds;
    // The body runs at least once, so advance(0) still pumps what is due without moving time. The
    // min() makes the last step land exactly on the end: advance(0.04) from 0 pumps at 1/60, 2/60
    // and 0.04.
    do {
      now = std::min(end, now + 1.0 / 60);
      d->pump(now);
    } while (now < end);
  }
};

TEST_F(SimNetworkTest, AFormatThatNeverFillsFailsItsLoadsWithTheNetworksMessage) {
  SimSettings s;
  // Filled by position, so this depends on the member order of the format type. The leading 0 is
  // the fill rate; the 0.5 is the load time that the waits below are built around.
  s.max.format(AdFormat::Interstitial) = {0, 0.5, 5, 0.01, "No ad to show"};
  make(s);
  MaxSdk max(*net);
  std::vector<std::string> failures;
  max.interstitialEvents.onLoadFailed.subscribe(
      [&](const std::string& unit, const MaxErrorInfo& e) { failures.push_back(unit + ":" + e.code + ":" + e.message); });
  max.initializeSdk();
  max.load(AdFormat::Interstitial, "u");  // before initialisation: it waits for it
  // The load starts counting when initialisation ends, so its failure is due at initSeconds + 0.5.
  // At +0.45 nothing may have arrived; at +0.55 it must have.
  advance(s.max.initSeconds + 0.45);
  EXPECT_TRUE(failures.empty());
  advance(0.1);
  EXPECT_EQ(failures, std::vector<std::string>{"u:NoFill:No ad to show"});
  EXPECT_FALSE(max.isReady(AdFormat::Interstitial, "u"));
}

TEST_F(SimNetworkTest, OneFullScreenAdAtATimeClosableOnceItHasRunItsLength) {
  SimSettings s;
  s.admob.format(AdFormat::Interstitial).showSeconds = 5;
  make(s);
  int closed = 0;
  ASSERT_TRUE(net->present(NetworkId::AdMob, AdFormat::Interstitial, "a", {nullptr, nullptr, [&] { ++closed; }}));
  // The screen is shared by both networks, so Max is refused while AdMob's ad is up.
  EXPECT_FALSE(net->present(NetworkId::Max, AdFormat::Interstitial, "b", {}));
  advance(4.9);
  EXPECT_FALSE(net->closeFullScreen());
  // The time is a sum of many frame steps, hence the tolerance.
  EXPECT_NEAR(net->fullScreen().remaining(now), 0.1, 1e-9);
  advance(0.1);
  EXPECT_TRUE(net->closeFullScreen());
  // Pumps without moving time, so that a closed callback queued by the close has run before it is
  // counted.
  advance(0);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(net->fullScreen().showing);
}

struct OrderCase {
  RewardOrder order;
  std::vector<std::string> events;
};

// The fixture already derives from ::testing::Test, so the parameter comes from the bare
// interface; TestWithParam would bring in a second Test base.
class RewardedEvents : public SimNetworkTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(RewardedEvents, ComeInTheOrderTheSettingsSay) {
  SimSettings s;
  s.rewardOrder = GetParam().order;
  make(s);
  // Nothing in this test closes the ad, so it has to close by itself once its length has run.
  net->setAutoClose(true);
  std::vector<std::string> events;
  net->present(NetworkId::Max, AdFormat::Rewarded, "r",
               {[&] { events.push_back("paid"); }, [&] { events.push_back("reward"); }, [&] { events.push_back("closed"); }});
  advance(0);
  // make() took a copy of the settings, so s still holds the length the network is using.
  advance(s.max.format(AdFormat::Rewarded).showSeconds);
  EXPECT_EQ(events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(Orders, RewardedEvents,
                         ::testing::Values(OrderCase{RewardOrder::RewardThenClose, {"paid", "reward", "closed"}},
                                           OrderCase{RewardOrder::CloseThenReward, {"paid", "closed", "reward"}}));

TEST_F(SimNetworkTest, AnAdMobAdPaysItsRevenueInMicrosAndCarriesItsSourceName) {
  SimSettings s;
  s.admob.format(AdFormat::Interstitial).revenue = 0.0123;
  s.admob.sourceName = "Source";
  make(s);
  AdMobSdk admob(*net);
  admob.initialize(nullptr);
  std::shared_ptr<AdMobFullScreenAd> ad;
  admob.loadInterstitial("u", [&](std::shared_ptr<AdMobFullScreenAd> a, std::optional<std::string>) { ad = a; });
  advance(5);
  ASSERT_TRUE(ad);
  ASSERT_TRUE(ad->responseInfo());
  EXPECT_EQ(ad->responseInfo()->loadedAdapterSourceName, "Source");
  int64_t micros = 0;
  // Subscribed before show(), since the payment arrives with the pump that follows it. The amount
  // is in millionths: 0.0123 becomes 12300.
  ad->onAdPaid.subscribe([&](const AdMobAdValue& v) { micros = v.valueMicros; });
  ad->show();
  // An ad can be shown once: it is used up as soon as show() returns, before any pump.
  EXPECT_FALSE(ad->canShowAd());
  advance(0);
  EXPECT_EQ(micros, 12300);
}

}  // namespace
