/*
 * Simulates what both SDKs share: timed delivery, the odds of a load filling, a single full-screen
 * slot and a list of banners. mutex_ guards the slot, the banners and the random generator, and
 * handlers run from dispatcher tasks after it is released. present() takes the slot, a posted task
 * reports the impression, and finish() frees the slot, either after the ad's length or through
 * closeFullScreen().
 */
#include "platform/adsdk/sim_network.h"

namespace platform::adsdk {

const char* networkName(NetworkId network) { return network == NetworkId::AdMob ? "AdMob" : "MAX"; }

SimNetwork::SimNetwork(SimSettings settings, std::unique_ptr<Dispatcher> dispatcher, Clock clock)
    : settings_(std::move(settings)),
      clock_(std::move(clock)),
      dispatcher_(std::move(dispatcher)),
      random_(settings_.seed) {}

SimNetwork::~SimNetwork() { shutdown(); }

void SimNetwork::shutdown() { dispatcher_->shutdown(); }

// Even a delay of 0 goes through the dispatcher, which keeps handlers off the stack of the call
// that asked for them.
void SimNetwork::after(double seconds, Dispatcher::Task task) { dispatcher_->post(now() + seconds, std::move(task)); }

bool SimNetwork::fills(NetworkId network, AdFormat format) {
  const double rate = of(network).format(format).fillRate;
  std::lock_guard lock(mutex_);
  // Drawn even at the extremes, so changing one format's rate leaves the others' rolls where they were.
  const double roll = std::uniform_real_distribution<double>(0, 1)(random_);
  // A rate of 0.3 fills on a roll of 0.25 but not on 0.3; a rate of 0 never fills, as no roll is
  // below 0.
  return rate >= 1 || roll < rate;
}

bool SimNetwork::present(NetworkId network, AdFormat format, const std::string& unit, Presentation presentation) {
  uint64_t generation;
  double length;
  bool autoClose;
  {
    std::lock_guard lock(mutex_);
    if (screen_.showing) return false;
    length = of(network).format(format).showSeconds;
    screen_ = {true, network, format, unit, now(), length};
    presentation_ = std::move(presentation);
    // The number ties posted tasks to this ad. If ad 1 is closed early and ad 2 follows, the
    // auto-close still pending for ad 1 finds generation_ at 2 and leaves ad 2 alone.
    generation = ++generation_;
    autoClose = autoClose_;
  }
  after(0, [this, generation] {
    std::function<void()> impression;
    {
      std::lock_guard lock(mutex_);
      if (generation == generation_ && screen_.showing) impression = presentation_.onImpression;
    }
    if (impression) impression();
  });
  if (autoClose) after(length, [this, generation] { finish(generation); });
  return true;
}

FullScreenAdState SimNetwork::fullScreen() const {
  std::lock_guard lock(mutex_);
  return screen_;
}

bool SimNetwork::fullScreenShowing() const {
  std::lock_guard lock(mutex_);
  return screen_.showing;
}

bool SimNetwork::closeFullScreen() {
  uint64_t generation;
  {
    std::lock_guard lock(mutex_);
    if (!screen_.closable(now())) return false;
    generation = generation_;
  }
  // Two calls in a row may both post finish(); the second finds nothing showing and returns.
  after(0, [this, generation] { finish(generation); });
  return true;
}

void SimNetwork::setAutoClose(bool autoClose) {
  std::lock_guard lock(mutex_);
  autoClose_ = autoClose;
}

void SimNetwork::finish(uint64_t generation) {
  Presentation ended;
  AdFormat format;
  {
    std::lock_guard lock(mutex_);
    if (generation != generation_ || !screen_.showing) return;
    // The slot is freed before the handlers run, so onClosed can present the next ad. Moving the
    // handlers into `ended` also lets go of what they captured when this returns.
    screen_.showing = false;
    format = screen_.format;
    ended = std::move(presentation_);
    presentation_ = {};
  }
  const bool rewarded = format == AdFormat::Rewarded && ended.onReward;
  if (rewarded && settings_.rewardOrder == RewardOrder::RewardThenClose) ended.onReward();
  if (ended.onClosed) ended.onClosed();
  if (rewarded && settings_.rewardOrder == RewardOrder::CloseThenReward) ended.onReward();
}

int SimNetwork::addBanner(const BannerState& banner) {
  std::lock_guard lock(mutex_);
  banners_.push_back({banner});
  // The index serves as the id, so entries must keep their places: the first banner is 0, the
  // second 1.
  return static_cast<int>(banners_.size()) - 1;
}

void SimNetwork::setBannerLoaded(int id, bool loaded) {
  std::lock_guard lock(mutex_);
  if (id >= 0 && id < static_cast<int>(banners_.size())) banners_[id].loaded = loaded;
}

void SimNetwork::setBannerVisible(int id, bool visible) {
  std::lock_guard lock(mutex_);
  if (id >= 0 && id < static_cast<int>(banners_.size())) banners_[id].visible = visible;
}

std::vector<BannerState> SimNetwork::visibleBanners() const {
  std::lock_guard lock(mutex_);
  std::vector<BannerState> out;
  for (const Banner& b : banners_)
    if (b.loaded && b.visible) out.push_back(b.state);
  return out;
}

}  // namespace platform::adsdk
