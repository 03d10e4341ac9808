// The routines the engine runs, and when each resumes: a routine stops for good when its owner is
// destroyed or its object stops being active in hierarchy; disabling only the owner leaves it running.
#pragma once

#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/routine.h"

namespace platform {

class Component;
struct Time;

class RoutineRunner {
 public:
  RoutineRunner() = default;
  ~RoutineRunner() { clear(); }
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs the body at once up to its first co_await.
  RoutineId start(Component& owner, Routine::Handle handle);
  void stop(Component& owner, RoutineId id);
  void stopAll(Component& owner);
  // The routine pass: every routine whose wait is over resumes.
  void runDue(const Time& time);
  // Frees the routines that have finished or were stopped.
  void sweep();
  // Frees every routine, running or not.
  void clear();

 private:
  struct Running {
    RoutineId id;
    Ref<Component> owner;
    Routine::Handle handle;
    bool dead = false;
  };
  void resumeAt(size_t index);

  std::vector<Running> routines_;
  RoutineId nextId_ = 1;
};

}  // namespace platform
