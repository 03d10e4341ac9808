// A parked vehicle of the parking jam. A swipe that starts on it picks it; the swipe's direction along
// its own axis sends it forwards or backwards until something stops it or it meets the lot's border
// (the border then hands it to its pathfinding agent, which drives it out through the gate).
#pragma once

#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace platform {
class AudioSource;
class Camera;
class Collider;
}  // namespace platform

namespace parkingjam {

class PlayerControl : public platform::Component {
  ROADCREW_TYPE(PlayerControl)
 public:
  bool Horizontal = false;  // lies across the screen
  bool right = false;       // a horizontal vehicle's forward points right on screen
  bool up = false;          // a vertical vehicle's forward points up on screen
  float speed = 10;         // units per second
  bool Swipe = false;       // moving
  bool LerpStart = false;   // the current swipe began on this vehicle
  int dir = 0;              // +1 forwards, -1 backwards, 0 none
  platform::Ref<platform::AudioSource> audioSource;  // its engine sound, taken before the first frame

  static constexpr float kHitRayLength = 1;

  static void reflect(platform::TypeBuilder<PlayerControl>& t);
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void fixedUpdate() override;
  void onCollisionEnter(platform::Collider& other) override;
  void onTriggerEnter(platform::Collider& other) override;

  void On_SwipeStart(const platform::Swipe& gesture);
  void On_Swipe(const platform::Swipe& gesture);
  void On_SwipeEnd(const platform::Swipe& gesture);
  void CheckForHit();
  void Reset();
  void ResetPlayer();
  void AgainFollow();

  // `Horizontal`, `right` and `up` from how the vehicle lies as the camera sees it (world axes without
  // a camera): a vehicle placed at a slot takes the slot's rotation, whatever its template said.
  void takeFlagsFromPose(const platform::Camera* camera);

 private:
  void stopMoving();
  void stopEngineSound();
  void bumped(const char* logLine);
};

// The vehicle a collider belongs to: its object, or its body's, tagged "Player"; null for anything else.
platform::SceneObject* vehicleOf(platform::Collider& collider);

}  // namespace parkingjam
