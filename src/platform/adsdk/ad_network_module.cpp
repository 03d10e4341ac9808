/*
 * Owns the simulated network and the two SDK objects that refer to it, and ties them to the
 * engine's clock and pause state. The accessors create all three together on first use, so testing
 * network_ alone tells whether the SDK objects exist too. On a tick the network delivers first and
 * its full-screen state is read afterwards, so an ad that closes during delivery resumes the app
 * in that same tick.
 */
#include "platform/adsdk/ad_network_module.h"

#include "platform/engine/engine.h"
#include "platform/services/settings.h"

namespace platform::adsdk {

AdNetworkModule::AdNetworkModule(Engine& engine) : engine_(engine), autoClose_(engine.options().simulatedClock) {}

// Delivery stops before the members go: queued tasks hold plain pointers to admob_ and max_, which
// are destroyed before network_.
AdNetworkModule::~AdNetworkModule() { shutdown(); }

void AdNetworkModule::configure(SimSettings settings, std::unique_ptr<Dispatcher> dispatcher) {
  shutdown();
  // Both SDK objects keep a reference to the old network, so they go before it is replaced.
  admob_.reset();
  max_.reset();
  network_ = std::make_unique<SimNetwork>(std::move(settings), std::move(dispatcher),
                                          [engine = &engine_] { return engine->realtimeSinceStartup(); });
  network_->setAutoClose(autoClose_);
  admob_ = std::make_unique<AdMobSdk>(*network_);
  max_ = std::make_unique<MaxSdk>(*network_);
}

void AdNetworkModule::build() {
  const RunSettings& run = engine_.module<RunSettings>();
  std::filesystem::path file = run.settings.adsSimFile;
  if (file.empty() && !run.contentDir.empty()) file = run.contentDir / kBundledFile;
  SimSettings settings;
  if (!file.empty()) {
    SimSettingsLoad load = loadSimSettingsFile(file);
    if (load.ok()) {
      settings = std::move(load.settings);
    } else {
      for (const std::string& e : load.errors) engine_.log().error(e);
      engine_.log().error("the simulated ad network runs on its built-in settings instead of " + file.string());
    }
  }
  configure(std::move(settings),
            std::make_unique<ThreadDispatcher>(ThreadDispatcher::Pace::Lockstep,
                                               [engine = &engine_] { return engine->realtimeSinceStartup(); }));
}

void AdNetworkModule::setAutoClose(bool autoClose) {
  // Kept even without a network, so that configure() can hand it to one built later.
  autoClose_ = autoClose;
  if (network_) network_->setAutoClose(autoClose);
}

SimNetwork& AdNetworkModule::network() {
  if (!network_) build();
  return *network_;
}
AdMobSdk& AdNetworkModule::admob() {
  if (!network_) build();
  return *admob_;
}
MaxSdk& AdNetworkModule::max() {
  if (!network_) build();
  return *max_;
}

void AdNetworkModule::shutdown() {
  if (network_) network_->shutdown();
}

void AdNetworkModule::beforeTick() {
  if (!network_) return;
  network_->dispatcher().advanceTo(engine_.realtimeSinceStartup());
  const bool up = network_->fullScreenShowing();
  // If something else has already paused the app, pausedByAd_ stays false and the ad's close
  // doesn't resume it.
  if (up && !pausedByAd_ && !engine_.applicationPaused()) {
    pausedByAd_ = true;
    engine_.setApplicationPaused(true);
  } else if (!up && pausedByAd_) {
    pausedByAd_ = false;
    engine_.setApplicationPaused(false);
  }
}

}  // namespace platform::adsdk
