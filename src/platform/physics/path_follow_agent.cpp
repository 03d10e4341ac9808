/*
 * Runs an object once along a route through followRoute, starting over from the first point at
 * each enable. onEnable registers the mover, clears the progress and resolves the root by name;
 * move then advances a copy of the position and writes it back only if it changed.
 */
#include "platform/physics/path_follow_agent.h"

#include "platform/engine/engine.h"

namespace platform {

void PathFollowAgent::onEnable() {
  Mover::onEnable();
  progress_ = {};
  // A root already set wins over the name. One found below is stored in the same field.
  if (pathRoot_ || pathName_.empty()) return;
  if (SceneObject* root = engine().findObject(pathName_)) {
    pathRoot_ = root;
  } else {
    engine().log().warning("PathFollowAgent on " + object().name() + ": no active object '" + pathName_ +
                           "' to take the path from");
  }
}

void PathFollowAgent::move(float dt) {
  if (progress_.arrived) return;
  const Vec3 from = transform().position();
  Vec3 to = from;
  followRoute({pathRoot_.get(), waypoints_, points_}, false, speed_ * dt, to, progress_);
  // With no movement there is no direction to face, and the transform is left unwritten.
  if (to == from) return;
  transform().setPosition(to);
  if (faceDirection_) turnTowards(to - from, turnSpeed_ * dt);
}

void PathFollowAgent::reflect(TypeBuilder<PathFollowAgent>& t) {
  t.base<Mover>()
      .field("pathRoot", &PathFollowAgent::pathRoot_)
      .field("pathName", &PathFollowAgent::pathName_)
      .field("waypoints", &PathFollowAgent::waypoints_)
      .field("points", &PathFollowAgent::points_)
      .field("speed", &PathFollowAgent::speed_)
      .field("turnSpeed", &PathFollowAgent::turnSpeed_)
      .field("faceDirection", &PathFollowAgent::faceDirection_);
}

}  // namespace platform
