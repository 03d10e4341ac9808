// The remote-configuration client: defaults, fetch from a URL or the bundled file, activation, reads,
// the time limit on a remote that never answers, and answers that are not what the game expects.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "platform/engine/engine.h"
#include "platform/services/remote_config.h"
#include "platform/services/settings.h"
#include "platform/services/url.h"
#include "support/http_server.h"
#include "support/temp_dir.h"

using namespace platform;
using testing_support::HttpServer;

namespace {

class RemoteConfigTest : public ::testing::Test {
 protected:
  Engine engine;
  RemoteConfig& remote = engine.module<RemoteConfig>();

  void SetUp() override { remote.setDefaults({{"ads_master_config", std::string("{}")}, {"EnableAllAds", true}}); }

  // Fetches and activates, ticking as the game does until both have completed.
  FetchOutcome fetchAndActivate() {
    FetchOutcome outcome;
    bool done = false;
    remote.fetch(0, [&](FetchOutcome o) {
      outcome = o;
      remote.activate([&](bool) { done = true; });
    });
    for (int i = 0; i < 100000 && !done; ++i) engine.tick();
    EXPECT_TRUE(done);
    return outcome;
  }
};

TEST_F(RemoteConfigTest, ValuesServedByTheRemoteAreReadOnceActivated) {
  HttpServer server(R"({"ads_master_config": "{\"screens\": []}", "EnableAllAds": false, "n": 2})");
  engine.module<RunSettings>().settings.remoteConfigUrl = server.url();
  bool fetched = false;
  remote.fetch(0, [&](FetchOutcome o) { fetched = o.ok; });
  while (remote.fetching()) engine.tick();
  engine.tick();
  ASSERT_TRUE(fetched);
  // Fetched but not yet active: the defaults still answer.
  EXPECT_EQ(remote.getString("ads_master_config"), "{}");
  EXPECT_TRUE(remote.getBool("EnableAllAds"));
  remote.activate(nullptr);
  EXPECT_EQ(remote.getString("ads_master_config"), R"({"screens": []})");
  EXPECT_FALSE(remote.getBool("EnableAllAds"));
  EXPECT_EQ(remote.getString("n"), "2");
  EXPECT_TRUE(remote.getBool("n"));
  EXPECT_EQ(remote.getString("missing"), "");
}

TEST_F(RemoteConfigTest, ARemoteThatNeverAnswersIsGivenUpOnAtTheTimeLimitAndTheDefaultsStay) {
  HttpServer server("", HttpServer::Mode::NeverAnswer);
  engine.module<RunSettings>().settings.remoteConfigUrl = server.url();
  remote.setTimeLimits(0.5, 0.8);
  const FetchOutcome outcome = fetchAndActivate();
  EXPECT_FALSE(outcome.ok);
  EXPECT_NE(outcome.reason.find("timed out"), std::string::npos) << outcome.reason;
  EXPECT_TRUE(engine.log().contains("remote config: fetch from " + server.url() + " timed out (limit 0.8 s); going on "
                                    "with the values already there"));
  EXPECT_EQ(server.requests(), 1);
  EXPECT_EQ(remote.getString("ads_master_config"), "{}");
  EXPECT_TRUE(remote.getBool("EnableAllAds"));
  // While it waited, the simulated clock kept to real time rather than racing ahead.
  EXPECT_GT(engine.time().unscaledTime, 0.5);
}

// The limits a player's game runs with, untouched: a remote that never answers holds boot for 10 s of real
// time, no less (a slow remote still gets its chance) and not much more.
TEST_F(RemoteConfigTest, WithTheGamesOwnLimitsANeverAnsweringRemoteIsGivenUpOnAfterTenSeconds) {
  HttpServer server("", HttpServer::Mode::NeverAnswer);
  engine.module<RunSettings>().settings.remoteConfigUrl = server.url();
  const auto start = std::chrono::steady_clock::now();
  const FetchOutcome outcome = fetchAndActivate();
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_FALSE(outcome.ok);
  EXPECT_TRUE(engine.log().contains("remote config: fetch from " + server.url() + " timed out (limit 10 s); going on "
                                    "with the values already there"));
  EXPECT_GE(waited, 9.9);
  EXPECT_LT(waited, 14);
  EXPECT_EQ(remote.getString("ads_master_config"), "{}");
}

struct BadAnswer {
  const char* body;
  const char* reason;
};

class RemoteConfigAnswer : public RemoteConfigTest, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(RemoteConfigAnswer, ThatIsNotAnObjectOfValuesFailsTheFetchAndSaysWhy) {
  HttpServer server(GetParam().body);
  engine.module<RunSettings>().settings.remoteConfigUrl = server.url();
  const FetchOutcome outcome = fetchAndActivate();
  EXPECT_FALSE(outcome.ok);
  EXPECT_NE(outcome.reason.find(GetParam().reason), std::string::npos) << outcome.reason;
  EXPECT_EQ(remote.getString("ads_master_config"), "{}");
}

INSTANTIATE_TEST_SUITE_P(Answers, RemoteConfigAnswer,
                         ::testing::Values(BadAnswer{"<html>", "the answer is not JSON"},
                                           BadAnswer{"[1, 2]", "not a JSON object of key -> value"},
                                           BadAnswer{R"({"a": {"b": 1}})", "the value of \"a\" is not a string, bool or number"},
                                           // The library throws a range error, not a parse error, for these.
                                           BadAnswer{R"({"EnableAllAds": false, "n": 1e400})", "number overflow parsing '1e400'"},
                                           BadAnswer{R"({"n": [-1e999]})", "the answer is not JSON: number overflow"}));

// Whatever the remote answers, the fetch thread ends as a failed fetch: the process is still here to
// tick, and the values already there stay.
TEST_F(RemoteConfigTest, AnAnswerTheLibraryRefusesOnTheFetchThreadIsOneMoreFailedFetch) {
  HttpServer server(R"({"EnableAllAds": false, "big": 1e309})");
  engine.module<RunSettings>().settings.remoteConfigUrl = server.url();
  EXPECT_FALSE(fetchAndActivate().ok);
  EXPECT_TRUE(engine.log().contains("remote config: " + server.url() +
                                    ": the answer is not JSON: number overflow parsing '1e309'; going on with the "
                                    "values already there"));
  EXPECT_TRUE(remote.getBool("EnableAllAds"));
}

TEST_F(RemoteConfigTest, AnUpperCaseSchemeIsFetchedAsTheStartUpCheckAcceptsIt) {
  HttpServer server(R"({"EnableAllAds": false})");
  std::string url = server.url();
  url.replace(0, 4, "HTTP");
  ASSERT_TRUE(checkAdsInputs(Settings{.remoteConfigUrl = url}).remoteConfigUrl.empty());
  engine.module<RunSettings>().settings.remoteConfigUrl = url;
  const FetchOutcome outcome = fetchAndActivate();
  EXPECT_TRUE(outcome.ok) << outcome.reason;
  EXPECT_FALSE(remote.getBool("EnableAllAds"));
}

// The service goes when the engine does, at quitting: a fetch that hangs is abandoned, not waited for
// to its time limit.
TEST(RemoteConfigQuit, DoesNotWaitForAFetchThatHangs) {
  HttpServer server("", HttpServer::Mode::NeverAnswer);
  auto engine = std::make_unique<Engine>();
  engine->module<RunSettings>().settings.remoteConfigUrl = server.url();
  RemoteConfig& remote = engine->module<RemoteConfig>();
  remote.setTimeLimits(30, 30);
  bool called = false;
  remote.fetch(0, [&](FetchOutcome) { called = true; });
  while (server.requests() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const auto start = std::chrono::steady_clock::now();
  engine.reset();
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 3.0);
  EXPECT_FALSE(called);
}

TEST_F(RemoteConfigTest, AnAddressThatIsNotHttpIsRefusedAndItsUserPartNeverLogged) {
  engine.module<RunSettings>().settings.remoteConfigUrl = "file:///etc/passwd";
  EXPECT_FALSE(fetchAndActivate().ok);
  engine.module<RunSettings>().settings.remoteConfigUrl = "http://someone:s3cret@127.0.0.1:1/x";
  remote.setTimeLimits(0.5, 0.5);
  EXPECT_FALSE(fetchAndActivate().ok);
  for (const auto& l : engine.log().captured()) EXPECT_EQ(l.text.find("s3cret"), std::string::npos) << l.text;
}

TEST_F(RemoteConfigTest, WithoutAnAddressTheBundledFileActsAsTheRemote) {
  testing_support::TempDir content{"roadcrew-remote"};
  std::filesystem::create_directories(content.path() / "config");
  std::ofstream(content.path() / "config" / "remote_config.json") << R"({"EnableAllAds": false})";
  engine.module<RunSettings>().contentDir = content.path();
  EXPECT_TRUE(fetchAndActivate().ok);
  EXPECT_FALSE(remote.getBool("EnableAllAds"));
}

TEST_F(RemoteConfigTest, TheDependencyCheckReportsAvailableUnlessTheSettingSaysOtherwise) {
  for (const bool available : {true, false}) {
    engine.module<RunSettings>().settings.appServicesAvailable = available;
    std::optional<DependencyStatus> status;
    remote.checkAndFixDependencies([&](DependencyStatus s) { status = s; });
    engine.tick();
    ASSERT_TRUE(status);
    EXPECT_EQ(*status == DependencyStatus::Available, available);
  }
}

}  // namespace

