// The app-open module: how many ads a sequence plays and from which slots, resume ads and what blocks
// them, forced sequences, and the splash attempts.
#include <gtest/gtest.h>

#include "ads/ads_fixture.h"

using namespace testing_support;
using platform::adsdk::AdFormat;

namespace {

// Shared steps for the cases below. Each one builds a hand-pumped engine, usually sets the
// configuration before the first frame so that the first loads follow it, and then runs frames,
// since nothing loads, shows or closes until time advances. Results are read from the module's
// state and from the captured log.
class AppOpenTest : public AdsFixture {
 protected:
  // Counts log lines of the current engine, so the number is a running total for the test and
  // covers AdMob ads only.
  int shownAppOpens() { return static_cast<int>(countContaining("Showing AdMob AppOpen Index")); }
  // Lets every app-open ad of a sequence run and close; how many showed.
  void playOut() {
    // Closing an ad also runs 0.1 s of frames, in which the next one of the sequence can come up.
    // The cap of 5 lies above the longest sequence of 3, so a surplus ad would still be counted
    // while a sequence that never ends cannot hang the test.
    for (int i = 0; i < 5 && network().fullScreen().showing; ++i) closeFullScreenAd();
  }
  // No frame runs between pausing and resuming, so the time since the last ad changes only through
  // run().
  void resume() {
    engine->setApplicationPaused(true);
    engine->setApplicationPaused(false);
  }
};

struct Count {
  int asked;
  int target;
};

class SequenceLength : public AppOpenTest, public ::testing::WithParamInterface<Count> {};

TEST_P(SequenceLength, IsClampedToOneToThree) {
  build();
  // A splash count of 3 has all three slots preloaded, so the clamp alone limits how many ads
  // play.
  useConfig(R"({"app_open": {"splash": {"show_count": 3}}})");
  ready();
  ASSERT_TRUE(appOpen->PlayAdMobSequence(GetParam().asked, nullptr));
  EXPECT_EQ(appOpen->targetSequenceCount(), GetParam().target);
  playOut();
  EXPECT_EQ(count(info("AppOpen", "Sequence Ended.")), 1u);
  EXPECT_EQ(shownAppOpens(), GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(Counts, SequenceLength,
                         ::testing::Values(Count{5, 3}, Count{3, 3}, Count{2, 2}, Count{0, 1}, Count{-2, 1}));

TEST_F(AppOpenTest, ASequenceSkipsSlotsThatAreNotReadyAndEndsEarlyWhenNoneIs) {
  build();
  manager->admobIds.AppOpen_Sequence = {"", "admob-open-1", ""};
  useConfig(R"({"app_open": {"resume": {"show_count": 3}}})");
  ready();
  // With slot 0 not ready and slot 1 loaded, a request for three must start at index 1 and can
  // show just one ad.
  ASSERT_FALSE(appOpen->slotLoaded(0));
  ASSERT_TRUE(appOpen->slotLoaded(1));
  int ended = 0;
  ASSERT_TRUE(appOpen->PlayAdMobSequence(3, [&] { ++ended; }));
  EXPECT_TRUE(logged(success("AppOpen", "Showing AdMob AppOpen Index 1.")));
  EXPECT_TRUE(appOpen->isShowingSplash);
  closeFullScreenAd();
  EXPECT_TRUE(logged(warning("AppOpen", "No more ready ads found. Ending sequence early.")));
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(appOpen->isSequencePlaying);
  // The shown slot reloads at once.
  run(0.5);
  // A load takes 0.2 s on this network, so half a second is enough for the reload.
  EXPECT_TRUE(appOpen->slotLoaded(1));
}

TEST_F(AppOpenTest, ARequestWhileASequencePlaysIsRefusedAndItsCallbackNeverRuns) {
  build();
  ready();
  ASSERT_TRUE(appOpen->PlayAdMobSequence(1, nullptr));
  bool ran = false;
  // The refused callback is dropped, not queued: it has still not run after the first sequence has
  // played to its end.
  EXPECT_FALSE(appOpen->PlayAdMobSequence(1, [&] { ran = true; }));
  playOut();
  EXPECT_FALSE(ran);
}

TEST_F(AppOpenTest, AResumeItemOnMaxNeverShowsAndForcedSequencesAreOnlyLogged) {
  build();
  useConfig(R"({"app_open": {"resume": {"network": "MAX"}}})");
  ready();
  resume();
  appOpen->ForceShowAppOpen(2);
  EXPECT_TRUE(logged(info("AppOpen", "Force Showing AppOpen Sequence (Count: 2)...")));
  EXPECT_EQ(shownAppOpens(), 0);
  // The count above sees AdMob lines only; this check covers an ad from either network.
  EXPECT_FALSE(network().fullScreen().showing);
}

TEST_F(AppOpenTest, TheAppBackThreeSecondsAfterAnAppOpenAdClosedGetsNoResumeAd) {
  build();
  // A cooldown of 0 leaves the module's own pause after an ad as the one thing that can block. The
  // first return comes about 3.1 s after the close and is refused, the second about 5.2 s after it
  // and is let through.
  useConfig(R"({"app_open": {"resume": {"cooldown": 0}}})");
  ready();
  ASSERT_TRUE(appOpen->PlayAdMobSequence(1, nullptr));
  playOut();
  run(3);
  resume();
  EXPECT_FALSE(logged(info("AppOpen", "Attempting Resume Sequence (Count: 1)...")));
  run(2.1);
  resume();
  EXPECT_TRUE(logged(info("AppOpen", "Attempting Resume Sequence (Count: 1)...")));
  EXPECT_TRUE(network().fullScreen().showing);
}

TEST_F(AppOpenTest, AResumeAdWaitsOutTheCooldownSinceTheLastAppOpenAd) {
  build();
  useConfig(R"({"app_open": {"resume": {"cooldown": 30}}})");
  ready();
  ASSERT_TRUE(appOpen->PlayAdMobSequence(1, nullptr));
  playOut();
  // Ten seconds is past the short pause tested above, so only the 30 s cooldown can refuse this
  // return; 21 s more carries it over.
  run(10);
  resume();
  EXPECT_FALSE(network().fullScreen().showing);
  run(21);
  resume();
  EXPECT_TRUE(network().fullScreen().showing);
}

TEST_F(AppOpenTest, TheFirstAdMobSplashAttemptBeforeSlotZeroLoadsFailsAndALaterOneStarts) {
  build();
  run(1.1);  // AdMob is up and its slots are loading
  ASSERT_FALSE(appOpen->slotLoaded(0));
  int done = 0;
  EXPECT_FALSE(appOpen->TryShowSplashAd([&] { ++done; }));
  run(0.3);
  EXPECT_TRUE(appOpen->TryShowSplashAd([&] { ++done; }));
  playOut();
  // One call, not two: the failed attempt did not keep its callback for the later sequence.
  EXPECT_EQ(done, 1);
}

TEST_F(AppOpenTest, TheMaxSplashAdShowsOnceAndItsCallbackRunsOnTheMainThread) {
  build();
  useConfig(R"({"app_open": {"splash": {"network": "MAX"}}})");
  ready();
  int done = 0;
  ASSERT_TRUE(appOpen->TryShowSplashAd([&] { ++done; }));
  EXPECT_TRUE(appOpen->isShowingSplash);
  EXPECT_EQ(network().fullScreen().unit, "max-open");
  closeFullScreenAd();
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(appOpen->isShowingSplash);
  // Not reloaded after it has been shown.
  EXPECT_FALSE(appOpen->TryShowSplashAd([&] { ++done; }));
}

TEST_F(AppOpenTest, ADisabledSplashItemShowsNothing) {
  build();
  useConfig(R"({"app_open": {"splash": {"enabled": false}}})");
  ready();
  EXPECT_FALSE(appOpen->TryShowSplashAd(nullptr));
}

// How many sequence slots the module keeps loaded: the largest count any enabled use asks for, where a
// placement counts only while it is active and asks for an app-open ad after itself, clamped to 1..3.
struct PreloadCase {
  // Becomes the test name's suffix, so it must be unique and made of letters and digits.
  const char* name;
  // Members of the top-level JSON object without the outer braces or a leading comma; the test
  // puts them after "app_open".
  const char* config;
  int slots;
};

class SequencePreload : public AppOpenTest, public ::testing::WithParamInterface<PreloadCase> {};

TEST_P(SequencePreload, LoadsTheSlotsTheLargestEnabledUseAsksFor) {
  build();
  // The enabled splash asks for 1, which is the floor for every case; the disabled resume item
  // asks for 3 and must not count.
  useConfig(std::string(R"({"app_open": {"splash": {"enabled": true, "show_count": 1},)"
                        R"( "resume": {"enabled": false, "show_count": 3}},)") +
            GetParam().config + "}");
  ready();
  EXPECT_EQ(countContaining("Loading AdMob AppOpen Index"), static_cast<size_t>(GetParam().slots));
  // The total alone would accept one slot loaded twice. For 2 slots, indices 0 and 1 must each be
  // logged once and index 2 not at all.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(countContaining("Loading AdMob AppOpen Index " + std::to_string(i) + "..."), i < GetParam().slots ? 1u : 0u) << i;
}

// A macro because the cases join it to their own text as adjacent string literals. It asks for 3
// while disabled, so counting it by mistake would raise the expected 1 or 2.
#define REWARDED_OFF R"("rewarded": {"enabled": false, "show_app_open_after_reward": true, "app_open_count_after": 3})"
INSTANTIATE_TEST_SUITE_P(
    Configs, SequencePreload,
    ::testing::Values(
        PreloadCase{"SplashOnly", REWARDED_OFF, 1},
        PreloadCase{"InactivePlacementAskingForThree",
                    REWARDED_OFF R"(, "screens": [{"index": 1, "active": false, "show_app_open_after": true,)"
                                 R"( "app_open_count_after": 3}])",
                    1},
        PreloadCase{"ActivePlacementNotAsking",
                    REWARDED_OFF R"(, "screens": [{"index": 1, "active": true, "show_app_open_after": false,)"
                                 R"( "app_open_count_after": 3}])",
                    1},
        PreloadCase{"ActivePlacementAskingForTwo",
                    REWARDED_OFF R"(, "screens": [{"index": 1, "active": false, "show_app_open_after": true,)"
                                 R"( "app_open_count_after": 3}, {"index": 2, "active": true,)"
                                 R"( "show_app_open_after": true, "app_open_count_after": 2}])",
                    2},
        PreloadCase{"RewardedAskingForThree",
                    R"("rewarded": {"enabled": true, "show_app_open_after_reward": true, "app_open_count_after": 3})",
                    3},
        PreloadCase{"RewardedNotAsking",
                    R"("rewarded": {"enabled": true, "show_app_open_after_reward": false, "app_open_count_after": 3})",
                    1},
        PreloadCase{"PlacementAskingForFiveIsClamped",
                    REWARDED_OFF R"(, "screens": [{"index": 1, "active": true, "show_app_open_after": true,)"
                                 R"( "app_open_count_after": 5}])",
                    3}),
    [](const auto& info) { return std::string(info.param.name); });
#undef REWARDED_OFF

}  // namespace
