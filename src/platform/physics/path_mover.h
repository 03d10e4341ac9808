// A path mover: follows its waypoints at a speed, looping or stopping at the last one; traffic uses it
// and a stop zone pauses and resumes it.
#pragma once

#include <vector>

#include "platform/physics/mover.h"

namespace platform {

class PathMover : public Mover {
  ROADCREW_TYPE(PathMover)

 public:
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }
  // The waypoint aimed at (children of waypointRoot, then waypoints, then points).
  size_t currentIndex() const { return progress_.index; }
  // Reached the last waypoint without looping.
  bool arrived() const { return progress_.arrived; }

  float speed() const { return speed_; }
  void setSpeed(float speed) { speed_ = speed; }
  void setLoop(bool loop) { loop_ = loop; }
  // The children of this object, in order, come first among the waypoints.
  void setWaypointRoot(SceneObject* root) { waypointRoot_ = root; }
  void setPoints(std::vector<Vec3> points) { points_ = std::move(points); }

  static void reflect(TypeBuilder<PathMover>& t);

 protected:
  void move(float dt) override;

 private:
  Ref<SceneObject> waypointRoot_;
  std::vector<Ref<SceneObject>> waypoints_;
  std::vector<Vec3> points_;
  float speed_ = 5;
  bool loop_ = true;
  bool faceDirection_ = true;
  float turnSpeed_ = 360;  // degrees per second; 0 turns at once
  bool paused_ = false;
  RouteProgress progress_;
};

}  // namespace platform
