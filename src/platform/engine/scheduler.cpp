/*
 * Keeps named calls in one unsorted list and picks the next due one by a full scan. After each
 * call the scan starts over, so calls that a method adds or cancels are taken into account at
 * once. Calls whose component is gone are dropped without running.
 */
#include "platform/engine/scheduler.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/time.h"

namespace platform {

void Scheduler::add(Component& target, const MethodInfo& method, std::string name, double due, uint64_t frame) {
  calls_.push_back({Ref<Component>(&target), &method, std::move(name), due, nextSeq_++, frame});
}

void Scheduler::cancel(const Component& target, std::string_view name) {
  std::erase_if(calls_, [&](const Call& s) { return s.target.get() == &target && (name.empty() || s.name == name); });
}

bool Scheduler::has(const Component& target, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& s) {
    return s.target.get() == &target && (name.empty() || s.name == name);
  });
}

void Scheduler::runDue(double time, uint64_t frame) {
  for (;;) {
    // Earliest due first, ties in scheduling order. A call made in this frame waits for the next.
    int best = -1;
    for (size_t i = 0; i < calls_.size(); ++i) {
      const Call& s = calls_[i];
      if (s.frame >= frame || time + kTimeTolerance < s.due) continue;
      // With calls due at 2.0 and 1.5 and time 2.1, the one at 1.5 runs first.
      if (best < 0 || s.due < calls_[best].due || (s.due == calls_[best].due && s.seq < calls_[best].seq))
        best = static_cast<int>(i);
    }
    if (best < 0) break;
    Call call = std::move(calls_[best]);
    // Erased before it runs, since the method may change calls_ and make best stale.
    calls_.erase(calls_.begin() + best);
    Component* c = call.target.get();
    if (!c || c->isDestroying()) continue;
    call.method->call(*c, Arg{});
  }
  std::erase_if(calls_, [](const Call& s) {
    const Component* c = s.target.get();
    return !c || c->isDestroying();
  });
}

}  // namespace platform
