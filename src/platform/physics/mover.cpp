/*
 * Ties a mover's enabled span to its registration in the physics world, and holds the two helpers
 * that moving components share: a capped yaw turn and a walk along a route. followRoute asks
 * RouteView for one point at a time and keeps its place in the caller's RouteProgress, so a caller
 * hands back the same progress every step and writes the resulting position to its transform
 * itself.
 */
#include "platform/physics/mover.h"

#include "platform/engine/engine.h"
#include "platform/physics/physics_world.h"

namespace platform {

void Mover::onEnable() {
  module_ = &engine().module<PhysicsModule>();
  module_->world().addMover(*this);
}

void Mover::onDisable() {
  if (module_) module_->world().removeMover(*this);
}

void Mover::turnTowards(Vec3 direction, float maxDegrees) {
  const Vec3 flat{direction.x, 0, direction.z};
  if (glm::length(flat) < 1e-6f) return;
  const Quat target = math::lookRotation(flat);
  transform().setRotation(maxDegrees > 0 ? math::rotateTowards(transform().rotation(), target, maxDegrees)
                                         : target);
}

size_t RouteView::size() const {
  return (root ? root->transform().childCount() : 0) + objects.size() + points.size();
}

std::optional<Vec3> RouteView::at(size_t i) const {
  const size_t children = root ? root->transform().childCount() : 0;
  if (i < children) return root->transform().child(i).position();
  // With 2 children and 3 objects, index 6 becomes 4 here and then reads points[1].
  i -= children;
  if (i < objects.size()) {
    if (const SceneObject* o = objects[i].get()) return o->transform().position();
    return std::nullopt;
  }
  return points[i - objects.size()];
}

void followRoute(const RouteView& route, bool loop, float distance, Vec3& position, RouteProgress& progress) {
  const size_t n = route.size();
  if (n == 0 || progress.arrived) return;
  // The route is read afresh each step and may have shrunk below the stored index.
  if (progress.index >= n) progress.index = loop ? 0 : n - 1;
  // Each pass reaches one point; a lap bounds the work when the points sit on top of each other.
  for (size_t pass = 0; pass <= n; ++pass) {
    if (const std::optional<Vec3> target = route.at(progress.index)) {
      const float gap = glm::length(*target - position);
      if (gap > distance) {
        position = math::moveTowards(position, *target, distance);
        return;
      }
      position = *target;
      // Distance 5 over gaps of 2 and 4 reaches the first point and ends 3 into the second leg. A
      // destroyed object costs no distance.
      distance -= gap;
    }
    if (progress.index + 1 < n) {
      ++progress.index;
    } else if (loop) {
      progress.index = 0;
    } else {
      progress.arrived = true;
      return;
    }
  }
}

}  // namespace platform
