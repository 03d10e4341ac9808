/*
 * Turns swipes into the driving of one vehicle. The start of a swipe casts a ray to see whether it
 * landed on this vehicle, its movement sets the direction, and its end sets Swipe, which lets
 * fixedUpdate move the vehicle step by step. Before each step CheckForHit looks ahead and may stop
 * the vehicle or make it wait; collision and trigger contacts with other vehicles stop it too.
 * LerpStart, dir and Swipe are the state shared by all of this, and sounds and pop-ups go through
 * the game handler's Instance when there is one.
 */
#include "parkingjam/player_control.h"

#include <cmath>

#include "parkingjam/tq_parking_jam_game_handler.h"
#include "platform/engine/app.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_module.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/audio.h"
#include "platform/ui/camera.h"

namespace parkingjam {

using platform::SwipeDirection;

namespace {

constexpr const char* kPlayerTag = "Player";
constexpr const char* kObstacleTag = "Obstacle";
constexpr float kAgainFollowDelay = 1;
constexpr float kEmojiSeconds = 1;

}  // namespace

platform::SceneObject* vehicleOf(platform::Collider& collider) {
  if (collider.object().compareTag(kPlayerTag)) return &collider.object();
  // The collider may sit on a child object without the tag, so the object that holds the rigidbody
  // is tried second.
  if (platform::Rigidbody* body = collider.attachedRigidbody(); body && body->object().compareTag(kPlayerTag))
    return &body->object();
  return nullptr;
}

void PlayerControl::reflect(platform::TypeBuilder<PlayerControl>& t) {
  using P = PlayerControl;
  // AgainFollow is started by name through invoke, so the string here and the one in ResetPlayer
  // must match.
  t.field("Horizontal", &P::Horizontal)
      .field("right", &P::right)
      .field("up", &P::up)
      .field("speed", &P::speed)
      .field("Swipe", &P::Swipe)
      .field("LerpStart", &P::LerpStart)
      .field("dir", &P::dir)
      .method("CheckForHit", &P::CheckForHit)
      .method("Reset", &P::Reset)
      .method("ResetPlayer", &P::ResetPlayer)
      .method("AgainFollow", &P::AgainFollow);
}

void PlayerControl::onEnable() {
  // A vehicle that is enabled again waits for a new swipe instead of carrying on with an old move.
  Swipe = false;
  LerpStart = false;
  auto& input = engine().module<platform::InputModule>();
  // The handlers capture this, and the last argument marks them as belonging to this vehicle, so
  // that onDisable can remove all three with one call.
  input.subscribe(platform::SwipePhase::Start, [this](const platform::Swipe& s) { On_SwipeStart(s); }, this);
  input.subscribe(platform::SwipePhase::Move, [this](const platform::Swipe& s) { On_Swipe(s); }, this);
  input.subscribe(platform::SwipePhase::End, [this](const platform::Swipe& s) { On_SwipeEnd(s); }, this);
}

void PlayerControl::onDisable() { engine().module<platform::InputModule>().unsubscribeAll(this); }

void PlayerControl::start() {
  dir = 0;
  audioSource = object().getComponent<platform::AudioSource>();
}

// ---------------------------------------------------------------------------------------------------------
// the gesture
// ---------------------------------------------------------------------------------------------------------

void PlayerControl::On_SwipeStart(const platform::Swipe& gesture) {
  const platform::Camera* camera = platform::Camera::main();
  // Without a camera there is no ray to cast, so the vehicle is not picked.
  if (!camera) return;
  const platform::Ray ray = camera->screenPointToRay(gesture.position);
  const auto hit = engine().module<platform::PhysicsModule>().raycast(ray.origin, ray.direction);
  if (!hit) return;
  // The ray may meet the vehicle's own collider or one on a child, which is recognised through its
  // rigidbody.
  const bool onThis = hit->object == &object() || (hit->rigidbody && &hit->rigidbody->object() == &object());
  if (onThis) LerpStart = true;
}

void PlayerControl::On_Swipe(const platform::Swipe& gesture) {
  const SwipeDirection d = gesture.direction;
  // Only swipes along the vehicle's own axis count; the others leave dir as it was. With right
  // false the forward points left on screen, so a swipe to the right gives -1 and the vehicle
  // backs up towards the right.
  if (Horizontal) {
    if (d == SwipeDirection::Right) dir = right ? 1 : -1;
    else if (d == SwipeDirection::Left) dir = right ? -1 : 1;
    return;
  }
  if (d == SwipeDirection::Up) {
    platform::logInfo("UP");
    dir = up ? 1 : -1;
  } else if (d == SwipeDirection::Down) {
    platform::logInfo("DOWN");
    dir = up ? -1 : 1;
  }
}

void PlayerControl::On_SwipeEnd(const platform::Swipe&) {
  // Both are needed: the swipe began on this vehicle and it ran along its axis. On_Swipe sets dir
  // without asking where the swipe began, so for a vehicle that was not picked the lines below
  // clear it again.
  if (LerpStart && dir != 0) {
    Swipe = true;
    if (audioSource) audioSource->play();
    return;
  }
  LerpStart = false;
  dir = 0;
  stopEngineSound();
}

// ---------------------------------------------------------------------------------------------------------
// moving and meeting things
// ---------------------------------------------------------------------------------------------------------

void PlayerControl::fixedUpdate() {
  if (!Swipe) return;
  CheckForHit();
  // A vehicle that stopped or gave way in the check stays where it is this step.
  if (!Swipe) return;
  const float step = engine().time().deltaTime;
  // Backwards is the same forward vector with dir at -1: at speed 10, a step of 0.02 seconds moves
  // the vehicle 0.2 units back.
  transform().setPosition(transform().position() + transform().forward() * (step * speed * static_cast<float>(dir)));
}

void PlayerControl::CheckForHit() {
  // The ray points the way the vehicle travels, so one that is reversing looks behind itself.
  const platform::Vec3 along = dir == 1 ? transform().forward() : -transform().forward();
  const auto hit = engine().module<platform::PhysicsModule>().raycast(transform().position(), along, kHitRayLength);
  if (!hit) return;
  TQ_ParkingJamGameHandler* handler = TQ_ParkingJamGameHandler::Instance.get();
  if (hit->object->compareTag(kObstacleTag)) {
    platform::logInfo("Obstacle Ma Lag Gai");
    stopMoving();
    stopEngineSound();
    // This clip plays on the vehicle's own source, the one that carried the engine sound, so that
    // sound is stopped first.
    if (audioSource && handler) audioSource->playOneShot(handler->ColliderSound.get());
    engine().module<platform::AppModule>().vibrate();
    return;
  }
  platform::SceneObject* other = vehicleOf(*hit->collider);
  if (!other) return;
  // The emoji appears over the other vehicle whether this one stops or gives way. With no emojis
  // set, popUp gets null and shows nothing.
  if (handler) handler->popUp(handler->Emojis.empty() ? nullptr : handler->Emojis.front().get(), *other, kEmojiSeconds);
  const PlayerControl* parked = other->getComponent<PlayerControl>();
  // A vehicle whose control is enabled, or that has none, counts as standing in the way and ends
  // this move. Only a disabled control means it has been handed over for the drive out.
  if (!parked || parked->enabled()) {
    stopMoving();
    platform::logInfo("Player Ma Lag Gai");
    if (handler) handler->playOnce(handler->ColliderSound.get());
    stopEngineSound();
    return;
  }
  // It is already driving out: give way, then go on the same way.
  ResetPlayer();
  platform::logInfo("Player Ma zoor sa Lag Gai");
  // The engine sound is left running here, unlike in the cases above, because the move is only
  // interrupted.
  if (handler) handler->playOnce(handler->HornSound.get());
}

void PlayerControl::onCollisionEnter(platform::Collider& other) {
  if (vehicleOf(other)) bumped("Ma Lag Gai");
}

void PlayerControl::onTriggerEnter(platform::Collider& other) {
  if (vehicleOf(other)) bumped("Ma Udd Gai");
}

// Shared by collisions and triggers, which differ only in the log line. The vehicle stops even
// when there is no handler to play the clip.
void PlayerControl::bumped(const char* logLine) {
  platform::logInfo(logLine);
  if (TQ_ParkingJamGameHandler* handler = TQ_ParkingJamGameHandler::Instance.get())
    handler->playOnce(handler->ColliderSound.get());
  stopEngineSound();
  stopMoving();
}

void PlayerControl::Reset() { stopMoving(); }

// Unlike stopMoving, this keeps dir, so that AgainFollow can resume in the same direction one
// second later.
void PlayerControl::ResetPlayer() {
  Swipe = false;
  LerpStart = false;
  invoke("AgainFollow", kAgainFollowDelay);
}

void PlayerControl::AgainFollow() {
  // LerpStart is set along with Swipe because On_SwipeEnd clears dir for a vehicle without it,
  // which would leave this one moving by zero.
  Swipe = true;
  LerpStart = true;
}

// Clearing dir as well makes the next start depend on a new swipe along the vehicle's axis.
void PlayerControl::stopMoving() {
  Swipe = false;
  LerpStart = false;
  dir = 0;
}

void PlayerControl::stopEngineSound() {
  if (audioSource) audioSource->stop();
}

void PlayerControl::takeFlagsFromPose(const platform::Camera* camera) {
  platform::Vec3 screenRight = platform::math::kRight, screenUp = platform::math::kForward;
  if (camera) {
    // Looking down at the lot, the camera's up leans towards the far side: that is up on screen.
    const platform::Vec3 r = camera->transform().right(), u = camera->transform().up();
    // A camera axis that is almost vertical has no usable direction on the ground; the world axes
    // set above then stay in force for both.
    if (std::hypot(r.x, r.z) > 1e-3f && std::hypot(u.x, u.z) > 1e-3f) {
      screenRight = {r.x, 0, r.z};
      screenUp = {u.x, 0, u.z};
    }
  }
  const platform::Vec3 f = transform().forward();
  // These are dot products on the ground plane. With screen right at (1, 0, 0), screen up at (0,
  // 0, 1) and a forward of (-1, 0, 0), across is -1 and along 0: the vehicle is Horizontal with
  // right false, and a swipe to the left sends it forwards.
  const float across = f.x * screenRight.x + f.z * screenRight.z;
  const float along = f.x * screenUp.x + f.z * screenUp.z;
  // A tie counts as vertical. The flag of the axis not chosen is forced to false below, so right
  // and up are never both true.
  Horizontal = std::fabs(across) > std::fabs(along);
  right = Horizontal && across > 0;
  up = !Horizontal && along > 0;
}

}  // namespace parkingjam
