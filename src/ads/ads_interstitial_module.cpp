/*
 * Shows an interstitial for a screen placement on its configured network, or on the other one when
 * fallback is allowed, and keeps ads loaded for the next request. ShowInterWithDelay stores the
 * request, ExecutePendingInterstitial takes it up and ShowInterstitial picks the network. Close
 * events from both networks meet in OnAdClosed, which reloads, may start app-open ads and runs the
 * caller's callback. currentConfig and _onAdClosedCallback carry the request from show to close,
 * and resumeBlockedUntil in the app-open module holds resume ads back meanwhile.
 */
#include "ads/ads_interstitial_module.h"

#include "ads/ads_app_open_module.h"
#include "ads/ads_manager.h"
#include "platform/adsdk/admob_sdk.h"
#include "platform/adsdk/max_sdk.h"

namespace ads {

using platform::adsdk::AdFormat;

namespace {
// Long enough to outlast the ad, since the close replaces it. An ad shown at 100 s blocks resumes
// until 5100 s, and closing it at 130 s brings that down to 135 s.
constexpr float kBlockWhileShowing = 5000;
constexpr float kBlockAfterClose = 5;
}  // namespace

void AdsInterstitialModule::reflect(platform::TypeBuilder<AdsInterstitialModule>& t) {
  t.method("ExecutePendingInterstitial", &AdsInterstitialModule::ExecutePendingInterstitial);
}

bool AdsInterstitialModule::hasAdMobInterstitial() const {
  Lock lock(mutex_);
  return admobInter != nullptr;
}
int AdsInterstitialModule::pendingIndex() const {
  Lock lock(mutex_);
  return _pendingIndex;
}
std::string AdsInterstitialModule::pendingName() const {
  Lock lock(mutex_);
  return _pendingName;
}

void AdsInterstitialModule::ShowInterWithDelay(platform::SceneObject* delayPanel, int index, const std::string& name,
                                               std::function<void()> onAdClosed) {
  const ScreenItem placement = ZAQ_AdIDs::GetEffectiveConfig(index, name);
  if (!placement.active) {
    Log("Inter", fill("Skipped: {0}/{1} (Config Not Found or Inactive).", {name, std::to_string(index)}));
    if (onAdClosed) onAdClosed();
    return;
  }
  // Too soon after the last full-screen ad: the flow goes on as for an inactive placement, with no wait.
  if (manager_ && manager_->FullScreenPaced("Inter")) {
    if (onAdClosed) onAdClosed();
    return;
  }
  {
    Lock lock(mutex_);
    _pendingIndex = index;
    _pendingName = name;
    _onAdClosedCallback = std::move(onAdClosed);
  }
  Log("Inter", fill("Request Received > Index: {0} | Name: {1}. Waiting for Panel...", {std::to_string(index), name}));
  // With a panel the request only waits here: nothing in this class shows the ad until
  // ExecutePendingInterstitial is called, which reflect registers by name. Without a panel it is
  // shown at once.
  if (delayPanel) delayPanel->setActive(true);
  else ExecutePendingInterstitial();
}

void AdsInterstitialModule::ExecutePendingInterstitial() {
  int index;
  std::string name;
  {
    Lock lock(mutex_);
    index = _pendingIndex;
    name = _pendingName;
  }
  ShowInterstitial(index, name);
  Lock lock(mutex_);
  _pendingIndex = -1;
  _pendingName.clear();
}

void AdsInterstitialModule::ShowInterstitial(int index, const std::string& name) {
  if (!ZAQ_AdIDs::EnableAllAds() || !manager_) return;
  // Held to the end of the method, because TryShowAdMob reads admobInter without locking. The
  // loaders on the failure path lock again on the same thread, so mutex_ has to allow re-entry.
  Lock lock(mutex_);
  currentConfig = ZAQ_AdIDs::GetEffectiveConfig(index, name);
  const ScreenItem config = *currentConfig;
  if (!config.active) {
    Log("Inter", "Skipped (Strict: Config Active=False or Null).");
    return;
  }
  if (manager_->FullScreenPaced("Inter")) return;
  Log("Inter", "ATTEMPT SHOW > Net: " + config.network + " | Tag: " + config.placement_tag);
  // The full-screen ad sends the app to the background; its return must not start an app-open ad.
  if (AdsAppOpenModule* open = appOpen()) open->resumeBlockedUntil = static_cast<float>(now()) + kBlockWhileShowing;
  bool shown = false;
  if (config.network == "MAX") {
    shown = TryShowMax(config.placement_tag);
    if (!shown && config.fallback) {
      Log("Inter", "MAX Not Ready -> Triggering AdMob Fallback...");
      shown = TryShowAdMob();
    }
  } else if (config.network == "ADMOB") {
    shown = TryShowAdMob();
    if (!shown && config.fallback) {
      Log("Inter", "AdMob Not Ready -> Triggering MAX Fallback...");
      shown = TryShowMax(config.placement_tag);
    }
  }
  if (shown) {
    manager_->NoteFullScreenStarted("interstitial");
    Log("Inter", std::string(">> AD SHOWING. Will AppOpen show on Close? : ") +
                     (config.show_app_open_after ? "<color=green>YES (ALLOWED)</color>" : "<color=red>NO (BLOCKED)</color>"));
    return;
  }
  // No ad came up, so the long block is cut back to the present moment; otherwise resume ads would
  // stay off for 5000 s.
  if (AdsAppOpenModule* open = appOpen()) open->resumeBlockedUntil = static_cast<float>(now());
  LogError("Inter", "SHOW FAILED (All Networks).");
  LoadMaxInterstitial();
  LoadAdMobInterstitial();
}

bool AdsInterstitialModule::TryShowMax(const std::string& placementTag) {
  const std::string& unit = placementTag == "InterAdmobMed" ? manager_->AL_Interstitial_Special : manager_->AL_Interstitial;
  if (!manager_->IsAppLovinInitialized() || !manager_->max().isReady(AdFormat::Interstitial, unit)) return false;
  manager_->max().show(AdFormat::Interstitial, unit);
  LogSuccess("Inter", "MAX Shown Successfully.");
  return true;
}

bool AdsInterstitialModule::TryShowAdMob() {
  if (!admobInter || !admobInter->canShowAd()) return false;
  admobInter->show();
  LogSuccess("Inter", "AdMob Shown Successfully.");
  return true;
}

// A placement with fallback counts for both networks, because either may have to step in for the
// other. One active MAX screen with fallback on is therefore enough to make the AdMob loader run,
// while inactive screens count for nothing.
bool AdsInterstitialModule::anyPlacementUses(const char* network) {
  const auto config = ZAQ_AdIDs::MasterConfig();
  for (const ScreenItem& s : config->screens)
    if (s.active && (s.network == network || s.fallback)) return true;
  return false;
}

void AdsInterstitialModule::LoadMaxInterstitial() {
  if (!ZAQ_AdIDs::EnableAllAds() || !manager_ || !anyPlacementUses("MAX")) return;
  platform::adsdk::MaxSdk& max = manager_->max();
  Lock lock(mutex_);
  for (const std::string* unit : {&manager_->AL_Interstitial, &manager_->AL_Interstitial_Special})
    if (!unit->empty() && !max.isReady(AdFormat::Interstitial, *unit)) max.load(AdFormat::Interstitial, *unit);
  // The loader runs again after each close and each failed show, but the handlers must be added
  // once. A second set would run OnAdClosed twice for one ad and report its revenue twice.
  if (maxCallbacksSet) return;
  maxCallbacksSet = true;
  auto& events = max.interstitialEvents;
  events.onLoaded.subscribe(
      [this](const std::string& unit, const platform::adsdk::MaxAdInfo&) { LogSuccess("Inter", "MAX Loaded (" + unit + ")"); });
  events.onLoadFailed.subscribe([this](const std::string&, const platform::adsdk::MaxErrorInfo& e) {
    LogError("Inter", fill("MAX Load Failed: {0}", {e.code}));
  });
  events.onHidden.subscribe([this](const std::string&, const platform::adsdk::MaxAdInfo&) { OnAdClosed(); });
  events.onRevenuePaid.subscribe([this](const std::string& unit, const platform::adsdk::MaxAdInfo& info) {
    manager_->TrackRevenue("AppLovin", info.networkName, unit, "INTER", info.revenue, "USD");
  });
}

void AdsInterstitialModule::LoadAdMobInterstitial() {
  if (!ZAQ_AdIDs::EnableAllAds() || !manager_ || !anyPlacementUses("ADMOB")) return;
  const std::string unit = manager_->admobIds.Interstitial;
  {
    Lock lock(mutex_);
    if (unit.empty() || admobInter || isAdMobLoading) return;
    isAdMobLoading = true;
  }
  manager_->admob().loadInterstitial(
      unit, [this, unit](std::shared_ptr<platform::adsdk::AdMobFullScreenAd> ad, std::optional<std::string> error) {
        Lock lock(mutex_);
        isAdMobLoading = false;
        if (error) {
          LogError("Inter", "AdMob Load Failed: " + *error);
          return;
        }
        LogSuccess("Inter", "AdMob Loaded.");
        admobInter = ad;
        // The handlers below are stored in the ad itself, so they capture a plain pointer.
        // Capturing the shared pointer would make the ad own itself and never be freed.
        platform::adsdk::AdMobFullScreenAd* raw = ad.get();
        ad->onAdFullScreenContentClosed.subscribe([this, raw] {
          {
            Lock lock(mutex_);
            raw->destroy();
            // Cleared before OnAdClosed runs, because LoadAdMobInterstitial requests nothing while
            // an ad is held. The comparison keeps a newer ad from being dropped by an older one's
            // close.
            if (admobInter.get() == raw) admobInter = nullptr;
          }
          OnAdClosed();
        });
        ad->onAdPaid.subscribe([this, raw, unit](const platform::adsdk::AdMobAdValue& value) {
          const platform::adsdk::AdMobResponseInfo* info = raw->responseInfo();
          // AdMob reports millionths of a currency unit, so 2500 becomes 0.0025, the same scale as
          // the MAX figure.
          manager_->TrackRevenue("AdMob", info ? info->loadedAdapterSourceName : std::string(), unit, "INTER",
                                 static_cast<double>(value.valueMicros) / 1000000.0, "USD");
        });
      });
}

void AdsInterstitialModule::OnAdClosed() {
  AdsManager::RunOnMainThread([this] {
    Log("Inter", "Ad Closed.");
    AdsAppOpenModule* open = appOpen();
    if (open) open->resumeBlockedUntil = static_cast<float>(now()) + kBlockAfterClose;
    LoadMaxInterstitial();
    LoadAdMobInterstitial();
    std::optional<ScreenItem> config;
    std::function<void()> callback;
    {
      // Both are taken out under the lock and reset, so a later close can't reuse this request's
      // settings or run its callback again.
      Lock lock(mutex_);
      config = currentConfig;
      currentConfig.reset();
      callback = std::move(_onAdClosedCallback);
      _onAdClosedCallback = nullptr;
    }
    if (config && config->show_app_open_after && open) {
      Log("Inter", fill("Force Showing AppOpen. Count: {0}", {std::to_string(config->app_open_count_after)}));
      open->lastTime = 0;
      // Starts despite the block just set, since the forced path doesn't check resumeBlockedUntil.
      // It gets no completion callback, so the caller's callback below runs without waiting for
      // the app-open ads to end.
      open->ForceShowAppOpen(config->app_open_count_after);
    }
    if (callback) callback();
  });
}

}  // namespace ads
