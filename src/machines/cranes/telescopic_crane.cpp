/*
 * Round-change helpers for the telescopic cranes: one loads the targets for pipe k from the
 * per-round lists, the others clear completion flags in groups of three.
 */
#include "machines/cranes/telescopic_crane.h"

namespace cranes {

void TelescopicCrane::copyPipeTargets(size_t k) {
  // When source gives null, that target keeps its old value and the others still update.
  if (const Vec3* v = source(RotationToPicPipe, k)) RotationToPicFirstPipe = *v;
  if (const Vec3* v = source(RotationToDropPipe, k)) CraneRorationToDropPipePosition = *v;
  if (const Vec3* v = source(HockDownToDropPipePosition, k)) HockDownDropPipePosition = *v;
  if (const Vec3* v = source(RopeScaleDropPipeValue, k)) RopeScaleDownDropPipe = *v;
}

void TelescopicCrane::clearRopeWithHockFlags() {
  RopwWithHockToOrignalRotationComplete = RopwWithHockToFirstRotationComplete = RopwWithHockTo2ndRotationComplete =
      false;
}

void TelescopicCrane::clearRollerFlags() {
  RollerToOrignalPositionComlete = RollerToFirstRodePositionComlete = RollerTo2ndRodePositionOneComlete = false;
}

}  // namespace cranes
