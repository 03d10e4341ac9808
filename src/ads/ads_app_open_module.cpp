/*
 * Keeps AdMob app-open ads loaded in slots and plays them as a chain driven by close events.
 * PlayAdMobSequence sets the range, ShowNextInSequence shows the first ready slot in it, and
 * OnSequenceAdClosed refills that slot and posts the next step to the main thread, until
 * EndSequence hands control back through the stored callback. The MAX splash skips the chain and
 * waits for one hidden event. mutex_ guards the slots, indices and callbacks, while atomic flags
 * and times decide whether a resume may start an ad.
 */
#include "ads/ads_app_open_module.h"

#include "ads/ads_manager.h"

#include <algorithm>

#include "platform/adsdk/admob_sdk.h"
#include "platform/adsdk/max_sdk.h"

namespace ads {

using platform::adsdk::AdFormat;

namespace {
constexpr float kBlockAfterClose = 5;
// A count of 0 or less becomes 1 and a count of 7 becomes 3, so a configured count can't index
// past the slot arrays.
int clampCount(int count) { return std::clamp(count, 1, AdsAppOpenModule::kSlots); }
}  // namespace

void AdsAppOpenModule::reflect(platform::TypeBuilder<AdsAppOpenModule>& t) {
  t.method("ShowAppOpen", &AdsAppOpenModule::ShowAppOpen)
      .method("ForceResetSplashFlag", &AdsAppOpenModule::ForceResetSplashFlag)
      .method("ResetTimer", &AdsAppOpenModule::ResetTimer);
}

bool AdsAppOpenModule::slotLoaded(int i) const {
  Lock lock(mutex_);
  return i >= 0 && i < kSlots && isSequenceLoaded[i];
}
int AdsAppOpenModule::currentSequenceIndex() const {
  Lock lock(mutex_);
  return currentSequenceIndex_;
}
int AdsAppOpenModule::targetSequenceCount() const {
  Lock lock(mutex_);
  return targetSequenceCount_;
}

void AdsAppOpenModule::InitializeMax() {
  if (ZAQ_AdIDs::MasterConfig()->app_open.splash.network == "MAX") LoadSplashMax();
}

// Fills as many slots as the largest single count asked for, since the uses share the slots and
// their counts don't add up. With splash 1, resume 2 and a rewarded count of 5 the maximum is 5,
// clamped to 3, so slots 0 to 2 are wanted. Repeated calls request only idle slots.
void AdsAppOpenModule::SmartLoadAdMobAppOpens() {
  if (!ZAQ_AdIDs::EnableAllAds()) return;
  const auto config = ZAQ_AdIDs::MasterConfig();
  int needed = 1;
  if (config->app_open.splash.enabled) needed = std::max(1, config->app_open.splash.show_count);
  if (config->app_open.resume.enabled) needed = std::max(needed, config->app_open.resume.show_count);
  const RewardedSection& r = config->rewarded;
  if (r.enabled && r.show_app_open_after_reward) needed = std::max(needed, r.app_open_count_after);
  for (const ScreenItem& s : config->screens)
    if (s.active && s.show_app_open_after) needed = std::max(needed, s.app_open_count_after);
  needed = clampCount(needed);
  for (int i = 0; i < needed; ++i) {
    bool idle;
    {
      Lock lock(mutex_);
      idle = !isSequenceLoaded[i] && !isSequenceLoading[i];
    }
    if (idle) LoadSingleAdMobAppOpen(i);
  }
}

void AdsAppOpenModule::LoadSingleAdMobAppOpen(int i) {
  if (!manager_) return;
  const std::vector<std::string>& units = manager_->admobIds.AppOpen_Sequence;
  if (i < 0 || static_cast<int>(units.size()) < i + 1 || units[i].empty()) return;
  {
    // Marked before the request goes out: if the callback ran inside loadAppOpen, setting the flag
    // afterwards would undo its reset and the slot would look busy for good.
    Lock lock(mutex_);
    isSequenceLoading[i] = true;
  }
  Log("AppOpen", fill("Loading AdMob AppOpen Index {0}...", {std::to_string(i)}));
  manager_->admob().loadAppOpen(
      units[i], [this, i](std::shared_ptr<platform::adsdk::AdMobFullScreenAd> ad, std::optional<std::string> error) {
        Lock lock(mutex_);
        isSequenceLoading[i] = false;
        if (error) {
          LogError("AppOpen", fill("AdMob AppOpen {0} Load Failed: {1}", {std::to_string(i), *error}));
          return;
        }
        admobSequenceAds[i] = std::move(ad);
        isSequenceLoaded[i] = true;
        LogSuccess("AppOpen", fill("AdMob AppOpen {0} Loaded.", {std::to_string(i)}));
      });
}

// A refusal for pacing or for a sequence already playing drops onComplete without calling it, so
// the caller has to carry on by itself.
bool AdsAppOpenModule::PlayAdMobSequence(int count, std::function<void()> onComplete) {
  if (manager_ && manager_->FullScreenPaced("AppOpen")) return false;
  {
    Lock lock(mutex_);
    if (isSequencePlaying) return false;
    currentSequenceIndex_ = 0;
    targetSequenceCount_ = clampCount(count);
    onSequenceCompleteCallback = std::move(onComplete);
  }
  return ShowNextInSequence();
}

bool AdsAppOpenModule::ShowNextInSequence() {
  std::shared_ptr<platform::adsdk::AdMobFullScreenAd> ad;
  int slot = -1;
  bool finished = false;
  {
    Lock lock(mutex_);
    finished = currentSequenceIndex_ >= targetSequenceCount_;
    // Slots that aren't ready are passed over. With a target of 3, slot 0 just closed and slot 1
    // empty, the search starts at 1 and picks slot 2; its close moves the index to 3, which ends
    // the sequence.
    for (int i = currentSequenceIndex_; !finished && i < targetSequenceCount_; ++i) {
      if (isSequenceLoaded[i] && admobSequenceAds[i]) {
        slot = i;
        break;
      }
    }
    if (slot >= 0) {
      isSequencePlaying = true;
      isShowingSplash = true;
      currentSequenceIndex_ = slot;
      ad = admobSequenceAds[slot];
      ad->onAdFullScreenContentClosed.subscribe([this] { OnSequenceAdClosed(); });
    }
  }
  // The caller's callback runs outside the lock: it may well ask the module something.
  if (finished) {
    EndSequence();
    return true;
  }
  if (!ad) {
    LogWarning("AppOpen", "No more ready ads found. Ending sequence early.");
    EndSequence();
    return false;
  }
  ad->show();
  if (manager_) manager_->NoteFullScreenStarted("app-open");
  LogSuccess("AppOpen", fill("Showing AdMob AppOpen Index {0}.", {std::to_string(slot)}));
  return true;
}

void AdsAppOpenModule::OnSequenceAdClosed() {
  int slot;
  {
    Lock lock(mutex_);
    // The index still names the ad that closed, because ShowNextInSequence stored the slot it
    // picked. It may move on only after that slot is emptied and its reload requested.
    slot = currentSequenceIndex_;
    if (slot >= 0 && slot < kSlots) {
      if (admobSequenceAds[slot]) admobSequenceAds[slot]->destroy();
      admobSequenceAds[slot] = nullptr;
      isSequenceLoaded[slot] = false;
    }
  }
  LoadSingleAdMobAppOpen(slot);
  lastTime = static_cast<float>(now());
  // An ad closed at 100 s keeps resume ads away until 105 s, and lastTime restarts the configured
  // cooldown from the same moment.
  resumeBlockedUntil = static_cast<float>(now()) + kBlockAfterClose;
  {
    Lock lock(mutex_);
    ++currentSequenceIndex_;
  }
  AdsManager::RunOnMainThread([this] { ShowNextInSequence(); });
}

void AdsAppOpenModule::EndSequence() {
  std::function<void()> callback;
  {
    Lock lock(mutex_);
    isSequencePlaying = false;
    isShowingSplash = false;
    callback = std::move(onSequenceCompleteCallback);
    onSequenceCompleteCallback = nullptr;
  }
  Log("AppOpen", "Sequence Ended.");
  if (callback) callback();
}

// Lets resumes and new sequences start again without waiting for a close event. The slots, the
// indices and the stored callbacks stay as they are.
void AdsAppOpenModule::ForceResetSplashFlag() {
  isShowingSplash = false;
  isSequencePlaying = false;
}

void AdsAppOpenModule::OnApplicationResume() {
  if (isShowingSplash) return;
  if (now() < resumeBlockedUntil) return;
  const AppOpenItem resume = ZAQ_AdIDs::MasterConfig()->app_open.resume;
  if (!resume.enabled) return;
  // With lastTime at 100 and a cooldown of 30, a resume at 120 is ignored and one at 130 goes on.
  if (now() - lastTime < resume.cooldown || resume.network != "ADMOB") return;
  Log("AppOpen", fill("Attempting Resume Sequence (Count: {0})...", {std::to_string(resume.show_count)}));
  PlayAdMobSequence(resume.show_count, nullptr);
}

// Skips the resume checks for the enabled flag, the block and the cooldown. The resume network
// must still be ADMOB, and PlayAdMobSequence can still refuse for pacing or a running sequence.
void AdsAppOpenModule::ForceShowAppOpen(int count) {
  Log("AppOpen", fill("Force Showing AppOpen Sequence (Count: {0})...", {std::to_string(count)}));
  if (ZAQ_AdIDs::MasterConfig()->app_open.resume.network == "ADMOB") PlayAdMobSequence(count, nullptr);
}

bool AdsAppOpenModule::TryShowSplashAd(std::function<void()> onComplete) {
  const AppOpenItem splash = ZAQ_AdIDs::MasterConfig()->app_open.splash;
  if (!splash.enabled) return false;
  if (splash.network == "MAX") return ShowSplashMax(std::move(onComplete));
  if (splash.network == "ADMOB" && slotLoaded(0)) return PlayAdMobSequence(splash.show_count, std::move(onComplete));
  return false;
}

void AdsAppOpenModule::LoadSplashMax() {
  if (!manager_ || ZAQ_AdIDs::MasterConfig()->app_open.splash.network != "MAX") return;
  const std::string& unit = manager_->AL_AppOpen;
  if (!unit.empty() && !manager_->max().isReady(AdFormat::AppOpen, unit)) manager_->max().load(AdFormat::AppOpen, unit);
}

bool AdsAppOpenModule::ShowSplashMax(std::function<void()> onComplete) {
  if (!manager_ || !manager_->max().isReady(AdFormat::AppOpen, manager_->AL_AppOpen)) return false;
  if (manager_->FullScreenPaced("AppOpen")) return false;
  {
    Lock lock(mutex_);
    isShowingSplash = true;
    maxSplashCallback = std::move(onComplete);
    // Subscribed for this one show and before it starts, so the hidden event can't be missed.
    // OnMaxSplashHidden uses the token to unsubscribe, or handlers would pile up with each splash.
    maxSplashToken_ = manager_->max().appOpenEvents.onHidden.subscribe(
        [this](const std::string&, const platform::adsdk::MaxAdInfo&) { OnMaxSplashHidden(); });
  }
  manager_->max().show(AdFormat::AppOpen, manager_->AL_AppOpen);
  manager_->NoteFullScreenStarted("app-open");
  return true;
}

void AdsAppOpenModule::OnMaxSplashHidden() {
  isShowingSplash = false;
  {
    Lock lock(mutex_);
    manager_->max().appOpenEvents.onHidden.unsubscribe(maxSplashToken_);
  }
  resumeBlockedUntil = static_cast<float>(now()) + kBlockAfterClose;
  AdsManager::RunOnMainThread([this] {
    std::function<void()> callback;
    {
      Lock lock(mutex_);
      callback = std::move(maxSplashCallback);
      maxSplashCallback = nullptr;
    }
    if (callback) callback();
  });
}

}  // namespace ads
