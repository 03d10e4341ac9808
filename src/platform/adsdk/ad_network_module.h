// The simulated ad network as the engine holds it: both SDK surfaces over one network, built on first
// use from the run's settings ("ads_sim_file" / --ads-sim, else the bundled content/config/ads_sim.json),
// delivering on a thread of its own in lockstep with the ticks.
//
// At the start of every tick it lets the network deliver what is due, then pauses the app while a
// full-screen ad is up and resumes it when the ad has closed, as a phone does.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/adsdk/admob_sdk.h"
#include "platform/adsdk/max_sdk.h"
#include "platform/adsdk/sim_network.h"
#include "platform/engine/module.h"

namespace platform {
class Engine;
}

namespace platform::adsdk {

class AdNetworkModule : public EngineModule {
 public:
  static constexpr const char* kBundledFile = "config/ads_sim.json";

  explicit AdNetworkModule(Engine& engine);
  ~AdNetworkModule() override;

  // Replaces the network before anything uses it (tests: their own settings and dispatcher).
  void configure(SimSettings settings, std::unique_ptr<Dispatcher> dispatcher);
  // Full-screen ads close by themselves after their length; on by default on the simulated clock.
  void setAutoClose(bool autoClose);

  SimNetwork& network();
  AdMobSdk& admob();
  MaxSdk& max();
  bool built() const { return network_ != nullptr; }
  // No callback is delivered after this; the ads manager calls it as it goes.
  void shutdown();

  void beforeTick() override;

 private:
  void build();

  Engine& engine_;
  std::unique_ptr<SimNetwork> network_;
  std::unique_ptr<AdMobSdk> admob_;
  std::unique_ptr<MaxSdk> max_;
  bool autoClose_;
  bool pausedByAd_ = false;
};

}  // namespace platform::adsdk
