// The boot step: what it stores from the remote, when the document fails, and that boot always goes on
// to the next scene: without app services, with a remote that never answers, with a broken document.
#include <gtest/gtest.h>

#include "ads/remote_config_initialize.h"
#include "ads/zaq_ad_ids.h"
#include "platform/engine/engine.h"
#include "platform/services/remote_config.h"
#include "platform/services/settings.h"
#include "support/http_server.h"

using testing_support::HttpServer;

namespace {

struct BootCase {
  const char* name;
  const char* answer;  // null: the remote accepts and never answers
  bool servicesAvailable;
  const char* logged;  // a line boot writes, or "" for none to look for
  size_t screens;      // placements in the configuration after boot
  bool enableAllAds;
};

class BootTest : public ::testing::TestWithParam<BootCase> {
 protected:
  void TearDown() override { ads::ZAQ_AdIDs::Reset(); }
};

TEST_P(BootTest, StoresWhatTheRemoteHoldsAndAlwaysLoadsTheNextScene) {
  const BootCase& c = GetParam();
  std::unique_ptr<HttpServer> server =
      c.answer ? std::make_unique<HttpServer>(c.answer) : std::make_unique<HttpServer>("", HttpServer::Mode::NeverAnswer);
  platform::Engine engine;
  engine.registry().add<ads::RemoteConfigInitialize>();
  std::vector<std::string> loads;
  engine.setSceneSource([&](platform::Engine&, const std::string& name, std::string&) -> platform::Engine::SceneBuilder {
    loads.push_back(name);
    return [](platform::Engine&) {};
  });
  auto& settings = engine.module<platform::RunSettings>().settings;
  settings.remoteConfigUrl = server->url();
  settings.appServicesAvailable = c.servicesAvailable;
  engine.module<platform::RemoteConfig>().setTimeLimits(0.5, 1);
  engine.createObject("Boot")->addComponent<ads::RemoteConfigInitialize>();
  for (int i = 0; i < 100000 && loads.empty(); ++i) engine.tick();

  EXPECT_EQ(loads, std::vector<std::string>{"Startup"});
  if (*c.logged) {
    bool found = false;
    for (const auto& l : engine.log().captured()) found = found || l.text.find(c.logged) != std::string::npos;
    EXPECT_TRUE(found) << c.logged;
  }
  EXPECT_EQ(ads::ZAQ_AdIDs::MasterConfig()->screens.size(), c.screens);
  EXPECT_EQ(ads::ZAQ_AdIDs::EnableAllAds(), c.enableAllAds);
  EXPECT_EQ(server->requests(), c.servicesAvailable ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Remotes, BootTest,
    ::testing::Values(
        BootCase{"Served", R"({"ads_master_config": "{\"screens\": [{\"name\": \"Half\"}]}", "EnableAllAds": false})",
                 true, "Master Config Loaded Successfully", 1, false},
        BootCase{"NeverAnswers", nullptr, true, "timed out (limit 1 s); going on with the values already there", 0, true},
        // The document fails; the switch is still read and boot still goes on.
        BootCase{"BrokenDocument", R"({"ads_master_config": "{\"screens\": [", "EnableAllAds": false})", true,
                 "Failed to parse Master Config", 0, false},
        // An empty document parses nothing and says nothing.
        BootCase{"EmptyDocument", R"({"ads_master_config": ""})", true, "", 0, true},
        BootCase{"NoAppServices", R"({"EnableAllAds": false})", false, "app services are not available", 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Boot, ABrokenDocumentLeavesTheConfigurationAlreadyThere) {
  HttpServer server(R"({"ads_master_config": "{\"screens\": 3}"})");
  platform::Engine engine;
  engine.registry().add<ads::RemoteConfigInitialize>();
  engine.setSceneSource([](platform::Engine&, const std::string&, std::string&) -> platform::Engine::SceneBuilder {
    return [](platform::Engine&) {};
  });
  engine.module<platform::RunSettings>().settings.remoteConfigUrl = server.url();
  const auto before = ads::parseMasterAdConfig(R"({"screens": [{"index": 1}, {"index": 2}]})").config;
  ads::ZAQ_AdIDs::SetMasterConfig(before);
  // The load that ends boot takes the boot object with the scene it replaces.
  const platform::Ref<ads::RemoteConfigInitialize> boot =
      engine.createObject("Boot")->addComponent<ads::RemoteConfigInitialize>();
  for (int i = 0; i < 100000 && boot && !boot->finished(); ++i) engine.tick();
  EXPECT_TRUE(engine.log().contains("Failed to parse Master Config"));
  EXPECT_TRUE(engine.log().contains("ads_master_config: /screens: expected an array of placements"));
  EXPECT_EQ(ads::ZAQ_AdIDs::MasterConfig(), before);
  ads::ZAQ_AdIDs::Reset();
}

}  // namespace
