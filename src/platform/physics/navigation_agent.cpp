/*
 * Walks straight at a stored destination, one stride per physics step, until the gap is down to
 * the stopping distance. Distances are taken in all three axes, so the agent also climbs or sinks
 * to its goal.
 */
#include "platform/physics/navigation_agent.h"

#include "platform/engine/engine.h"

namespace platform {

void NavigationAgent::setDestination(Vec3 destination) {
  destination_ = destination;
  hasDestination_ = true;
}

float NavigationAgent::remainingDistance() const {
  return hasDestination_ ? glm::length(destination_ - transform().position()) : 0.0f;
}

bool NavigationAgent::arrived() const {
  // The small slack covers rounding in move, which can leave the agent a hair outside the stopping
  // distance.
  return hasDestination_ && remainingDistance() <= stoppingDistance_ + 1e-4f;
}

void NavigationAgent::move(float dt) {
  if (!hasDestination_ || stopped_) return;
  const Vec3 from = transform().position();
  const Vec3 way = destination_ - from;
  const float left = glm::length(way) - stoppingDistance_;
  if (left <= 0) return;
  // The cap keeps the last stride from overshooting: at speed 3.5 and dt 0.02 a stride is 0.07,
  // but with 0.05 left it is 0.05.
  const float stride = std::min(speed_ * dt, left);
  transform().setPosition(from + way * (stride / glm::length(way)));
  if (updateRotation_) turnTowards(way, angularSpeed_ * dt);
}

void NavigationAgent::reflect(TypeBuilder<NavigationAgent>& t) {
  t.base<Mover>()
      .field("speed", &NavigationAgent::speed_)
      .field("angularSpeed", &NavigationAgent::angularSpeed_)
      .field("stoppingDistance", &NavigationAgent::stoppingDistance_)
      .field("updateRotation", &NavigationAgent::updateRotation_)
      .method("stop", &NavigationAgent::stop)
      .method("resume", &NavigationAgent::resume)
      .method("resetPath", &NavigationAgent::resetPath);
}

}  // namespace platform
