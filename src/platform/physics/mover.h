// Movers: components that move their own transform inside the physics step, with the step time, after
// the fixedUpdate pass and before the simulation. So they freeze with time scale 0 and physics sees
// where they went in the same step. Movers run in creation order.
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/object.h"
#include "platform/math/math.h"

namespace platform {

class PhysicsModule;
namespace physics_detail {
class World;
}

class Mover : public Component {
  ROADCREW_TYPE(Mover)

 public:
  void onEnable() override;
  void onDisable() override;

 protected:
  virtual void move(float dt) = 0;

  // Turns the yaw towards a direction in the ground plane by at most maxDegrees (0 or less: at once);
  // a direction without a ground part leaves the rotation as it is.
  void turnTowards(Vec3 direction, float maxDegrees);

 private:
  friend class physics_detail::World;
  PhysicsModule* module_ = nullptr;
  bool registered_ = false;
};

// A route of points: the children of `root` in order, then `objects`, then `points` (world positions).
// Objects are read where they are now, so a route may move; a destroyed one is passed over.
struct RouteView {
  const SceneObject* root;
  const std::vector<Ref<SceneObject>>& objects;
  const std::vector<Vec3>& points;

  size_t size() const;
  // Null for a destroyed object.
  std::optional<Vec3> at(size_t i) const;
};

struct RouteProgress {
  size_t index = 0;      // the point aimed at
  bool arrived = false;  // the last point was reached on a route that does not loop
};

// Moves `position` along the route by `distance`, going on past each point it reaches.
void followRoute(const RouteView& route, bool loop, float distance, Vec3& position, RouteProgress& progress);

}  // namespace platform
