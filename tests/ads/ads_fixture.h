// An ads manager with its four modules on one object, over a simulated network whose callbacks the test
// delivers by hand (a ManualDispatcher pumped once a frame), or on the network's own thread.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/ads_app_open_module.h"
#include "ads/ads_banner_module.h"
#include "ads/ads_interstitial_module.h"
#include "ads/ads_manager.h"
#include "ads/ads_rewarded_module.h"
#include "ads/zaq_ad_ids.h"
#include "platform/adsdk/ad_network_module.h"
#include "platform/engine/engine.h"
#include "platform/services/settings.h"

namespace testing_support {

// Every format fills at once after a short load; both networks initialise quickly.
inline platform::adsdk::SimSettings quickNetwork() {
  platform::adsdk::SimSettings s;
  for (platform::adsdk::NetworkSettings* n : {&s.admob, &s.max}) {
    n->initSeconds = 0.1;
    for (auto& f : n->formats) {
      f.fillRate = 1;
      f.loadSeconds = 0.2;
    }
  }
  return s;
}

inline void registerAdTypes(platform::Registry& registry) {
  registry.addEnum<ads::AnalyticsProvider>("AnalyticsProvider", {{"Attribution", 0}, {"Solar", 1}});
  registry.add<ads::AdsManager>();
  registry.add<ads::AdsBannerModule>();
  registry.add<ads::AdsInterstitialModule>();
  registry.add<ads::AdsRewardedModule>();
  registry.add<ads::AdsAppOpenModule>();
}

class AdsFixture : public ::testing::Test {
 protected:
  std::unique_ptr<platform::Engine> engine;
  platform::adsdk::ManualDispatcher* dispatcher = nullptr;  // null: the network runs on its own thread
  ads::AdsManager* manager = nullptr;
  ads::AdsBannerModule* banners = nullptr;
  ads::AdsInterstitialModule* inter = nullptr;
  ads::AdsRewardedModule* rewarded = nullptr;
  ads::AdsAppOpenModule* appOpen = nullptr;

  void TearDown() override {
    engine.reset();
    ads::ZAQ_AdIDs::Reset();
  }

  // The configuration as the boot step would leave it.
  static void useConfig(const std::string& document) {
    const auto parsed = ads::parseMasterAdConfig(document);
    ASSERT_TRUE(parsed.config) << parsed.error;
    ads::ZAQ_AdIDs::SetMasterConfig(parsed.config);
  }

  // An engine and the manager; the network is hand-pumped unless `threaded`.
  void build(platform::adsdk::SimSettings settings = quickNetwork(), bool threaded = false,
             platform::adsdk::ThreadDispatcher::Pace pace = platform::adsdk::ThreadDispatcher::Pace::FreeRunning) {
    engine = std::make_unique<platform::Engine>();
    registerAdTypes(engine->registry());
    auto& net = engine->module<platform::adsdk::AdNetworkModule>();
    std::unique_ptr<platform::adsdk::Dispatcher> d;
    if (threaded) {
      d = std::make_unique<platform::adsdk::ThreadDispatcher>(
          pace, [e = engine.get()] { return e->realtimeSinceStartup(); });
      dispatcher = nullptr;
    } else {
      auto manual = std::make_unique<platform::adsdk::ManualDispatcher>();
      dispatcher = manual.get();
      d = std::move(manual);
    }
    net.configure(std::move(settings), std::move(d));
    platform::Engine::WakeBatch batch(*engine);
    platform::SceneObject* obj = engine->createObject("AdsManager");
    manager = obj->addComponent<ads::AdsManager>();
    manager->admobIds.Interstitial = "admob-inter";
    manager->admobIds.Rewarded = "admob-rewarded";
    manager->admobIds.AppOpen_Sequence = {"admob-open-0", "admob-open-1", "admob-open-2"};
    manager->admobIds.Banner_TopRight = "admob-right";
    manager->admobIds.Banner_TopLeft = "admob-left";
    manager->admobIds.MRec_Bottom = "admob-mrec";
    manager->AL_Interstitial = "max-inter";
    manager->AL_Interstitial_Special = "max-inter-special";
    manager->AL_AppOpen = "max-open";
    manager->AL_Rewarded = "max-rewarded";
    manager->AL_Banner_TopRight = "max-right";
    manager->AL_Banner_TopLeft = "max-left";
    manager->AL_MRec_Bottom = "max-mrec";
    banners = obj->addComponent<ads::AdsBannerModule>();
    inter = obj->addComponent<ads::AdsInterstitialModule>();
    rewarded = obj->addComponent<ads::AdsRewardedModule>();
    appOpen = obj->addComponent<ads::AdsAppOpenModule>();
  }

  platform::adsdk::SimNetwork& network() { return engine->module<platform::adsdk::AdNetworkModule>().network(); }
  platform::Log& log() { return engine->log(); }

  // One frame: what the network has due is delivered, then the game ticks.
  void frame() {
    if (dispatcher) dispatcher->pump(engine->realtimeSinceStartup());
    engine->tick();
  }
  void run(double seconds) {
    const double end = engine->time().unscaledTime + seconds - 1e-6;
    while (engine->time().unscaledTime < end) frame();
  }
  // Both networks up and every format loaded.
  void ready() { run(3); }

  bool logged(const std::string& text) const { return engine->log().contains(text); }
  size_t count(const std::string& text) const { return engine->log().count(text); }
  size_t countContaining(const std::string& part) const {
    size_t n = 0;
    for (const auto& l : engine->log().captured()) n += l.text.find(part) != std::string::npos;
    return n;
  }
  static std::string line(const char* colour, const std::string& tag, const std::string& msg) {
    return std::string("<b><color=") + colour + ">[" + tag + "]</color></b> " + msg;
  }
  static std::string info(const std::string& tag, const std::string& msg) { return line("cyan", tag, msg); }
  static std::string success(const std::string& tag, const std::string& msg) { return line("green", tag, msg); }
  static std::string warning(const std::string& tag, const std::string& msg) { return line("yellow", tag, msg); }
  static std::string error(const std::string& tag, const std::string& msg) { return line("red", tag, msg); }

  // Lets the full-screen ad run its length and closes it, as the player does.
  void closeFullScreenAd() {
    const auto ad = network().fullScreen();
    ASSERT_TRUE(ad.showing) << "no full-screen ad is up";
    run(ad.length + 0.05);
    network().closeFullScreen();
    run(0.1);
  }
};

}  // namespace testing_support
