/*
 * Moves the object straight towards the current waypoint on each fixed step, then turns it to face
 * that point. Arrival is checked before the move, so a newly picked point is already the goal of
 * the same step. With neither sequence nor random set, it goes to currentPoint and stays there.
 */
#include "world/movement.h"

#include "platform/math/math.h"
#include "world/waypoint.h"

namespace world {

void Movement::reflect(platform::TypeBuilder<Movement>& t) {
  using M = Movement;
  t.field("speed", &M::speed)
      .field("wayPoint", &M::wayPoint)
      .field("sequence", &M::sequence)
      .field("random", &M::random)
      .field("changePointDistance", &M::changePointDistance)
      .field("smoothRotationSpeed", &M::smoothRotationSpeed)
      .field("currentPoint", &M::currentPoint)
      .field("distanceWaypoint", &M::distanceWaypoint)
      .field("randomPointIndex", &M::randomPointIndex);
}

void Movement::fixedUpdate() {
  Waypoint* way = wayPoint.get();
  if (!way || way->points.empty()) return;
  const int count = static_cast<int>(way->points.size());
  // The index can be set from scene data, so it is brought into range before it is used on the
  // list.
  if (currentPoint < 0 || currentPoint >= count) currentPoint = 0;
  auto target = [&]() -> platform::SceneObject* { return way->points[currentPoint].get(); };
  platform::Transform& self = transform();
  if ((sequence || random) && target()) {
    distanceWaypoint = glm::distance(self.position(), target()->transform().position());
    if (distanceWaypoint <= changePointDistance) {
      if (sequence) {
        // Wraps round: with 4 points, 3 is followed by 0. When both switches are on, sequence
        // wins.
        currentPoint = (currentPoint + 1) % count;
      } else {
        // The pick can be the current point again.
        randomPointIndex = engine().random().range(0, count);
        currentPoint = randomPointIndex;
      }
    }
  }
  platform::SceneObject* point = target();
  if (!point) return;
  const platform::Vec3 goal = point->transform().position();
  self.setPosition(platform::math::moveTowards(self.position(), goal, speed * engine().time().deltaTime));
  const platform::Vec3 toward = goal - self.position();
  // At the goal there is no direction left to face, so the last rotation is kept.
  if (glm::length(toward) > 1e-5f) {
    const platform::Quat look = platform::math::lookRotation(toward, self.rotation());
    self.setRotation(platform::math::rotateTowards(self.rotation(), look,
                                                   static_cast<float>(engine().time().time) * smoothRotationSpeed));
  }
}

}  // namespace world
