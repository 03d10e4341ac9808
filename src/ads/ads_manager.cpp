/*
 * Brings up the single ad manager, starts the two networks in stages, and serves the four modules
 * with a clock, pacing, logging and revenue reports. awake claims the singleton and resolves the
 * pointers used later from other threads, start launches the staged initialisation and the
 * watchdog, and onDestroy shuts the networks down before main-thread posting stops. When a network
 * reports ready, its callback sets the matching flag and then tells the modules that exist to
 * load. From then on the modules call back into the manager, while the watchdog asks them to
 * reload whatever has gone missing.
 */
#include "ads/ads_manager.h"

#include <charconv>
#include <cstdio>

#include "ads/ads_app_open_module.h"
#include "ads/ads_banner_module.h"
#include "ads/ads_interstitial_module.h"
#include "ads/ads_rewarded_module.h"
#include "platform/adsdk/ad_network_module.h"
#include "platform/engine/app.h"
#include "platform/services/analytics.h"
#include "platform/services/attribution.h"
#include "platform/services/settings.h"

namespace ads {

namespace {

constexpr double kInitStepSeconds = 0.5;
constexpr double kWatchdogFirstWait = 2;
// The two waits add up before the first pass: 2 + 10 = 12 s after the loop starts, then one pass
// about every 10 s.
constexpr double kWatchdogInterval = 10;

// The shortest text that reads back as the same double, as the game's revenue lines print it.
std::string decimal(double value) {
  // The shortest round-trip form of a double takes at most 24 characters, so 32 cannot overflow
  // and the error code is not examined. to_chars writes no terminator, hence the string is built
  // from the range.
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  return std::string(buf, end);
}

}  // namespace

void AdsManager::reflect(platform::TypeBuilder<AdsManager>& t) {
  using M = AdsManager;
  t.field("analyticsProvider", &M::analyticsProvider)
      .field("verboseLogging", &M::verboseLogging)
      .field("admobIds.Interstitial", &M::admobIds, &UnifiedAdmobIds::Interstitial)
      .field("admobIds.Rewarded", &M::admobIds, &UnifiedAdmobIds::Rewarded)
      .field("admobIds.AppOpen_Sequence", &M::admobIds, &UnifiedAdmobIds::AppOpen_Sequence)
      .field("admobIds.Banner_TopRight", &M::admobIds, &UnifiedAdmobIds::Banner_TopRight)
      .field("admobIds.Banner_TopLeft", &M::admobIds, &UnifiedAdmobIds::Banner_TopLeft)
      .field("admobIds.MRec_Bottom", &M::admobIds, &UnifiedAdmobIds::MRec_Bottom)
      .field("AL_Interstitial", &M::AL_Interstitial)
      .field("AL_Interstitial_Special", &M::AL_Interstitial_Special)
      .field("AL_AppOpen", &M::AL_AppOpen)
      .field("AL_Rewarded", &M::AL_Rewarded)
      .field("AL_Banner_TopRight", &M::AL_Banner_TopRight)
      .field("AL_Banner_TopLeft", &M::AL_Banner_TopLeft)
      .field("AL_MRec_Bottom", &M::AL_MRec_Bottom);
}

AdsManager* adsManagerOrSkip(const char* skipped) {
  AdsManager* ads = AdsManager::Instance.get();
  if (!ads) platform::logInfo(std::string("No ads manager: ") + skipped + " skipped");
  return ads;
}

void AdsManager::awake() {
  if (AdsManager* first = Instance.get(); first && first != this) {
    // A later scene brought a manager of its own: the first one, its modules and their ads stay.
    engine().destroy(&object());
    // Returning before claimed_ is set keeps the duplicate inert. start, onApplicationPause and
    // onDestroy all test that flag, so destroying the duplicate does not shut down the networks
    // the first manager is using.
    return;
  }
  Instance = this;
  claimed_ = true;
  engine_ = &engine();
  engine_->keepAcrossLoads(&object());
  engine_->module<platform::AppModule>().setSleepTimeout(platform::AppModule::kNeverSleep);
  // Everything the network's thread reaches is made here, on the main thread, before it starts.
  network_ = &engine_->module<platform::adsdk::AdNetworkModule>();
  admob_ = &network_->admob();
  max_ = &network_->max();
  analytics_ = &engine_->module<platform::Analytics>();
  attribution_ = &engine_->module<platform::Attribution>();
  // A module absent from the object leaves its Ref empty, which is why every later use tests it
  // first. Attaching has to come before the networks start, because module code reaches the SDKs
  // through the manager pointer set here.
  Banners = getComponent<AdsBannerModule>();
  Interstitials = getComponent<AdsInterstitialModule>();
  Rewarded = getComponent<AdsRewardedModule>();
  AppOpen = getComponent<AdsAppOpenModule>();
  if (Banners) Banners->attach(*this);
  if (Interstitials) Interstitials->attach(*this);
  if (Rewarded) Rewarded->attach(*this);
  if (AppOpen) AppOpen->attach(*this);
  Log("Core", "Manager Initialized");
}

void AdsManager::start() {
  if (!claimed_) return;
  // From this point RunOnMainThread posts to the engine instead of running the action on the
  // calling thread.
  mainContext_ = engine_;
  startRoutine(InitRoutine());
  if (watchdogRoutine_ == 0) watchdogRoutine_ = startRoutine(WatchDogLoop());
}

void AdsManager::onDestroy() {
  if (!claimed_) return;
  // The engine is going (the last scene unloads with it): no callback may reach the modules after this.
  if (network_) network_->shutdown();
  // Clears the shared pointer only if it still names this manager's engine; one stored since by
  // another manager is left alone. On a mismatch the exchange overwrites only the local variable.
  platform::Engine* mine = engine_;
  mainContext_.compare_exchange_strong(mine, nullptr);
}

// MAX is started after 0.5 s and AdMob after 1.0 s. The second step follows the delay alone and
// does not wait for MAX to report ready.
platform::Routine AdsManager::InitRoutine() {
  co_await platform::wait(kInitStepSeconds);
  InitializeAppLovin();
  co_await platform::wait(kInitStepSeconds);
  InitializeAdMob();
  co_await platform::wait(kInitStepSeconds);
}

void AdsManager::InitializeAppLovin() {
  if (IsAppLovinInitialized()) return;
  Log("Core", "Initializing MAX...");
  // Subscribed before initializeSdk is called, so the ready event cannot fire with nobody
  // listening.
  max_->onSdkInitialized.subscribe([this] {
    isAppLovinInitialized_ = true;
    LogSuccess("Core", "MAX Initialized.");
    if (Banners) Banners->InitializeMax();
    if (Interstitials) Interstitials->InitializeMax();
    if (Rewarded) Rewarded->InitializeMax();
    if (AppOpen) AppOpen->InitializeMax();
  });
  // The key is the player's or operator's setting, never part of the game or its scenes.
  max_->setSdkKey(engine_->module<platform::RunSettings>().settings.adsSdkKey);
  max_->initializeSdk();
}

void AdsManager::InitializeAdMob() {
  if (IsAdMobInitialized()) return;
  Log("Core", "Initializing AdMob...");
  admob_->initialize([this] {
    isAdMobInitialized_ = true;
    LogSuccess("Core", "AdMob Initialized.");
    if (Banners) Banners->InitializeAdMob();
    if (Interstitials) Interstitials->InitializeAdMob();
    if (Rewarded) Rewarded->InitializeAdMob();
    if (AppOpen) AppOpen->InitializeAdMob();
  });
}

platform::Routine AdsManager::WatchDogLoop() {
  co_await platform::waitRealtime(kWatchdogFirstWait);
  for (;;) {
    co_await platform::waitRealtime(kWatchdogInterval);
    // Being offline or having ads switched off skips only this pass. The loop goes on, so loading
    // resumes within about 10 s of both conditions holding again.
    const bool online =
        engine_->module<platform::AppModule>().reachability() != platform::Reachability::NotReachable;
    if (online && ZAQ_AdIDs::EnableAllAds()) {
      if (Banners) Banners->WatchdogCheck();
      if (Interstitials) Interstitials->WatchdogCheck();
      if (Rewarded) Rewarded->WatchdogCheck();
      if (AppOpen) AppOpen->WatchdogCheck();
    }
  }
}

void AdsManager::onApplicationPause(bool paused) {
  // Only the return to the foreground matters here; the call that announces a pause is dropped.
  if (!claimed_ || paused) return;
  if (AppOpen) AppOpen->OnApplicationResume();
}

void AdsManager::RunOnMainThread(std::function<void()> action) {
  // Loaded once into a local, so that onDestroy clearing the pointer on another thread cannot turn
  // it null between the test and the call.
  if (platform::Engine* context = mainContext_.load()) {
    context->runOnMainThread(std::move(action));
    return;
  }
  if (action) action();
}

double AdsManager::unscaledNow() const { return engine_ ? engine_->realtimeSinceStartup() : 0; }

bool AdsManager::FullScreenPaced(const std::string& module) const {
  // True means "hold back". With a minimum of 30 and the last ad started at 100 s, a request at
  // 112 s is refused (12 s since), while one at exactly 130 s passes. A minimum of zero or less
  // turns pacing off, and the initial -1 means no ad has started yet.
  const double minimum = ZAQ_AdIDs::MasterConfig()->fullscreen_min_interval;
  const double last = lastFullScreenStart_.load();
  if (minimum <= 0 || last < 0) return false;
  const double since = unscaledNow() - last;
  if (since >= minimum) return false;
  char line[160];
  std::snprintf(line, sizeof line, "Skipped: paced (%.0f s since the last full-screen ad, %.0f s apart at least).", since,
                minimum);
  Log(module, line);
  return true;
}

void AdsManager::NoteFullScreenStarted(const std::string& kind) {
  // One clock reading serves both the pacing state and the log line, so the two always agree.
  const double at = unscaledNow();
  lastFullScreenStart_ = at;
  char line[96];
  std::snprintf(line, sizeof line, "Full-screen %s ad started at %.1f s", kind.c_str(), at);
  Log("Ads", line);
}

void AdsManager::write(const char* colour, const std::string& module, const std::string& msg) const {
  // Turning verboseLogging off silences all four kinds, errors included, and with them the
  // full-screen start lines used to count a run's ads.
  if (!verboseLogging || !engine_) return;
  engine_->log().info(std::string("<b><color=") + colour + ">[" + module + "]</color></b> " + msg);
}

void AdsManager::TrackRevenue(const std::string& platform, const std::string& networkName, const std::string& adUnitId,
                              const std::string& format, double revenue, const std::string& currency) const {
  Log("Analytics", "Revenue: " + platform + " | " + format + " | $" + decimal(revenue));
  // Only AdMob revenue is scaled, and the threshold is applied after scaling. With a multiplier of
  // 3, an AdMob impression of 0.000004 becomes 0.000012 and is sent, while the same amount from
  // MAX stays under 0.00001 and is not. The log line above shows the unscaled figure.
  const double multiplier = platform == "AdMob" ? ZAQ_AdIDs::ImprMultiplyer() : 1.0;
  if (multiplier * revenue > 1e-05 && analytics_) {
    analytics_->logEvent("ad_impression", {{"ad_platform", platform},
                                           {"ad_source", networkName},
                                           {"ad_unit_name", adUnitId},
                                           {"ad_format", format},
                                           {"value", multiplier * revenue},
                                           {"currency", currency}});
  }
  // Attribution receives the unscaled revenue with no minimum, so its totals can differ from the
  // analytics event, which is sent whichever provider is selected. The parameter called platform
  // does not hide the namespace below, because lookup before :: ignores variables.
  if (analyticsProvider == AnalyticsProvider::Attribution && attribution_) {
    attribution_->reportAdRevenue({networkName,
                                   platform == "AdMob" ? platform::MediationNetwork::GoogleAdMob
                                                       : platform::MediationNetwork::AppLovinMax,
                                   revenue, currency, adUnitId, format});
  }
}

}  // namespace ads
