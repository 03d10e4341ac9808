/*
 * Starts, suspends, resumes and frees coroutines. Awaiting moves the wait into the coroutine's
 * promise and stamps it with the current frame and clock, which the routine pass compares with the
 * time it is given. Ended or stopped entries are only marked dead while bodies may be running; the
 * sweep after the pass destroys them, so indexes stay valid until then. An owner's routineCount_
 * counts its entries not marked dead, so code that marks an entry must adjust it.
 */
#include "platform/engine/routine_runner.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace platform {

// ---------------------------------------------------------------------------------------------------------
// The waits a routine awaits
// ---------------------------------------------------------------------------------------------------------

void routine_detail::Awaiter::await_suspend(Routine::Handle h) noexcept {
  Engine* e = Engine::current();
  WaitState& w = h.promise().wait;
  w = std::move(state);
  if (e) {
    w.frameAwaited = e->time().frameCount;
    w.startedAt = w.kind == WaitKind::Realtime ? e->time().unscaledTime : e->time().time;
  }
}

routine_detail::Awaiter wait(float seconds) {
  routine_detail::Awaiter a;
  // Zero or less keeps the default NextFrame kind.
  if (seconds > 0) {
    a.state.kind = WaitKind::Scaled;
    a.state.seconds = seconds;
  }
  return a;
}

routine_detail::Awaiter waitRealtime(float seconds) {
  routine_detail::Awaiter a;
  a.state.kind = WaitKind::Realtime;
  a.state.seconds = seconds;
  return a;
}

routine_detail::Awaiter nextFrame() { return {}; }

routine_detail::Awaiter waitUntil(std::function<bool()> predicate) {
  routine_detail::Awaiter a;
  a.state.kind = WaitKind::Until;
  a.state.until = std::move(predicate);
  return a;
}

// ---------------------------------------------------------------------------------------------------------
// The runner
// ---------------------------------------------------------------------------------------------------------

RoutineId RoutineRunner::start(Component& owner, Routine::Handle handle) {
  const RoutineId id = nextId_++;
  routines_.push_back({id, Ref<Component>(&owner), handle, false});
  // Counted before the first resume, because a body that finishes at once is uncounted in
  // resumeAt.
  ++owner.routineCount_;
  resumeAt(routines_.size() - 1);
  return id;
}

void RoutineRunner::resumeAt(size_t index) {
  Routine::Handle h = routines_[index].handle;
  h.resume();
  // The body may have started other routines: look the entry up again.
  Running& r = routines_[index];
  // A body that stopped itself is already dead and uncounted, so it isn't counted down twice.
  if (h.done() && !r.dead) {
    r.dead = true;
    if (Component* c = r.owner.get()) --c->routineCount_;
  }
}

void RoutineRunner::stop(Component& owner, RoutineId id) {
  for (auto& r : routines_)
    if (r.id == id && !r.dead && r.owner.get() == &owner) {
      r.dead = true;
      --owner.routineCount_;
    }
}

void RoutineRunner::stopAll(Component& owner) {
  if (owner.routineCount_ == 0) return;
  for (auto& r : routines_)
    if (!r.dead && r.owner.get() == &owner) r.dead = true;
  owner.routineCount_ = 0;
}

void RoutineRunner::runDue(const Time& time) {
  // Routines started during the pass have already run to their first await, so they are left for
  // the next one.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    if (routines_[i].dead) continue;
    Component* owner = routines_[i].owner.get();
    if (!owner || owner->isDestroying() || !owner->object().activeInHierarchy()) {
      routines_[i].dead = true;
      if (owner) owner->routineCount_ = std::max(0, owner->routineCount_ - 1);
      continue;
    }
    WaitState& w = routines_[i].handle.promise().wait;
    if (w.frameAwaited >= time.frameCount) continue;
    bool due = false;
    switch (w.kind) {
      case WaitKind::NextFrame: due = true; break;
      // An await of 0.5 s made at time 10 is due once time reaches 10.5, or falls short by no more
      // than kTimeTolerance.
      case WaitKind::Scaled: due = time.time - w.startedAt + kTimeTolerance >= w.seconds; break;
      case WaitKind::Realtime: due = time.unscaledTime - w.startedAt + kTimeTolerance >= w.seconds; break;
      case WaitKind::Until: due = !w.until || w.until(); break;
    }
    // The predicate itself may have stopped this routine.
    if (due && !routines_[i].dead) resumeAt(i);
  }
  sweep();
}

void RoutineRunner::sweep() {
  std::erase_if(routines_, [](Running& r) {
    if (!r.dead) return false;
    if (r.handle) r.handle.destroy();
    return true;
  });
}

void RoutineRunner::clear() {
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
}

}  // namespace platform
