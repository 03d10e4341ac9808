#include "platform/engine/component.h"

#include "platform/engine/object.h"

namespace platform {

Component::~Component() = default;


void Component::setEnabled(bool enabled) { engine().setComponentEnabled(*this, enabled); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

void Component::invoke(std::string_view method, float delaySeconds) {
  if (destroying_) return;
  engine().invoke(*this, method, delaySeconds);
}
void Component::cancelInvoke() { engine().cancelInvoke(*this, {}); }
void Component::cancelInvoke(std::string_view method) {
  if (!method.empty()) engine().cancelInvoke(*this, method);
}
bool Component::isInvoking(std::string_view method) const { return engine().isInvoking(*this, method); }

RoutineId Component::startRoutine(Routine routine) { return engine().startRoutine(*this, std::move(routine)); }
void Component::stopRoutine(RoutineId id) { engine().stopRoutine(*this, id); }
void Component::stopAllRoutines() { engine().stopRoutines(*this); }

}  // namespace platform
