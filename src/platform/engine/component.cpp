/*
 * Hands a component's requests to its engine's scheduler and routine runner, turning away new
 * calls and routines once destruction has been requested.
 */
#include "platform/engine/component.h"

#include <algorithm>

#include "platform/engine/object.h"

namespace platform {

Component::~Component() = default;

void Component::setEnabled(bool enabled) { engine().setComponentEnabled(*this, enabled); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

void Component::invoke(std::string_view method, float delaySeconds) {
  if (destroying_) return;
  Engine& e = engine();
  const MethodInfo* m = type().findMethod(method);
  if (!m) {
    e.log_.error("Invoke: " + type().name + " has no operation '" + std::string(method) + "'");
    return;
  }
  // Due on the scaled clock, with a negative delay counted as none: at time 10, a delay of 1.5
  // gives 11.5 and -2 gives 10.
  e.scheduler_.add(*this, *m, std::string(method), e.time_.time + std::max(0.0f, delaySeconds), e.time_.frameCount);
}
void Component::cancelInvoke() { engine().scheduler_.cancel(*this, {}); }
void Component::cancelInvoke(std::string_view method) {
  // An empty name would make the same scheduler request as the overload above, so it is ignored.
  if (!method.empty()) engine().scheduler_.cancel(*this, method);
}
bool Component::isInvoking(std::string_view method) const { return engine().scheduler_.has(*this, method); }

RoutineId Component::startRoutine(Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return 0;
  if (destroying_ || !object().activeInHierarchy()) {
    engine().log_.warning("A routine can't start on " + object().name() + ": the object is inactive");
    // release() took the handle out of the Routine, so a refused start must destroy it here or the
    // coroutine frame leaks.
    h.destroy();
    return 0;
  }
  return engine().routines_.start(*this, h);
}
void Component::stopRoutine(RoutineId id) { engine().routines_.stop(*this, id); }
void Component::stopAllRoutines() { engine().routines_.stopAll(*this); }

}  // namespace platform
