// The master ad configuration: the document delivered under "ads_master_config", its records and their
// defaults, the process-wide holder `ZAQ_AdIDs` and the placement lookup `GetEffectiveConfig`.
//
// The document is a JSON object; every key listed below overwrites its field's default, a missing key
// or nested object keeps it, unknown keys are ignored. A listed key with a value of another type makes
// the whole document fail to parse, as malformed JSON does.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ads {

struct BannerConfig {
  bool enabled = true;
  std::string network = "ADMOB";
  bool fallback = false;
};

struct BannersSection {
  BannerConfig left;
  BannerConfig right;
  BannerConfig mrec;
};

struct AppOpenItem {
  bool enabled = true;
  std::string network = "ADMOB";
  float cooldown = 0;
  int show_count = 1;
};

struct AppOpenSection {
  AppOpenItem splash;
  AppOpenItem resume;
};

struct RewardedSection {
  bool enabled = true;
  std::string network = "MAX";
  bool fallback = true;
  bool show_app_open_after_reward = true;
  int app_open_count_after = 1;
};

struct ScreenItem {
  int index = -1;
  std::string name;
  bool active = true;
  std::string network = "MAX";
  bool fallback = true;
  bool show_app_open_after = false;
  int app_open_count_after = 1;
  std::string placement_tag;
};

struct MasterAdConfig {
  BannersSection banners;
  AppOpenSection app_open;
  RewardedSection rewarded;
  std::vector<ScreenItem> screens;
  // "fullscreen_min_interval": seconds that must pass from the start of one full-screen ad (of any kind)
  // before an interstitial or an app-open ad may start; 0, the default, holds nothing back.
  float fullscreen_min_interval = 0;
};

// AdMob ad unit identifiers, set in the scene on the ads manager. An empty one loads nothing.
struct UnifiedAdmobIds {
  std::string Interstitial;
  std::string Rewarded;
  std::vector<std::string> AppOpen_Sequence = std::vector<std::string>(3);
  std::string Banner_TopRight;
  std::string Banner_TopLeft;
  std::string MRec_Bottom;
};

struct MasterConfigParse {
  std::shared_ptr<const MasterAdConfig> config;  // null when the document failed
  std::string error;                             // "/json/pointer: what is wrong"
  std::vector<std::string> ignoredKeys;          // pointers of keys the game does not read
};

MasterConfigParse parseMasterAdConfig(std::string_view text);

// A placement as the document's key names write it, for `roadcrew ads lookup`.
std::string screenItemJson(const ScreenItem& item);

// Process-wide: set once at start and replaced only by the boot step. Read from any thread (the ad
// networks' callbacks read the configuration too), so the values are atomic or swapped whole.
class ZAQ_AdIDs {
 public:
  static std::shared_ptr<const MasterAdConfig> MasterConfig();
  static void SetMasterConfig(std::shared_ptr<const MasterAdConfig> config);
  static bool EnableAllAds() { return enableAllAds_.load(); }
  static void SetEnableAllAds(bool enabled) { enableAllAds_.store(enabled); }
  static double ImprMultiplyer() { return imprMultiplyer_.load(); }
  static void SetImprMultiplyer(double multiplier) { imprMultiplyer_.store(multiplier); }
  // Back to the values of process start (tests, which play many processes in one).
  static void Reset();

  // Never null: a placement found by index, else by name, else an inactive "StrictBlock".
  static ScreenItem GetEffectiveConfig(int queryIndex, const std::string& queryName);
  static ScreenItem GetEffectiveConfig(const MasterAdConfig& config, int queryIndex, const std::string& queryName);

 private:
  static inline std::mutex mutex_;
  static inline std::shared_ptr<const MasterAdConfig> masterConfig_ = std::make_shared<const MasterAdConfig>();
  static inline std::atomic<bool> enableAllAds_{true};
  static inline std::atomic<double> imprMultiplyer_{1.0};
};

}  // namespace ads
