// A drivable slope and the flat deck at its top (a trailer's loading ramp and bed, a ship's gangway and
// deck). The physics is flat: a vehicle's height is its transform's, and this is what lifts it. Every
// physics step each running vehicle whose centre is over the ramp stands at the ramp's height there,
// pitched along the slope; one that leaves it goes back down to the height of the ramp's foot.
//
// In the ramp's own frame the foot is at z = 0 and the object's own height; the slope rises `rise` over
// `slopeLength`, then the deck runs flat for `deckLength`; both are `width` wide, centred on x = 0. The
// ramp moves with its object, so one on a trailer follows the trailer.
//
// Vehicles with their engine off are left where they are: a machine parked on a deck and carried
// keeps its place. `onVehicleOn` runs each time a vehicle comes onto the ramp (a camera that shows the
// climb, say).
#pragma once

#include <vector>

#include "platform/engine/object.h"
#include "platform/reflect/response_list.h"

namespace platform {

class VehicleController;

class Ramp : public Component {
  ROADCREW_TYPE(Ramp)

 public:
  float width = 3;
  float slopeLength = 6;
  float deckLength = 10;
  float rise = 1.2f;
  ResponseList onVehicleOn;

  // The height above the foot at a point of the ramp's frame, or a negative value off the ramp.
  float heightAt(Vec3 local) const;

  void fixedUpdate() override;

  static void reflect(TypeBuilder<Ramp>& t);

 private:
  void lift(VehicleController& vehicle, float height, float slopeAlongVehicle) const;

  std::vector<Ref<VehicleController>> onRamp_;  // over the ramp at the last step
};

}  // namespace platform
