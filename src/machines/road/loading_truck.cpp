/*
 * Drives the filling of a truck: update() turns a key press into a StartFilling call on each
 * frame, advanceLoad moves the bar and the load on by one frame, and finishLoad closes the job.
 * Two flags steer this: pressbtn keeps the filling going, and pressbtn2 permits it.
 */
#include "machines/road/loading_truck.h"

#include "core/ui_fadeing.h"
#include "machines/road/value_tweens.h"
#include "platform/input/input.h"
#include "platform/ui/render.h"

namespace road {

void LoadingTruck::onEnable() {
  if (dumperLoadcontrolls) dumperLoadcontrolls->OnRaise();
}

void LoadingTruck::start() {
  uifading = engine().findObjectOfType<core::UIFadeing>();
  disableanimforbtn = engine().findObjectOfType<disableanimfillingbtn>();
  oneCheck = true;
  pressbtn = false;
  pressbtn2 = true;
}

// One press is enough, since pressbtn then keeps this branch running after the key is let go. Once
// finishLoad has cleared pressbtn2, the early return ends the filling.
void LoadingTruck::update() {
  if (pressbtn || engine().module<platform::InputModule>().isHeld(kFillKey)) {
    if (!pressbtn2) return;
    StartFilling();
    oneCheckForParticals = true;
    pressbtn = true;
    // The button stops its pulse only once, however often it is told.
    if (disableanimforbtn) disableanimforbtn->stoptween();
  } else if (oneCheckForParticals) {
    oneCheckForParticals = false;
    invoke("offParticals", kIdleParticlesOff);
  }
}

void LoadingTruck::offParticals() {
  if (particleEffect) particleEffect->setActive(false);
}

void LoadingTruck::EnableMeshRender() {
  if (!filler) return;
  const platform::Transform& load = filler->transform();
  platform::MeshRenderer* mesh = nullptr;
  // The first child's renderer is preferred, and the filler's own serves when there is no child or
  // the child has none.
  if (load.childCount() > 0) mesh = load.child(0).object().getComponent<platform::MeshRenderer>();
  if (!mesh) mesh = filler->getComponent<platform::MeshRenderer>();
  if (mesh) mesh->setEnabled(true);
}

void LoadingTruck::advanceLoad() {
  const float frameTime = engine().time().deltaTime;
  advanceTimedFill(lerpValue, frameTime, movementTime, progressBar.get());
  if (particleEffect) particleEffect->setActive(true);
  if (filler) {
    platform::Transform& load = filler->transform();
    // Blends from the current scale, so each frame covers a share of what is left: a factor of 0.5
    // takes 0 towards 1 as 0.5, then 0.75.
    load.setLocalScale(platform::math::lerp(load.localScale(), fillerScaleVector, blendFactor(frameTime)));
  }
}

void LoadingTruck::finishLoad() {
  OnFillingCompleted();
  invoke("offParticals", kDoneParticlesOff);
  // With pressbtn set and pressbtn2 cleared, update() returns at once, so holding the key doesn't
  // start another filling.
  pressbtn = true;
  pressbtn2 = false;
}

}  // namespace road
