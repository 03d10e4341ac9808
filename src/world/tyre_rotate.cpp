/*
 * Turns each tyre that is set by the same angle: speed 100 over a 0.02 s frame gives 2 degrees.
 */
#include "world/tyre_rotate.h"

namespace world {

void TyreRotate::update() {
  const float degrees = engine().time().deltaTime * speed;
  const platform::Vec3 turn = X ? platform::Vec3{degrees, 0, 0} : platform::Vec3{0, 0, degrees};
  for (const auto& tyre : Tyres)
    if (tyre) tyre->transform().rotate(turn);
}

}  // namespace world
