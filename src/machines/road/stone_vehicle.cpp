/*
 * Advances the load each frame until lerpValue reaches 1, then ends loading; completion plays the
 * wipe, runs the responses and last raises the event that returns driving.
 */
#include "machines/road/stone_vehicle.h"

#include "core/ui_fadeing.h"
#include "machines/road/task_feedback.h"

namespace road {

void StoneVehicle::reflect(platform::TypeBuilder<StoneVehicle>& t) {
  t.field("filler", &StoneVehicle::filler).required()
      .field("fillerScaleVector", &StoneVehicle::fillerScaleVector)
      .field("particleEffect", &StoneVehicle::particleEffect).required()
      .field("fillingCompletion", &StoneVehicle::fillingCompletion)
      .field("uifading", &StoneVehicle::uifading)
      .field("dumperLoadcontrolls", &StoneVehicle::dumperLoadcontrolls)
      .field("CarControll", &StoneVehicle::CarControll);
  reflectLoadingState(t);
}

void StoneVehicle::StartFilling() {
  if (lerpValue < 1) {
    // The step follows frame time: a 0.02 s frame has a blend factor of 0.02 * 0.24 = 0.0048.
    advanceLoad();
  } else {
    finishLoad();
  }
  // The stones stay invisible until the first frame of loading.
  if (oneCheck) {
    EnableMeshRender();
    // Cleared so that the mesh is revealed once, not on every loading frame.
    oneCheck = false;
  }
}

void StoneVehicle::OnFillingCompleted() {
  playWipe(uifading.get(), "loading");
  fillingCompletion.invoke();
  if (CarControll) CarControll->OnRaise();
}

}  // namespace road
