// Moves the vehicle camera on its object to a set distance and height a while after it is enabled, once
// the machine's intro has settled.
#pragma once

#include "platform/engine/engine.h"

namespace world {

class SetCamera12 : public platform::Component {
  ROADCREW_TYPE(SetCamera12)
 public:
  float setAfter = 3;  // seconds
  float CamDistance = 0;
  float CamHight = 0;

  static void reflect(platform::TypeBuilder<SetCamera12>& t);
  void onEnable() override { invoke("SetCameratractor", setAfter); }
  void SetCameratractor();
};

}  // namespace world
