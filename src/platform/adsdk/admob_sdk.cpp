/*
 * Turns AdMob-style calls into timed tasks on the shared SimNetwork and hands the results back
 * through callbacks and events. A full-screen load passes whenReady(), waits out its load time and
 * only then asks the network whether it fills; if so, the caller gets an ad object whose show()
 * passes its handlers to the network. AdMobSdk's tasks capture a plain `this`, so the network has
 * to be shut down before the SDK object goes.
 */
#include "platform/adsdk/admob_sdk.h"

#include <cmath>

namespace platform::adsdk {

AdMobFullScreenAd::AdMobFullScreenAd(SimNetwork& network, AdFormat format, std::string unit,
                                     std::optional<AdMobResponseInfo> info)
    : network_(network), format_(format), unit_(std::move(unit)), info_(std::move(info)) {}

void AdMobFullScreenAd::show() { show(nullptr); }

void AdMobFullScreenAd::show(std::function<void()> onUserEarnedReward) {
  if (!canShowAd()) return;
  shown_ = true;
  const double revenue = network_.of(NetworkId::AdMob).format(format_).revenue;
  SimNetwork::Presentation p;
  // The ad stays alive until its presentation ends, whoever lets go of it in its close handler.
  auto self = shared_from_this();
  p.onImpression = [self, revenue] {
    // The value goes out in millionths, rounded: a revenue of 0.0125 gives 12500, where a plain
    // cast could lose one to floating-point error.
    self->onAdPaid.raise(AdMobAdValue{static_cast<int64_t>(std::llround(revenue * 1e6)), "USD"});
  };
  p.onReward = std::move(onUserEarnedReward);
  p.onClosed = [self] { self->onAdFullScreenContentClosed.raise(); };
  network_.present(NetworkId::AdMob, format_, unit_, std::move(p));
}

AdMobBannerView::AdMobBannerView(SimNetwork& network, AdFormat size, ScreenPosition position, std::string unit)
    : network_(network), size_(size), id_(network.addBanner({NetworkId::AdMob, size, position, std::move(unit)})) {}

void AdMobBannerView::loadAd() {
  const FormatSettings& f = network_.of(NetworkId::AdMob).format(size_);
  // The task shares ownership of the view, so the view must be held by a shared_ptr; one destroyed
  // in the meantime raises neither event.
  network_.after(f.loadSeconds, [self = shared_from_this(), message = f.failMessage] {
    if (self->destroyed_) return;
    const bool filled = self->network_.fills(NetworkId::AdMob, self->size_);
    self->loaded_ = filled;
    self->network_.setBannerLoaded(self->id_, filled);
    if (filled) self->onBannerAdLoaded.raise();
    else self->onBannerAdLoadFailed.raise(message);
  });
}

void AdMobBannerView::show() {
  if (!destroyed_) network_.setBannerVisible(id_, true);
}
void AdMobBannerView::hide() { network_.setBannerVisible(id_, false); }
void AdMobBannerView::destroy() {
  destroyed_ = true;
  network_.setBannerVisible(id_, false);
}

void AdMobSdk::initialize(std::function<void()> onComplete) {
  {
    std::lock_guard lock(mutex_);
    if (initializing_) return;
    initializing_ = true;
  }
  const NetworkSettings& n = network_.of(NetworkId::AdMob);
  if (!n.initialises) return;
  network_.after(n.initSeconds, [this, onComplete = std::move(onComplete)] {
    std::vector<std::function<void()>> waiting;
    {
      // Flag and queue change under one lock, matching the check and push in whenReady(), so a
      // step is either in this batch or sees the flag and runs at once. The batch runs after the
      // lock is released, since onComplete may ask for a load, which locks mutex_ again.
      std::lock_guard lock(mutex_);
      initialized_ = true;
      waiting.swap(waiting_);
    }
    if (onComplete) onComplete();
    for (auto& step : waiting) step();
  });
}

void AdMobSdk::whenReady(std::function<void()> step) {
  {
    std::lock_guard lock(mutex_);
    if (!initialized_) {
      waiting_.push_back(std::move(step));
      return;
    }
  }
  step();
}

void AdMobSdk::load(AdFormat format, const std::string& unit, LoadCallback done) {
  whenReady([this, format, unit, done = std::move(done)]() mutable {
    const NetworkSettings& n = network_.of(NetworkId::AdMob);
    const FormatSettings& f = n.format(format);
    // The load time starts once the SDK is ready: with 1 s to initialise and 1.5 s to load, an ad
    // asked for along with initialize() arrives after 2.5 s at the earliest.
    network_.after(f.loadSeconds, [this, format, unit, done = std::move(done), message = f.failMessage] {
      if (!network_.fills(NetworkId::AdMob, format)) {
        done(nullptr, message);
        return;
      }
      const NetworkSettings& net = network_.of(NetworkId::AdMob);
      std::optional<AdMobResponseInfo> info;
      if (net.responseInfo) info = AdMobResponseInfo{net.sourceName};
      done(std::make_shared<AdMobFullScreenAd>(network_, format, unit, info), std::nullopt);
    });
  });
}

std::shared_ptr<AdMobBannerView> AdMobSdk::createBanner(const std::string& unit, AdFormat size, ScreenPosition position) {
  return std::make_shared<AdMobBannerView>(network_, size, position, unit);
}

}  // namespace platform::adsdk
