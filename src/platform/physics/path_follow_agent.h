// A path-following agent: drives its object along a path of points, from the first one, each time it
// is enabled; it stops at the last point. A template instanced at run time cannot reference the scene,
// so it may name the path's root object instead (looked up when the agent is enabled).
#pragma once

#include <string>
#include <vector>

#include "platform/physics/mover.h"

namespace platform {

class PathFollowAgent : public Mover {
  ROADCREW_TYPE(PathFollowAgent)

 public:
  // The children of this object, in order, come first in the path.
  void setPathRoot(SceneObject* root) { pathRoot_ = root; }
  void setPoints(std::vector<Vec3> points) { points_ = std::move(points); }
  size_t currentIndex() const { return progress_.index; }
  bool arrived() const { return progress_.arrived; }

  float speed() const { return speed_; }
  void setSpeed(float speed) { speed_ = speed; }

  void onEnable() override;

  static void reflect(TypeBuilder<PathFollowAgent>& t);

 protected:
  void move(float dt) override;

 private:
  Ref<SceneObject> pathRoot_;
  std::string pathName_;  // a root name or a path from a root, used when pathRoot is not set
  std::vector<Ref<SceneObject>> waypoints_;
  std::vector<Vec3> points_;
  float speed_ = 5;
  float turnSpeed_ = 360;  // degrees per second; 0 turns at once
  bool faceDirection_ = true;
  RouteProgress progress_;
};

}  // namespace platform
