/*
 * Keeps a wanted flag and the state of two networks' views for three screen positions, and works
 * out from them what to show, hide or load. Show and hide calls go through request, which stores
 * the wish and then runs RefreshBanner or HideByType. A refresh that finds no loaded view starts
 * the loading, and the network's loaded event later comes back into a refresh, which does the
 * showing. The state is guarded by mutex_, which must be re-entrant because these methods lock
 * again while their caller holds it.
 */
#include "ads/ads_banner_module.h"

#include "ads/ads_manager.h"
#include "platform/adsdk/admob_sdk.h"
#include "platform/adsdk/max_sdk.h"

namespace ads {

using platform::adsdk::AdFormat;
using platform::adsdk::ScreenPosition;

void AdsBannerModule::reflect(platform::TypeBuilder<AdsBannerModule>& t) {
  using B = AdsBannerModule;
  t.method("ShowSmallBannerRight", &B::ShowSmallBannerRight)
      .method("ShowSmallBannerLeft", &B::ShowSmallBannerLeft)
      .method("ShowMRec", &B::ShowMRec)
      .method("HideSmallBannerRight", &B::HideSmallBannerRight)
      .method("HideSmallBannerLeft", &B::HideSmallBannerLeft)
      .method("HideMRec", &B::HideMRec);
}

// Maps a key to its state, matching case exactly; an unknown key gives null. The pointer is to a
// member, so it stays valid as long as the module, but what it points at may be touched only under
// mutex_.
AdsBannerModule::Position* AdsBannerModule::at(const std::string& pos) {
  if (pos == "Right") return &right_;
  if (pos == "Left") return &left_;
  if (pos == "MRec") return &mrec_;
  return nullptr;
}
// The cast is sound because the other overload only picks an address and changes nothing; the
// result goes back to const here.
const AdsBannerModule::Position* AdsBannerModule::at(const std::string& pos) const {
  return const_cast<AdsBannerModule*>(this)->at(pos);
}

// Unlike at, this has no null case: a key other than "Right" or "Left" gets the medium rectangle's
// settings. The reference points into the given config, so it must not outlive it; the callers use
// it within the same expression.
const BannerConfig& AdsBannerModule::configOf(const MasterAdConfig& config, const std::string& pos) {
  if (pos == "Right") return config.banners.right;
  if (pos == "Left") return config.banners.left;
  return config.banners.mrec;
}

bool AdsBannerModule::requested(const std::string& pos) const {
  Lock lock(mutex_);
  const Position* p = at(pos);
  return p && p->req;
}
// True from the moment LoadMax has asked for the view, whether or not an ad has loaded into it.
bool AdsBannerModule::maxCreated(const std::string& pos) const {
  Lock lock(mutex_);
  const Position* p = at(pos);
  return p && p->maxCreated;
}
bool AdsBannerModule::admobCreated(const std::string& pos) const {
  Lock lock(mutex_);
  const Position* p = at(pos);
  return p && p->admob;
}

// The wish is stored before anything is tried, so it survives a network that is not ready.
// Example: ShowMRec before MAX has started, with MAX as network and no fallback, sets req and
// shows nothing; InitializeMax then refreshes and LoadMax creates the view; its onLoaded refreshes
// again and ShowMax succeeds.
void AdsBannerModule::request(const std::string& pos, bool shown) {
  Lock lock(mutex_);
  at(pos)->req = shown;
  if (shown) RefreshBanner(configOf(*ZAQ_AdIDs::MasterConfig(), pos), pos);
  else HideByType(pos);
}

void AdsBannerModule::ShowSmallBannerRight() { request("Right", true); }
void AdsBannerModule::ShowSmallBannerLeft() { request("Left", true); }
void AdsBannerModule::ShowMRec() { request("MRec", true); }
void AdsBannerModule::HideSmallBannerRight() { request("Right", false); }
void AdsBannerModule::HideSmallBannerLeft() { request("Left", false); }
void AdsBannerModule::HideMRec() { request("MRec", false); }

void AdsBannerModule::RefreshAll() {
  for (const char* pos : {"Right", "Left", "MRec"}) RefreshIfActive(pos);
}

// Leaves a position alone when no screen wants it, so a network becoming ready creates no views
// for unrequested positions.
void AdsBannerModule::RefreshIfActive(const std::string& pos) {
  Lock lock(mutex_);
  const Position* p = at(pos);
  if (p && p->req) RefreshBanner(configOf(*ZAQ_AdIDs::MasterConfig(), pos), pos);
}

// Tries the preferred network, then the other if fallback is allowed, and starts loading only when
// neither could show. Calling it repeatedly is expected: the load methods return early once a view
// exists.
void AdsBannerModule::RefreshBanner(const BannerConfig& config, const std::string& pos) {
  if (!manager_) return;
  Lock lock(mutex_);
  // Switched-off ads are hidden but req is kept, so the banner can return on a later refresh once
  // ads are enabled again.
  if (!config.enabled || !ZAQ_AdIDs::EnableAllAds()) {
    HideByType(pos);
    return;
  }
  // Any network name other than "MAX" takes the AdMob-first branch.
  if (config.network == "MAX") {
    if (ShowMax(pos)) return;
    if (config.fallback) {
      Log("Banner", pos + ": MAX Not Ready -> Trying AdMob Fallback.");
      if (ShowAdMob(pos)) return;
    }
  } else {
    if (ShowAdMob(pos)) return;
    if (config.fallback) {
      Log("Banner", pos + ": AdMob Not Ready -> Trying MAX Fallback.");
      if (ShowMax(pos)) return;
    }
  }
  // Reached only when nothing was shown. "MAX" without fallback loads MAX alone; "MAX" with
  // fallback loads both, and the first to finish can fill the position.
  if (config.network == "MAX" || config.fallback) LoadMax(pos);
  if (config.network == "ADMOB" || config.fallback) LoadAdMob(pos);
}

// Hides both networks' views, since fallback means either may be on screen. Views and their loaded
// flags are kept, so a later show needs no new load.
void AdsBannerModule::HideByType(const std::string& pos) {
  if (!manager_) return;
  Lock lock(mutex_);
  const std::string unit = GetMaxID(pos);
  if (manager_->IsAppLovinInitialized() && !unit.empty())
    manager_->max().hideView(pos == "MRec" ? AdFormat::MRec : AdFormat::Banner, unit);
  if (Position* p = at(pos); p && p->admob) p->admob->hide();
}

// False means "not ready, try something else" and changes nothing. The caller must hold the lock
// and have checked manager_.
bool AdsBannerModule::ShowMax(const std::string& pos) {
  Position* p = at(pos);
  const std::string unit = GetMaxID(pos);
  if (!manager_->IsAppLovinInitialized() || !p || !p->maxCreated || !p->maxLoaded || unit.empty()) return false;
  manager_->max().showView(pos == "MRec" ? AdFormat::MRec : AdFormat::Banner, unit);
  return true;
}

bool AdsBannerModule::ShowAdMob(const std::string& pos) {
  Position* p = at(pos);
  if (!p || !p->admob || !p->admobLoaded) return false;
  p->admob->show();
  return true;
}

// An empty result means the position has no MAX unit, and the MAX paths here then skip it.
std::string AdsBannerModule::GetMaxID(const std::string& pos) const {
  if (!manager_) return {};
  if (pos == "Right") return manager_->AL_Banner_TopRight;
  if (pos == "Left") return manager_->AL_Banner_TopLeft;
  if (pos == "MRec") return manager_->AL_MRec_Bottom;
  return {};
}

// Creates the view once per position: maxCreated is never cleared, which also keeps the event
// handlers below from being subscribed twice.
void AdsBannerModule::LoadMax(const std::string& pos) {
  const std::string unit = GetMaxID(pos);
  if (!manager_->IsAppLovinInitialized() || unit.empty()) return;
  Position* p = at(pos);
  if (!p || p->maxCreated) return;
  platform::adsdk::MaxSdk& max = manager_->max();
  if (pos == "MRec") {
    Log("Banner", "Creating MAX MRec: " + unit);
    // The event is shared by every unit of the format, hence the check on the unit. Subscribing
    // comes before createView so that an early result is not missed.
    max.mrecEvents.onLoaded.subscribe([this, unit](const std::string& u, const platform::adsdk::MaxAdInfo&) {
      if (u != unit) return;
      Lock lock(mutex_);
      mrec_.maxLoaded = true;
      RefreshIfActive("MRec");
    });
    max.mrecEvents.onLoadFailed.subscribe([this, unit](const std::string& u, const platform::adsdk::MaxErrorInfo&) {
      if (u != unit) return;
      Lock lock(mutex_);
      mrec_.maxLoaded = false;
    });
    max.createView(AdFormat::MRec, unit, ScreenPosition::BottomLeft);
    p->maxCreated = true;
    return;
  }
  Log("Banner", "Creating MAX Banner (" + pos + "): " + unit);
  // Both small banners report through bannerEvents, so without the unit check a loaded left banner
  // would mark the right one as loaded too.
  max.bannerEvents.onLoaded.subscribe([this, unit, pos](const std::string& u, const platform::adsdk::MaxAdInfo&) {
    if (u != unit) return;
    Lock lock(mutex_);
    at(pos)->maxLoaded = true;
    RefreshIfActive(pos);
  });
  // A failure only clears the flag; the view stays, and a later onLoaded for the same unit makes
  // it showable again.
  max.bannerEvents.onLoadFailed.subscribe([this, unit, pos](const std::string& u, const platform::adsdk::MaxErrorInfo&) {
    if (u != unit) return;
    Lock lock(mutex_);
    at(pos)->maxLoaded = false;
  });
  max.createView(AdFormat::Banner, unit, pos == "Right" ? ScreenPosition::TopRight : ScreenPosition::TopLeft);
  // Turns adaptive sizing off so that the fixed width set next applies.
  max.setViewExtraParameter(unit, "adaptive_banner", "false");
  max.setViewWidth(unit, 320);
  p->maxCreated = true;
}

// Allows one view per position: it returns while a load is in flight or once a view is stored.
void AdsBannerModule::LoadAdMob(const std::string& pos) {
  if (!manager_->IsAdMobInitialized()) return;
  Position* p = at(pos);
  if (!p || p->admobLoading || p->admob) return;
  p->admobLoading = true;
  CreateAdMobBanner(pos);
}

void AdsBannerModule::CreateAdMobBanner(const std::string& given) {
  // Every key but the two small banners' is the medium rectangle's.
  const std::string pos = given == "Right" || given == "Left" ? given : "MRec";
  const UnifiedAdmobIds& ids = manager_->admobIds;
  const std::string unit = pos == "Right" ? ids.Banner_TopRight : pos == "Left" ? ids.Banner_TopLeft : ids.MRec_Bottom;
  if (unit.empty()) return;  // the in-flight mark stays: the position is not tried again
  Log("Banner", "Loading AdMob (" + pos + ")...");
  const AdFormat size = pos == "MRec" ? AdFormat::MRec : AdFormat::Banner;
  const ScreenPosition place = pos == "Right" ? ScreenPosition::TopRight
                               : pos == "Left" ? ScreenPosition::TopLeft
                                               : ScreenPosition::BottomLeft;
  auto view = manager_->admob().createBanner(unit, size, place);
  // Subscribed before loadAd, so the result cannot arrive unheard. The handler finds the position
  // by key under the lock.
  view->onBannerAdLoaded.subscribe([this, pos] {
    LogSuccess("Banner", "AdMob Loaded (" + pos + ")");
    Lock lock(mutex_);
    Position* p = at(pos);
    p->admobLoading = false;
    p->admobLoaded = true;
    // Refreshed whether or not a screen still wants it, as the network's loaded event always did.
    RefreshBanner(configOf(*ZAQ_AdIDs::MasterConfig(), pos), pos);
  });
  view->onBannerAdLoadFailed.subscribe([this, pos](const std::string& message) {
    LogError("Banner", "AdMob Failed (" + pos + "): " + message);
    Lock lock(mutex_);
    Position* p = at(pos);
    p->admobLoaded = false;
    p->admobLoading = false;
  });
  // The view must be stored before loading starts, because the loaded handler's refresh reaches
  // ShowAdMob, which gives up when admob is null.
  at(pos)->admob = view;
  view->loadAd();
  // A new view starts hidden and appears only through ShowAdMob. The lock held since RefreshBanner
  // makes a loaded handler on the network's thread wait until this is done, so the hide cannot
  // undo its show.
  view->hide();
}

}  // namespace ads