namespace {

struct LoggedUrl {
  const char* url;
  const char* logged;
};

class UrlForLog : public ::testing::TestWithParam<LoggedUrl> {};

// No user name, password, query or fragment reaches a log, however the URL is written.
TEST_P(UrlForLog, KeepsOnlySchemeHostPortAndPath) { EXPECT_EQ(urlForLog(GetParam().url), GetParam().logged); }

INSTANTIATE_TEST_SUITE_P(
    Urls, UrlForLog,
    ::testing::Values(LoggedUrl{"https://example.org/cfg.json", "https://example.org/cfg.json"},
                      LoggedUrl{"https://me:s3cret@example.org:8443/cfg.json", "https://***@example.org:8443/cfg.json"},
                      // a raw '#', '?' or '/' inside the password
                      LoggedUrl{"http://me:pa#ss@example.org/c", "http://***@example.org/c"},
                      LoggedUrl{"http://me:pa?ss@example.org/c", "http://***@example.org/c"},
                      LoggedUrl{"http://me:pa/ss@example.org/c", "http://***@example.org/c"},
                      // tokens in the query or fragment
                      LoggedUrl{"https://example.org/c.json?token=abc&x=1", "https://example.org/c.json?..."},
                      LoggedUrl{"https://example.org/c.json#key=abc", "https://example.org/c.json?..."},
                      LoggedUrl{"https://u:p@example.org/c?email=a@b", "https://***@b"},
                      // not a URL at all
                      LoggedUrl{"ftp:me:s3cret@host/x", "***@host/x"}));

}  // namespace
