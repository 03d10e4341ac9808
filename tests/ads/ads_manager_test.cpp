// The ads manager: the two networks started one after the other, one manager per process, the log
// format and its switch, revenue reports to analytics and attribution, and the hand-over to the main
// thread.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ads/ads_fixture.h"
#include "platform/engine/app.h"
#include "platform/services/analytics.h"
#include "platform/services/attribution.h"
#include "support/temp_dir.h"

using namespace testing_support;

namespace {

// Parses a file that holds one JSON document per line. ordered_json keeps keys in file order,
// which the key check in RevenueReport relies on; plain json would sort them. A file that cannot
// be opened gives an empty list, and a malformed line throws and so fails the test.
std::vector<nlohmann::ordered_json> readLines(const std::filesystem::path& file) {
  std::vector<nlohmann::ordered_json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
  return out;
}

// Gives these tests their own suite name. Set-up is not automatic: each test calls build() itself,
// so it can change the network settings first.
class AdsManagerTest : public AdsFixture {};

// The checks fall at about 0.45, 0.55, 1.05 and 1.55 s: just before and just after MAX starts,
// just after AdMob starts, and once both have had time for the 0.1 s initialisation set by
// quickNetwork().
TEST_F(AdsManagerTest, MaxStartsHalfASecondInAndAdMobHalfASecondLater) {
  build();
  EXPECT_TRUE(logged(info("Core", "Manager Initialized")));
  run(0.45);
  EXPECT_FALSE(logged(info("Core", "Initializing MAX...")));
  run(0.1);
  EXPECT_TRUE(logged(info("Core", "Initializing MAX...")));
  EXPECT_FALSE(logged(info("Core", "Initializing AdMob...")));
  run(0.5);
  EXPECT_TRUE(logged(info("Core", "Initializing AdMob...")));
  run(0.5);
  EXPECT_TRUE(manager->IsAppLovinInitialized());
  EXPECT_TRUE(manager->IsAdMobInitialized());
  EXPECT_TRUE(logged(success("Core", "MAX Initialized.")));
  EXPECT_TRUE(logged(success("Core", "AdMob Initialized.")));
}

TEST_F(AdsManagerTest, ASecondManagerDestroysItselfAndTheFirstStaysInUse) {
  build();
  ready();
  platform::SceneObject* later = engine->createObject("AdsManager2");
  later->addComponent<ads::AdsManager>();
  // The second object brings its own banner module, so the test also catches a late module taking
  // the place of the first manager's Banners.
  later->addComponent<ads::AdsBannerModule>();
  run(0.1);
  EXPECT_EQ(ads::AdsManager::Instance.get(), manager);
  EXPECT_EQ(manager->Banners.get(), banners);
  EXPECT_EQ(engine->findObject("AdsManager2"), nullptr);
  // A count of one shows that the second manager gave up before it reached its own start-up
  // message.
  EXPECT_EQ(count(info("Core", "Manager Initialized")), 1u);
}

TEST_F(AdsManagerTest, TheManagerOutlivesSceneLoads) {
  build();
  // The builder creates nothing, so the manager can be there after the load only because it
  // survived it. The initialised flag checked at the end shows that its state came through as
  // well.
  engine->setSceneSource([](platform::Engine&, const std::string&, std::string&) -> platform::Engine::SceneBuilder {
    return [](platform::Engine&) {};
  });
  ready();
  engine->loadScene("Next");
  run(0.1);
  EXPECT_EQ(ads::AdsManager::Instance.get(), manager);
  EXPECT_TRUE(manager->IsAppLovinInitialized());
}

TEST_F(AdsManagerTest, TheNetworksWatchdogRefillsFirstAtTwelveSecondsThenEveryTen) {
  auto settings = quickNetwork();
  // With a fill rate of 0 each rewarded load fails, so the number of logged failures equals the
  // number of requests made. Fallback is off in the configuration to keep AdMob out of the count.
  settings.max.format(platform::adsdk::AdFormat::Rewarded).fillRate = 0;
  build(settings);
  useConfig(R"({"rewarded": {"network": "MAX", "fallback": false}})");
  run(11.9);
  // Loaded at MAX's start (1.1 s), failed; nothing asks again until the watchdog.
  EXPECT_EQ(count(error("Rewarded", "MAX Load Failed: NoFill")), 1u);
  // The checks stand at about 11.9, 12.5, 21.8 and 22.4 s, on either side of the watchdog's turns
  // at 12 and 22 s.
  run(0.6);
  EXPECT_EQ(count(error("Rewarded", "MAX Load Failed: NoFill")), 2u);
  run(9.3);
  EXPECT_EQ(count(error("Rewarded", "MAX Load Failed: NoFill")), 2u);
  run(0.6);
  EXPECT_EQ(count(error("Rewarded", "MAX Load Failed: NoFill")), 3u);
}

TEST_F(AdsManagerTest, WithoutReachabilityOrWithAdsOffTheWatchdogOnlyWaits) {
  auto settings = quickNetwork();
  settings.max.format(platform::adsdk::AdFormat::Rewarded).fillRate = 0;
  build(settings);
  useConfig(R"({"rewarded": {"network": "MAX", "fallback": false}})");
  engine->module<platform::AppModule>().setReachability(platform::Reachability::NotReachable);
  // 25 s covers the watchdog's turns at 12 and 22 s. The single failure comes from the load at
  // MAX's start, so neither turn made a request.
  run(25);
  EXPECT_EQ(count(error("Rewarded", "MAX Load Failed: NoFill")), 1u);
}

TEST_F(AdsManagerTest, LogLinesCarryAColouredTagAndTheVerboseSwitchSilencesThem) {
  build();
  manager->Log("Core", "a");
  manager->LogSuccess("Inter", "b");
  manager->LogWarning("AppOpen", "c");
  manager->LogError("Banner", "d");
  EXPECT_TRUE(logged("<b><color=cyan>[Core]</color></b> a"));
  EXPECT_TRUE(logged("<b><color=green>[Inter]</color></b> b"));
  EXPECT_TRUE(logged("<b><color=yellow>[AppOpen]</color></b> c"));
  EXPECT_TRUE(logged("<b><color=red>[Banner]</color></b> d"));
  // Never at warning or error level: the four differ only in colour.
  for (const auto& l : log().captured()) EXPECT_EQ(l.level, platform::LogLevel::Info) << l.text;
  manager->verboseLogging = false;
  // Clears the lines logged above, so an empty list afterwards means that both later calls were
  // silenced.
  log().clearCaptured();
  manager->Log("Core", "e");
  manager->LogError("Core", "f");
  EXPECT_TRUE(log().captured().empty());
}

// One case for RevenueReport: the first four fields are what goes in, the last three what must
// come out in the two report files.
struct Revenue {
  const char* platform;
  double revenue;
  double multiplier;
  ads::AnalyticsProvider provider;
  bool impression;   // an "ad_impression" event goes out
  double value;      // its "value"
  int mediation;     // attribution's mediation network; 0: no report
};

class RevenueReport : public AdsFixture, public ::testing::WithParamInterface<Revenue> {
 protected:
  TempDir dir{"roadcrew-revenue"};
};

TEST_P(RevenueReport, GoesToAnalyticsAboveTheFloorAndToAttributionUnmultiplied) {
  const Revenue& r = GetParam();
  build();
  ads::ZAQ_AdIDs::SetImprMultiplyer(r.multiplier);
  manager->analyticsProvider = r.provider;
  manager->verboseLogging = false;  // reports go out whatever the log switch says
  // A failed open stops the case here. Otherwise a missing file would read as an empty list and
  // pass for the cases that expect no report.
  ASSERT_TRUE(engine->module<platform::Analytics>().open(dir.path() / "analytics.jsonl"));
  ASSERT_TRUE(engine->module<platform::Attribution>().open(dir.path() / "attribution.jsonl"));
  manager->TrackRevenue(r.platform, "Net", "unit-1", "INTER", r.revenue, "USD");

  // No frame runs between the report and this read, so both services must have written their lines
  // by the time TrackRevenue() returns.
  const auto events = readLines(dir.path() / "analytics.jsonl");
  // ASSERT rather than EXPECT, because the code below indexes the first element and must not run
  // on an empty list.
  ASSERT_EQ(events.size(), r.impression ? 1u : 0u);
  if (r.impression) {
    const auto& e = events[0];
    EXPECT_EQ(e["event"], "ad_impression");
    std::vector<std::string> keys;
    for (const auto& [k, v] : e["params"].items()) keys.push_back(k);
    // Comparing vectors checks the order of the parameters as well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    EXPECT_EQ(e["params"]["ad_platform"], r.platform);
    EXPECT_EQ(e["params"]["ad_source"], "Net");
    EXPECT_EQ(e["params"]["ad_unit_name"], "unit-1");
    EXPECT_EQ(e["params"]["ad_format"], "INTER");
    EXPECT_DOUBLE_EQ(e["params"]["value"].get<double>(), r.value);
    EXPECT_EQ(e["params"]["currency"], "USD");
  }
  const auto reports = readLines(dir.path() / "attribution.jsonl");
  ASSERT_EQ(reports.size(), r.mediation ? 1u : 0u);
  if (r.mediation) {
    const auto& p = reports[0]["params"];
    EXPECT_EQ(p["monetization_network"], "Net");
    EXPECT_EQ(p["mediation_network"], r.mediation);
    // Attribution gets the raw amount: for AdMob's 0.012 with multiplier 2, analytics records
    // 0.024 while this stays 0.012.
    EXPECT_DOUBLE_EQ(p["revenue"].get<double>(), r.revenue);
    EXPECT_EQ(p["ad_unit"], "unit-1");
    EXPECT_EQ(p["ad_type"], "INTER");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RevenueReport,
    ::testing::Values(Revenue{"AdMob", 0.012, 1.0, ads::AnalyticsProvider::Attribution, true, 0.012, 1},
                      Revenue{"AdMob", 0.012, 2.0, ads::AnalyticsProvider::Attribution, true, 0.024, 1},
                      Revenue{"AppLovin", 0.000005, 1.0, ads::AnalyticsProvider::Attribution, false, 0, 3},
                      // The multiplier is AdMob's alone.
                      Revenue{"AppLovin", 0.01, 2.0, ads::AnalyticsProvider::Solar, true, 0.01, 0},
                      // The floor itself does not count.
                      Revenue{"AppLovin", 0.00001, 1.0, ads::AnalyticsProvider::Solar, false, 0, 0},
                      Revenue{"AdMob", 0.000006, 2.0, ads::AnalyticsProvider::Solar, true, 0.000012, 0}));

TEST_F(AdsManagerTest, RevenueIsLoggedWithItsPlatformFormatAndAmount) {
  build();
  manager->TrackRevenue("AppLovin", "Net", "u", "REWARDED", 0.025, "USD");
  EXPECT_TRUE(logged(info("Analytics", "Revenue: AppLovin | REWARDED | $0.025")));
}

TEST_F(AdsManagerTest, WorkPostedBeforeTheFirstFrameRunsAtOnceAndAfterItOnTheMainThreadQueue) {
  build();
  int ran = 0;
  ads::AdsManager::RunOnMainThread([&] { ++ran; });
  EXPECT_EQ(ran, 1);
  frame();  // the manager's first frame
  // This call also comes from the main thread, yet the counter stays at 1: once the manager has
  // had its first frame, work waits in the queue whichever thread posts it.
  ads::AdsManager::RunOnMainThread([&] { ++ran; });
  EXPECT_EQ(ran, 1);
  // Drains the queue while ran is still in scope; the posted lambda holds a reference to it.
  frame();
  EXPECT_EQ(ran, 2);
}

TEST_F(AdsManagerTest, TheMaxKeyComesFromTheSettingsAndNeverReachesTheLog) {
  auto settings = quickNetwork();
  settings.max.requiresSdkKey = true;
  build(settings);
  // The key is set after build() but before any frame runs, which is early enough because MAX
  // starts half a second in.
  engine->module<platform::RunSettings>().settings.adsSdkKey = platform::Secret("k3y-that-stays-private");
  ready();
  // The network is set to require a key, so being initialised proves that the key was passed on.
  // Without this check the search of the log could succeed simply because the key was never used.
  EXPECT_TRUE(manager->IsAppLovinInitialized());
  for (const auto& l : log().captured()) EXPECT_EQ(l.text.find("k3y-that-stays-private"), std::string::npos) << l.text;
}

TEST_F(AdsManagerTest, WithoutTheKeyANetworkThatChecksItNeverInitialisesAndAdMobStillServes) {
  auto settings = quickNetwork();
  settings.max.requiresSdkKey = true;
  build(settings);
  useConfig(R"({"screens": [{"name": "Half", "network": "MAX", "fallback": true}]})");
  // AdMob has to start and load within these 3 s although MAX never reports success, so its start
  // must not depend on MAX's result.
  ready();
  EXPECT_FALSE(manager->IsAppLovinInitialized());
  // The screen names MAX with fallback on. As MAX is not ready, the request has to pass to AdMob,
  // and the two log lines below confirm both halves of that path.
  inter->ShowInterstitial(-1, "Half");
  EXPECT_TRUE(logged(info("Inter", "MAX Not Ready -> Triggering AdMob Fallback...")));
  EXPECT_TRUE(logged(success("Inter", "AdMob Shown Successfully.")));
}

}  // namespace
