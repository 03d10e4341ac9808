// A ring of a vehicle's route: a trigger tagged "checkpoint", a child of the route's parent in route order.
#pragma once

#include "platform/engine/engine.h"

namespace core {

class CheckPoint : public platform::Component {
  ROADCREW_TYPE(CheckPoint)
 public:
  int CheckPointNo = 0;  // 0-based place in the route, numbered by the vehicle's handler at its start

  static void reflect(platform::TypeBuilder<CheckPoint>& t);
};

}  // namespace core
