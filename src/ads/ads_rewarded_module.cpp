/*
 * Shows a rewarded video from the configured network, or from the other when fallback is allowed,
 * then pays the caller and reloads. ShowRewarded parks the caller's callback; the network's reward
 * event takes it out again through grant on the main thread. The close event is handled
 * separately: it ends the flow, shortens the block on resume ads and starts new loads, without
 * touching the callback, so a reward reported after the close is still paid. MAX ads are looked up
 * by unit id in the SDK, whereas a loaded AdMob ad is the object held in admobRewarded. The
 * module's lock guards that pointer, the callback and the subscription mark.
 */
#include "ads/ads_rewarded_module.h"

#include "ads/ads_app_open_module.h"
#include "ads/ads_manager.h"
#include "platform/adsdk/admob_sdk.h"
#include "platform/adsdk/max_sdk.h"

namespace ads {

using platform::adsdk::AdFormat;

namespace {
constexpr float kBlockWhileShowing = 5000;
// Both are seconds on the unscaled clock. A video shown at 100 s blocks resume ads until 5100 s;
// if it closes at 130 s, the block is cut back to 135 s.
constexpr float kBlockAfterClose = 5;
}  // namespace

void AdsRewardedModule::ShowRewarded(std::function<void()> onReward) {
  const RewardedSection section = ZAQ_AdIDs::MasterConfig()->rewarded;
  {
    Lock lock(mutex_);
    // Stored before any show call, since the reward may be reported at any time after it. A newer
    // request replaces a callback that has not been paid yet.
    rewardCallback = std::move(onReward);
    isRewardFlowActive_ = true;
  }
  if (!section.enabled) {
    Log("Rewarded", "Show Skipped: Config Disabled.");
    return;
  }
  if (!manager_) return;
  Log("Rewarded", "Attempting Show | Net: " + section.network);
  AdsAppOpenModule* open = appOpen();
  // Set before the attempt, not after: a close arriving on another thread could otherwise have its
  // short block overwritten by this long one. If no network can show, the block is moved back to
  // the present below.
  if (open) open->resumeBlockedUntil = static_cast<float>(now()) + kBlockWhileShowing;
  bool shown;
  // Every name other than "MAX" takes the AdMob-first branch.
  if (section.network == "MAX") {
    shown = TryShowMax();
    if (!shown && section.fallback) shown = TryShowAdMob();
  } else {
    shown = TryShowAdMob();
    if (!shown && section.fallback) shown = TryShowMax();
  }
  if (shown) return;
  if (open) open->resumeBlockedUntil = static_cast<float>(now());
  LogError("Rewarded", "SHOW FAILED (All Networks).");
  isRewardFlowActive_ = false;
}

bool AdsRewardedModule::IsRewardLoaded() const {
  if (!manager_) return false;
  if (manager_->max().isReady(AdFormat::Rewarded, manager_->AL_Rewarded)) return true;
  Lock lock(mutex_);
  return admobRewarded && admobRewarded->canShowAd();
}

bool AdsRewardedModule::TryShowMax() {
  if (!manager_->max().isReady(AdFormat::Rewarded, manager_->AL_Rewarded)) return false;
  manager_->max().show(AdFormat::Rewarded, manager_->AL_Rewarded);
  manager_->NoteFullScreenStarted("rewarded");
  LogSuccess("Rewarded", "MAX Shown.");
  return true;
}

bool AdsRewardedModule::TryShowAdMob() {
  // Held from the check through the show, so the close handler cannot drop the ad in between. The
  // mutex is recursive, so a handler running on this same thread could still take it.
  Lock lock(mutex_);
  if (!admobRewarded || !admobRewarded->canShowAd()) return false;
  admobRewarded->show([this] { AdsManager::RunOnMainThread([this] { grant("AdMob"); }); });
  manager_->NoteFullScreenStarted("rewarded");
  LogSuccess("Rewarded", "AdMob Shown.");
  return true;
}

void AdsRewardedModule::grant(const char* network) {
  LogSuccess("Rewarded", std::string("REWARD GRANTED (") + network + ").");
  std::function<void()> reward;
  {
    Lock lock(mutex_);
    // Taken out under the lock but run after it is released, so the caller's code never executes
    // while holding it. Emptying the member means a repeated report for the same request pays
    // nothing; the explicit null is needed because a moved-from std::function has an unspecified
    // value.
    reward = std::move(rewardCallback);
    rewardCallback = nullptr;
  }
  if (reward) reward();
}

void AdsRewardedModule::LoadMaxRewarded() {
  if (!manager_ || !ZAQ_AdIDs::EnableAllAds()) return;
  const RewardedSection section = ZAQ_AdIDs::MasterConfig()->rewarded;
  // A network that is neither the configured one nor allowed as fallback is never loaded: with
  // "ADMOB" and no fallback, MAX stops here.
  if (!section.enabled || (section.network != "MAX" && !section.fallback)) return;
  platform::adsdk::MaxSdk& max = manager_->max();
  const std::string& unit = manager_->AL_Rewarded;
  if (!unit.empty() && !max.isReady(AdFormat::Rewarded, unit)) max.load(AdFormat::Rewarded, unit);
  Lock lock(mutex_);
  // The events belong to the SDK, not to one ad, while this method runs again on each watchdog
  // pass and after each close. A second subscription would report the same revenue twice.
  if (maxCallbacksSet) return;
  maxCallbacksSet = true;
  auto& events = max.rewardedEvents;
  events.onLoaded.subscribe([this](const std::string&, const platform::adsdk::MaxAdInfo&) { LogSuccess("Rewarded", "MAX Loaded."); });
  events.onLoadFailed.subscribe([this](const std::string&, const platform::adsdk::MaxErrorInfo& e) {
    LogError("Rewarded", fill("MAX Load Failed: {0}", {e.code}));
  });
  events.onHidden.subscribe([this](const std::string&, const platform::adsdk::MaxAdInfo&) { OnAdClosed(); });
  events.onReceivedReward.subscribe([this](const std::string&, const platform::adsdk::MaxAdInfo&) {
    AdsManager::RunOnMainThread([this] { grant("MAX"); });
  });
  events.onRevenuePaid.subscribe([this](const std::string& unit, const platform::adsdk::MaxAdInfo& info) {
    manager_->TrackRevenue("AppLovin", info.networkName, unit, "REWARDED", info.revenue, "USD");
  });
}

void AdsRewardedModule::LoadAdMobRewarded() {
  if (!manager_ || !ZAQ_AdIDs::EnableAllAds()) return;
  const RewardedSection section = ZAQ_AdIDs::MasterConfig()->rewarded;
  if (!section.enabled || (section.network != "ADMOB" && !section.fallback)) return;
  const std::string unit = manager_->admobIds.Rewarded;
  {
    Lock lock(mutex_);
    // No in-flight mark: a second call while a load is out starts another, and the last to finish wins.
    if (unit.empty() || admobRewarded) return;
  }
  manager_->admob().loadRewarded(
      unit, [this, unit](std::shared_ptr<platform::adsdk::AdMobFullScreenAd> ad, std::optional<std::string> error) {
        if (error) {
          LogError("Rewarded", "AdMob Load Failed: " + *error);
          return;
        }
        LogSuccess("Rewarded", "AdMob Loaded.");
        // The handlers below are stored in the ad itself, so they capture a plain pointer;
        // capturing the shared_ptr would make the ad own itself and never be freed.
        platform::adsdk::AdMobFullScreenAd* raw = ad.get();
        {
          Lock lock(mutex_);
          admobRewarded = ad;
        }
        ad->onAdPaid.subscribe([this, raw, unit](const platform::adsdk::AdMobAdValue& value) {
          const platform::adsdk::AdMobResponseInfo* info = raw->responseInfo();
          // Values arrive in millionths: 12500 becomes 0.0125. Without response info the source
          // name is empty.
          manager_->TrackRevenue("AdMob", info ? info->loadedAdapterSourceName : std::string(), unit, "REWARDED",
                                 static_cast<double>(value.valueMicros) / 1000000.0, "USD");
        });
        ad->onAdFullScreenContentClosed.subscribe([this, raw] {
          {
            Lock lock(mutex_);
            // A later load may already have put another ad here, so only the one that closed is
            // dropped. This must precede OnAdClosed, whose AdMob reload returns early while the
            // pointer is set.
            if (admobRewarded.get() == raw) admobRewarded = nullptr;
          }
          OnAdClosed();
        });
      });
}

void AdsRewardedModule::OnAdClosed() {
  // On the thread that delivers the close, as the networks' own close handling does.
  Log("Rewarded", "Ad Closed.");
  AdsAppOpenModule* open = appOpen();
  if (open) open->resumeBlockedUntil = static_cast<float>(now()) + kBlockAfterClose;
  isRewardFlowActive_ = false;
  // Both loaders run whichever network showed the video; each checks the configuration and its own
  // readiness.
  LoadMaxRewarded();
  LoadAdMobRewarded();
  const RewardedSection section = ZAQ_AdIDs::MasterConfig()->rewarded;
  if (section.show_app_open_after_reward && open) {
    Log("Rewarded", fill("Force Showing AppOpen. Count: {0}", {std::to_string(section.app_open_count_after)}));
    open->lastTime = 0;
    open->ForceShowAppOpen(section.app_open_count_after);
  }
}

}  // namespace ads
