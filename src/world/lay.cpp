/*
 * Rebuilds its table from zeros at start and hands it to the camera on its own object.
 */
#include "world/lay.h"

namespace world {

void lay::start() {
  cam = object().getComponent<platform::Camera>();
  layermask = {};
  layermask[8] = 60;
  layermask[9] = 180;
  layermask[10] = 50;
  layermask[11] = 50;
  giveCullDistances(object(), layermask);
}

}  // namespace world
