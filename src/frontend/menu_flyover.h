// The camera behind the menus: it circles a point of the town slowly, looking down at it, so the front
// end shows the game's own world at work behind its buttons. On the camera's object.
#pragma once

#include "platform/engine/engine.h"
#include "platform/math/math.h"

namespace frontend {

class MenuFlyover : public platform::Component {
  ROADCREW_TYPE(MenuFlyover)
 public:
  platform::Vec3 center{0, 0, 0};  // the point circled, in world units
  float radius = 40;               // from the point, along the ground
  float height = 20;               // above the point
  float lookHeight = 2;            // the camera looks at the point raised by this much
  float degreesPerSecond = 3;      // the round's pace; negative turns the other way
  float startAngle = 0;            // degrees about the point, 0 due south (-z) of it

  static void reflect(platform::TypeBuilder<MenuFlyover>& t);
  void onEnable() override;
  void update() override;

  // Where the camera stands at this angle about the point.
  platform::Vec3 positionAt(float degrees) const;

 private:
  void place();
  float angle_ = 0;
};

}  // namespace frontend
