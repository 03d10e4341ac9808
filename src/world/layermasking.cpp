/*
 * Builds its table at start as lay does; on one camera, whichever of the two starts last sets all
 * distances.
 */
#include "world/layermasking.h"

namespace world {

void layermasking::start() {
  cam = object().getComponent<platform::Camera>();
  layermask = {};
  layermask[8] = 50;
  layermask[9] = 100;
  layermask[10] = 50;
  layermask[11] = 150;
  layermask[12] = 220;
  giveCullDistances(object(), layermask);
}

}  // namespace world
