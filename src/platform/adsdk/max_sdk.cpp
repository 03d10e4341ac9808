/*
 * Keeps MAX's state per ad unit: callers name a format and a unit instead of holding ad objects.
 * Readiness and views live in maps keyed by both and guarded by mutex_, and outcomes come back
 * from network tasks as events. Events are raised with mutex_ released, because a handler may call
 * straight back into load() or show(). The tasks capture a plain `this`, so the network has to
 * stop before this object goes.
 */
#include "platform/adsdk/max_sdk.h"

namespace platform::adsdk {

void MaxSdk::setSdkKey(const Secret& key) {
  std::lock_guard lock(mutex_);
  key_ = key;
}

void MaxSdk::initializeSdk() {
  const NetworkSettings& n = network_.of(NetworkId::Max);
  {
    std::lock_guard lock(mutex_);
    if (initializing_) return;
    // Set even when the network then refuses, and a later call returns above, so a required key
    // has to be stored before the first call.
    initializing_ = true;
    // A network that checks keys refuses a missing one; the key's value itself is never looked at here.
    if (!n.initialises || (n.requiresSdkKey && key_.empty())) return;
  }
  network_.after(n.initSeconds, [this] {
    std::vector<std::function<void()>> waiting;
    {
      std::lock_guard lock(mutex_);
      initialized_ = true;
      waiting.swap(waiting_);
    }
    onSdkInitialized.raise();
    for (auto& step : waiting) step();
  });
}

void MaxSdk::whenReady(std::function<void()> step) {
  {
    std::lock_guard lock(mutex_);
    if (!initialized_) {
      waiting_.push_back(std::move(step));
      return;
    }
  }
  step();
}

MaxFullScreenEvents& MaxSdk::events(AdFormat format) {
  if (format == AdFormat::Rewarded) return rewardedEvents;
  if (format == AdFormat::AppOpen) return appOpenEvents;
  return interstitialEvents;
}

MaxAdInfo MaxSdk::info(AdFormat format, const std::string& unit) const {
  const NetworkSettings& n = network_.of(NetworkId::Max);
  return {unit, n.sourceName, n.format(format).revenue};
}

void MaxSdk::load(AdFormat format, const std::string& unit) {
  {
    std::lock_guard lock(mutex_);
    Unit& u = units_[{format, unit}];
    if (u.ready || u.loading) return;
    // Set while the request still waits for initialisation, so repeated calls in that time lead to
    // one load and one event.
    u.loading = true;
  }
  whenReady([this, format, unit] {
    const FormatSettings& f = network_.of(NetworkId::Max).format(format);
    network_.after(f.loadSeconds, [this, format, unit, message = f.failMessage] {
      const bool filled = network_.fills(NetworkId::Max, format);
      {
        std::lock_guard lock(mutex_);
        Unit& u = units_[{format, unit}];
        // Cleared before the event goes out, so an onLoadFailed handler can call load() again at
        // once; with the flag still set that call would be ignored.
        u.loading = false;
        u.ready = filled;
      }
      if (filled) events(format).onLoaded.raise(unit, info(format, unit));
      else events(format).onLoadFailed.raise(unit, MaxErrorInfo{"NoFill", message});
    });
  });
}

bool MaxSdk::isReady(AdFormat format, const std::string& unit) const {
  std::lock_guard lock(mutex_);
  auto it = units_.find({format, unit});
  return it != units_.end() && it->second.ready;
}

void MaxSdk::show(AdFormat format, const std::string& unit) {
  {
    std::lock_guard lock(mutex_);
    auto it = units_.find({format, unit});
    if (it == units_.end() || !it->second.ready) return;
    // Used up under the lock, so of two calls only one presents the ad, and load() can fetch the
    // next while this one is on screen.
    it->second.ready = false;
  }
  SimNetwork::Presentation p;
  p.onImpression = [this, format, unit] { events(format).onRevenuePaid.raise(unit, info(format, unit)); };
  if (format == AdFormat::Rewarded)
    p.onReward = [this, unit] { rewardedEvents.onReceivedReward.raise(unit, info(AdFormat::Rewarded, unit)); };
  p.onClosed = [this, format, unit] { events(format).onHidden.raise(unit, info(format, unit)); };
  network_.present(NetworkId::Max, format, unit, std::move(p));
}

void MaxSdk::createView(AdFormat format, const std::string& unit, ScreenPosition position) {
  {
    std::lock_guard lock(mutex_);
    View& v = views_[{format, unit}];
    if (v.id >= 0) return;
    // The network's mutex is taken here inside this one. The network runs its callbacks with its
    // own mutex released, which keeps the lock order one way.
    v.id = network_.addBanner({NetworkId::Max, format, position, unit});
  }
  whenReady([this, format, unit] { loadView(format, unit); });
}

void MaxSdk::loadView(AdFormat format, const std::string& unit) {
  const FormatSettings& f = network_.of(NetworkId::Max).format(format);
  network_.after(f.loadSeconds, [this, format, unit, message = f.failMessage] {
    const bool filled = network_.fills(NetworkId::Max, format);
    int id;
    {
      std::lock_guard lock(mutex_);
      id = views_[{format, unit}].id;
    }
    network_.setBannerLoaded(id, filled);
    if (filled) {
      viewEvents(format).onLoaded.raise(unit, info(format, unit));
    } else {
      viewEvents(format).onLoadFailed.raise(unit, MaxErrorInfo{"NoFill", message});
      // With a load time of 1.5 s, a failure at 1.5 s is followed by the next answer at 13 s at
      // the earliest.
      network_.after(kViewRetrySeconds, [this, format, unit] { loadView(format, unit); });
    }
  });
}

void MaxSdk::setViewExtraParameter(const std::string& unit, const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  // Matches on the unit whatever the format. A unit without a view is passed over, so the view has
  // to be created first.
  for (auto& [k, v] : views_)
    if (k.second == unit) v.extras[key] = value;
}

void MaxSdk::setViewWidth(const std::string& unit, float width) {
  std::lock_guard lock(mutex_);
  for (auto& [k, v] : views_)
    if (k.second == unit) v.width = width;
}

void MaxSdk::showView(AdFormat format, const std::string& unit) {
  std::lock_guard lock(mutex_);
  // May come before the ad has loaded: the view counts as on screen once it is both loaded and
  // visible.
  if (auto it = views_.find({format, unit}); it != views_.end()) network_.setBannerVisible(it->second.id, true);
}

void MaxSdk::hideView(AdFormat format, const std::string& unit) {
  std::lock_guard lock(mutex_);
  if (auto it = views_.find({format, unit}); it != views_.end()) network_.setBannerVisible(it->second.id, false);
}

}  // namespace platform::adsdk
