// The simulated ad network's settings: a JSON file (`--ads-sim FILE`, or "ads_sim_file" in the settings),
// else the bundled content/config/ads_sim.json. Every key is optional; a missing one keeps the default
// below, which fills well and pays a little.
//
//   {
//     "seed": 1,                                  the network's own random generator
//     "reward_order": "reward_then_close",        or "close_then_reward": the order of a rewarded
//                                                 ad's two events when it closes
//     "formats": { FORMAT: FORMAT_SETTINGS },     for both networks
//     "networks": {
//       "admob": NETWORK_SETTINGS,
//       "max":   NETWORK_SETTINGS
//     }
//   }
//
//   NETWORK_SETTINGS: "initialises" (bool: false, the SDK never reports ready), "init_seconds",
//     "source_name" (the ad network named in revenue reports), "response_info" (AdMob: false, loaded ads
//     carry none), "requires_sdk_key" (MAX: without the key setting it never initialises),
//     "formats": { FORMAT: FORMAT_SETTINGS } over the shared ones
//   FORMAT: "interstitial", "rewarded", "app_open", "banner", "mrec"
//   FORMAT_SETTINGS: "fill_rate" (0..1, the share of loads that fill), "load_seconds", "show_seconds"
//     (how long a full-screen ad stays up before it may close), "revenue" (US dollars an impression),
//     "fail_message" (the error of a load that does not fill)
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform::adsdk {

enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, MRec };
inline constexpr size_t kFormatCount = 5;
const char* formatKey(AdFormat format);

struct FormatSettings {
  double fillRate = 1;
  double loadSeconds = 1;
  double showSeconds = 5;
  double revenue = 0.01;
  std::string failMessage = "No fill";
};

struct NetworkSettings {
  bool initialises = true;
  double initSeconds = 0.5;
  std::string sourceName;
  bool responseInfo = true;
  bool requiresSdkKey = false;
  std::array<FormatSettings, kFormatCount> formats;
  const FormatSettings& format(AdFormat f) const { return formats[static_cast<size_t>(f)]; }
  FormatSettings& format(AdFormat f) { return formats[static_cast<size_t>(f)]; }
};

enum class RewardOrder { RewardThenClose, CloseThenReward };

struct SimSettings {
  uint64_t seed = 1;
  RewardOrder rewardOrder = RewardOrder::RewardThenClose;
  NetworkSettings admob;
  NetworkSettings max;
  SimSettings();
};

struct SimSettingsLoad {
  SimSettings settings;
  std::vector<std::string> errors;  // "FILE: /json/pointer: message"
  bool ok() const { return errors.empty(); }
};

SimSettingsLoad parseSimSettings(std::string_view text, const std::string& file);
SimSettingsLoad loadSimSettingsFile(const std::filesystem::path& file);

}  // namespace platform::adsdk
