/*
 * Advances an object along its waypoints through followRoute, with looping and pausing. The
 * progress lives in the component and is not reset on enable, so a mover that is disabled and
 * enabled again carries on towards the same waypoint.
 */
#include "platform/physics/path_mover.h"

#include "platform/engine/engine.h"

namespace platform {

void PathMover::move(float dt) {
  // Returning before followRoute keeps the progress, so resume continues on the same leg.
  if (paused_) return;
  const Vec3 from = transform().position();
  Vec3 to = from;
  followRoute({waypointRoot_.get(), waypoints_, points_}, loop_, speed_ * dt, to, progress_);
  if (to == from) return;
  transform().setPosition(to);
  if (faceDirection_) turnTowards(to - from, turnSpeed_ * dt);
}

void PathMover::reflect(TypeBuilder<PathMover>& t) {
  t.base<Mover>()
      .field("waypointRoot", &PathMover::waypointRoot_)
      .field("waypoints", &PathMover::waypoints_)
      .field("points", &PathMover::points_)
      .field("speed", &PathMover::speed_)
      .field("loop", &PathMover::loop_)
      .field("faceDirection", &PathMover::faceDirection_)
      .field("turnSpeed", &PathMover::turnSpeed_)
      .field("paused", &PathMover::paused_)
      .method("pause", &PathMover::pause)
      .method("resume", &PathMover::resume);
}

}  // namespace platform
