// A list of points to walk: its direct children, in order.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace world {

class Waypoint : public platform::Component {
  ROADCREW_TYPE(Waypoint)
 public:
  std::vector<platform::Ref<platform::SceneObject>> points;
  int pCount = 0;

  static void reflect(platform::TypeBuilder<Waypoint>& t) { t.field("pCount", &Waypoint::pCount); }
  void start() override;
};

}  // namespace world
