// A zone in front of a traffic vehicle: the vehicle halts while the player's vehicle is inside it.
#pragma once

#include "platform/engine/engine.h"
#include "platform/physics/path_mover.h"

namespace world {

class StopStartTrafic : public platform::Component {
  ROADCREW_TYPE(StopStartTrafic)
 public:
  platform::Ref<platform::PathMover> Vehicle;  // unset: the path mover on this object or a parent

  static void reflect(platform::TypeBuilder<StopStartTrafic>& t) { t.field("Vehicle", &StopStartTrafic::Vehicle); }
  void start() override;
  void onTriggerEnter(platform::Collider& other) override;
  void onTriggerExit(platform::Collider& other) override;
};

}  // namespace world
