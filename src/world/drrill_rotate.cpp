/*
 * Turns both parts by the same angle in opposite directions: Speed 400 over a 0.02 s frame gives 8
 * and -8 degrees.
 */
#include "world/drrill_rotate.h"

namespace world {

void DrrillRotate::update() {
  if (!Drilling) return;
  const float degrees = engine().time().deltaTime * Speed;
  if (UperDrillPart) UperDrillPart->transform().rotate({0, degrees, 0});
  if (LowerPart) LowerPart->transform().rotate({0, -degrees, 0});
}

}  // namespace world
