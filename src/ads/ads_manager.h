// The entry point of the game's ad mediation layer: one component on a scene object kept across loads,
// with its four modules beside it. It starts both networks (MAX first, then AdMob), tells the modules
// when each becomes ready, runs the watchdog that keeps every format loaded, forwards app resumes to the
// app-open module, hands callback work to the main thread, writes the ad log lines and reports revenue.
//
// Screens reach it through `AdsManager::Instance` and skip the ad call while it is missing; this header
// brings the four modules' too, so `AdsManager::Instance->Banners->ShowMRec()` needs nothing else.
//
// Threads: the networks call back on their own thread. What the modules share with it is guarded by
// each module's own lock or atomic; the manager's own state is set on the main thread before the
// networks start, and the log, analytics and attribution sinks are safe from any thread.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "ads/ads_app_open_module.h"
#include "ads/ads_banner_module.h"
#include "ads/ads_interstitial_module.h"
#include "ads/ads_rewarded_module.h"
#include "ads/zaq_ad_ids.h"
#include "platform/engine/engine.h"

namespace platform {
class Analytics;
class Attribution;
namespace adsdk {
class AdNetworkModule;
class AdMobSdk;
class MaxSdk;
}  // namespace adsdk
}  // namespace platform

namespace ads {

enum class AnalyticsProvider { Attribution = 0, Solar = 1 };

class AdsManager : public platform::Component {
  ROADCREW_TYPE(AdsManager)
 public:
  static inline platform::Ref<AdsManager> Instance;

  AnalyticsProvider analyticsProvider = AnalyticsProvider::Attribution;
  bool verboseLogging = true;
  UnifiedAdmobIds admobIds;
  std::string AL_Interstitial;
  std::string AL_Interstitial_Special;
  std::string AL_AppOpen;
  std::string AL_Rewarded;
  std::string AL_Banner_TopRight;
  std::string AL_Banner_TopLeft;
  std::string AL_MRec_Bottom;

  platform::Ref<AdsBannerModule> Banners;
  platform::Ref<AdsInterstitialModule> Interstitials;
  platform::Ref<AdsRewardedModule> Rewarded;
  platform::Ref<AdsAppOpenModule> AppOpen;

  static void reflect(platform::TypeBuilder<AdsManager>& t);

  bool IsAdMobInitialized() const { return isAdMobInitialized_; }
  bool IsAppLovinInitialized() const { return isAppLovinInitialized_; }
  bool IsAdAllowed() const { return ZAQ_AdIDs::EnableAllAds(); }

  // Runs `action` on the main thread, later and in posting order; at once, on the calling thread,
  // before the manager has seen its first frame.
  static void RunOnMainThread(std::function<void()> action);

  void Log(const std::string& module, const std::string& msg) const { write("cyan", module, msg); }
  void LogSuccess(const std::string& module, const std::string& msg) const { write("green", module, msg); }
  void LogWarning(const std::string& module, const std::string& msg) const { write("yellow", module, msg); }
  void LogError(const std::string& module, const std::string& msg) const { write("red", module, msg); }

  void TrackRevenue(const std::string& platform, const std::string& networkName, const std::string& adUnitId,
                    const std::string& format, double revenue, const std::string& currency) const;

  void InitializeAppLovin();
  void InitializeAdMob();

  // The networks and the clock, for the modules; safe from any thread once the manager is awake.
  platform::adsdk::AdMobSdk& admob() const { return *admob_; }
  platform::adsdk::MaxSdk& max() const { return *max_; }
  double unscaledNow() const;

  // Full-screen pacing ("fullscreen_min_interval"): true, with a line saying so, while too little time
  // has passed since the last full-screen ad started for an interstitial or app-open ad to start now.
  // A rewarded video is never held back (the player asked for it) but counts as the last one.
  bool FullScreenPaced(const std::string& module) const;
  // Also logs "Full-screen <kind> ad started at <t> s" (the unscaled clock), which is how a whole run's
  // full-screen ads are counted.
  void NoteFullScreenStarted(const std::string& kind);

  void awake() override;
  void start() override;
  void onApplicationPause(bool paused) override;
  void onDestroy() override;

 private:
  platform::Routine InitRoutine();
  platform::Routine WatchDogLoop();
  void write(const char* colour, const std::string& module, const std::string& msg) const;

  static inline std::atomic<platform::Engine*> mainContext_{nullptr};

  std::atomic<bool> isAdMobInitialized_{false};
  std::atomic<bool> isAppLovinInitialized_{false};
  std::atomic<double> lastFullScreenStart_{-1};  // unscaled seconds; below 0 before the first
  platform::RoutineId watchdogRoutine_ = 0;
  bool claimed_ = false;  // this manager is the singleton (a later duplicate is not)
  platform::Engine* engine_ = nullptr;
  platform::adsdk::AdNetworkModule* network_ = nullptr;
  platform::adsdk::AdMobSdk* admob_ = nullptr;
  platform::adsdk::MaxSdk* max_ = nullptr;
  platform::Analytics* analytics_ = nullptr;
  platform::Attribution* attribution_ = nullptr;
};

// The manager of the running process, or null and a log line saying what is skipped.
AdsManager* adsManagerOrSkip(const char* skipped);

}  // namespace ads
