// The frame: input -> main-thread queue -> pending starts -> physics steps -> update -> scheduled calls ->
// routines -> tweens -> animators -> lateUpdate -> end of frame (destroys, then a requested scene load).
// Within a pass components run in creation order; the per-frame passes run whatever the time scale.
#include <algorithm>
#include <chrono>

#include "platform/engine/engine.h"

namespace platform {

namespace {

// Below this many components a pass's data stays in the caches from frame to frame.
constexpr size_t kPrefetchingPass = 16384;

double wallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void Engine::tick() {
  if (options_.simulatedClock) {
    tickFor(options_.frameTime);
    return;
  }
  const double now = wallSeconds();
  const double dt = lastRealTick_ < 0 ? options_.frameTime : now - lastRealTick_;
  lastRealTick_ = now;
  tickFor(std::min(dt, Time::kMaxFrame));
}

void Engine::runFor(double seconds) {
  const double end = time_.unscaledTime + seconds - kTimeTolerance;
  while (time_.unscaledTime < end && !stopRequested_) tickFor(options_.frameTime);
}

void Engine::tickFor(double dt) {
  CurrentScope current(*this);
  // The ad network may pause or resume the app here, around a full-screen ad.
  for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi]->beforeTick();
  if (appPaused_) {
    tickWhilePaused(dt);
    return;
  }
  ++time_.frameCount;
  time_.unscaledDeltaTime = static_cast<float>(dt);
  time_.deltaTime = static_cast<float>(dt * time_.timeScale);
  time_.time += dt * time_.timeScale;
  time_.unscaledTime += dt;
  realtime_.store(time_.unscaledTime, std::memory_order_relaxed);

  // Module loops go by index: a phase may create a module on first use (a swipe handler that shows a
  // panel with an animator), which grows the list under the loop.
  for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi]->inputPhase();
  mainThread_.drain();
  runPendingStarts();
  runPhysics();
  runPass<&Component::update>(updateList_);
  scheduler_.runDue(time_.time, time_.frameCount);
  routines_.runDue(time_);
  for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi]->tweenPhase();
  for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi]->animatorPhase();
  runPass<&Component::lateUpdate>(lateUpdateList_);
  endOfFrame();
}

void Engine::runPendingStarts() {
  // Those enabled during this pass wait for the next tick.
  startsInPass_.clear();
  startsInPass_.swap(pendingStarts_);
  for (auto& ref : startsInPass_) {
    Component* c = ref.get();
    if (!c) continue;
    c->startQueued_ = false;
    // Hidden or disabled since: its start waits until it is enabled again (which queues it anew).
    if (c->stage_ != Component::Stage::Enabled || c->destroying_) continue;
    c->stage_ = Component::Stage::Running;
    c->start();
  }
  startsInPass_.clear();
}

void Engine::runPhysics() {
  physicsAccumulator_ += time_.deltaTime;
  const float frameDelta = time_.deltaTime;
  while (physicsAccumulator_ >= Time::kFixedStep - kTimeTolerance) {
    physicsAccumulator_ -= Time::kFixedStep;
    time_.deltaTime = Time::kFixedStep;
    time_.inFixedStep = true;
    runPass<&Component::fixedUpdate>(fixedUpdateList_);
    for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi]->physicsStep(Time::kFixedStep);
    time_.inFixedStep = false;
  }
  if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
  time_.deltaTime = frameDelta;
}

template <void (Component::*Hook)()>
void Engine::runPass(std::vector<Component*>& list) {
  // Index loop: components added during the pass are appended and have not started yet anyway.
  size_t i = 0;
  // A pass too big for the caches asks for what it reaches next ahead of time: the component 64 on, and
  // the first line of the object of the one 32 on (whose component that request brought in 32 steps ago).
  constexpr size_t kAhead = 32;
  if (list.size() > kPrefetchingPass) {
    for (; i + 2 * kAhead < list.size(); ++i) {
      __builtin_prefetch(list[i + 2 * kAhead]);
      __builtin_prefetch(list[i + kAhead]->object_);
      Component* c = list[i];
      if (mayRun(*c)) (c->*Hook)();
    }
  }
  for (; i < list.size(); ++i) {
    Component* c = list[i];
    if (mayRun(*c)) (c->*Hook)();
  }
}

void Engine::endOfFrame() {
  finishDestroys();
  routines_.sweep();
  runPendingSceneLoad();
}

}  // namespace platform
