// The attribution service: ad revenue reports, kept as JSON lines in attribution.jsonl of the data
// folder, one object a line as the analytics log writes them:
//
//   {"event":"ad_revenue","params":{"monetization_network":"AdMob Network","mediation_network":1,
//    "revenue":0.012,"currency":"USD","ad_unit":"…","ad_type":"INTER"},"time":"…","seconds":…}
//
// Safe from any thread (the ad networks report on theirs).
#pragma once

#include <string>

#include "platform/engine/module.h"
#include "platform/services/analytics.h"

namespace platform {

// The attribution SDK's mediation-network values.
enum class MediationNetwork { GoogleAdMob = 1, AppLovinMax = 3 };

struct AdRevenueReport {
  std::string monetizationNetwork;
  MediationNetwork mediationNetwork = MediationNetwork::GoogleAdMob;
  double revenue = 0;
  std::string currency;
  std::string adUnit;  // extra parameter "ad_unit"
  std::string adType;  // extra parameter "ad_type"
};

class Attribution : public EngineModule {
 public:
  static constexpr const char* kFileName = "attribution.jsonl";

  explicit Attribution(Engine& engine) : log_(engine, kFileName, "attribution") {}

  void reportAdRevenue(const AdRevenueReport& report);
  // The file reports go to; tests open one by hand.
  bool open(const std::filesystem::path& file) { return log_.open(file); }

 private:
  Analytics log_;
};

}  // namespace platform
