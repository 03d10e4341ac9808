/*
 * Animates site scenery: RowStepper walks a list of objects with a timed routine, while
 * WaterMovement and animatearrow slide texture offsets in their updates. The offsets are computed
 * from total running time rather than added up, so their speed does not depend on the frame rate.
 * Unset references are skipped.
 */
#include "machines/cranes/bridge_site_props.h"

#include "platform/physics/rigidbody.h"
#include "platform/ui/render.h"

namespace cranes {

void RowStepper::onEnable() { startRoutine(ActivateObjects()); }

platform::Routine RowStepper::ActivateObjects() {
  for (;;) {
    const int count = static_cast<int>(gameObjectsToActivate.size());
    if (count > 0 && currentIndex >= 0 && currentIndex < count) {
      const bool show = showsCurrent();
      if (auto& current = gameObjectsToActivate[static_cast<size_t>(currentIndex)]) current->setActive(show);
      // The index wraps, so with 3 objects index 0 is paired with object 2, and index 2 with
      // object 1.
      const int before = currentIndex == 0 ? count - 1 : currentIndex - 1;
      if (auto& previous = gameObjectsToActivate[static_cast<size_t>(before)]) previous->setActive(!show);
      if (++currentIndex >= count) currentIndex = 0;
    }
    // Also reached with an empty list or an index out of range, so the endless loop yields on each
    // pass.
    co_await platform::wait(activationInterval);
  }
}

void WaterMovement::reflect(platform::TypeBuilder<WaterMovement>& t) {
  t.field("IsMoving", &WaterMovement::IsMoving)
      .field("SpeedX", &WaterMovement::SpeedX)
      .field("SpeedMat2", &WaterMovement::SpeedMat2)
      .field("WaterMat", &WaterMovement::WaterMat)
      .field("WaterMat2", &WaterMovement::WaterMat2);
}

void WaterMovement::start() {
  // The object's own renderer is a fallback, looked up once and only when no material was
  // assigned.
  if (!WaterMat) ownRenderer_ = object().getComponent<platform::MeshRenderer>();
}

void WaterMovement::update() {
  if (!IsMoving) return;
  const float time = static_cast<float>(engine().time().time);
  if (WaterMat) WaterMat->setTextureOffset({time * SpeedX, 0});
  else if (ownRenderer_) ownRenderer_->setTextureOffset({time * SpeedX, 0});
  if (WaterMat2) WaterMat2->setTextureOffset({time * SpeedMat2, 0});
}

void animatearrow::reflect(platform::TypeBuilder<animatearrow>& t) {
  t.field("scrollSpeed", &animatearrow::scrollSpeed)
      .field("srocllspeedy", &animatearrow::srocllspeedy)
      .field("rend", &animatearrow::rend)
      .field("rg", &animatearrow::rg)
      .field("offsety", &animatearrow::offsety);
}

void animatearrow::start() { rend = object().getComponent<platform::MeshRenderer>(); }

void animatearrow::update() {
  const float time = static_cast<float>(engine().time().time);
  // At a speed of 1 or less offsety keeps its last value, so the vertical scroll stops while the
  // horizontal one goes on.
  if (rg && glm::length(rg->velocity()) > 1) offsety = time * srocllspeedy;
  if (rend) rend->setTextureOffset({time * scrollSpeed, offsety});
}

}  // namespace cranes
