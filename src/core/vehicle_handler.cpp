/*
 * Runs the route as delayed steps and trigger hits. start builds the ring list, then schedules the
 * first arrow target and, if wanted, the controls. From then on onTriggerEnter sorts each touched
 * zone by tag, and a ring goes through passCheckpoint to GetCheckPoint, which advances Index and
 * moves the marker that update turns the arrow to. The steps share Index, temp and Checkpoints, so
 * buildRoute has to run before ArrowSrartingPoint, which shows the first rings.
 */
#include "core/vehicle_handler.h"

#include <algorithm>
#include <string>

#include "core/check_point.h"
#include "core/game_hud_controller.h"
#include "core/progress_keys.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/kv_store.h"
#include "platform/ui/audio.h"
#include "platform/vehicle/vehicle_controller.h"

namespace core {

using platform::SceneObject;

namespace {

// Both delays count from start, so the arrow has its first target half a second before the
// controls are handed over.
constexpr float kArrowStartDelay = 2.0f;
constexpr float kControlsDelay = 2.5f;
constexpr float kParticleTime = 2.5f;
constexpr float kEncourageDelay = 0.3f;

// The HUD of the scene, or null with a line saying what goes without it.
GameHudController* hudOrSay(const char* without) {
  GameHudController* hud = GameHudController::instance.get();
  if (!hud) platform::logWarning(std::string("No GameHudController in the scene: ") + without);
  return hud;
}

}  // namespace

void VehicleHandler::reflect(platform::TypeBuilder<VehicleHandler>& t) {
  // pointTarget is marked required because update and ArrowSrartingPoint use it without a null
  // check. The method names below include the strings passed to invoke, so a rename has to change
  // both places.
  t.field("startPosition", &VehicleHandler::startPosition)
      .field("pointTarget", &VehicleHandler::pointTarget)
      .required()
      .field("destination", &VehicleHandler::destination)
      .field("rigidbody", &VehicleHandler::rigidbody)
      .field("UseCheckPoint", &VehicleHandler::UseCheckPoint)
      .field("CheckPointsParent", &VehicleHandler::CheckPointsParent)
      .field("Checkpoints", &VehicleHandler::Checkpoints)
      .field("PointingDirection", &VehicleHandler::PointingDirection)
      .field("CheckPointSound", &VehicleHandler::CheckPointSound)
      .field("AudioSource", &VehicleHandler::AudioSource)
      .field("Partical", &VehicleHandler::Partical)
      .field("EnableControls", &VehicleHandler::EnableControls)
      .field("inputControls", &VehicleHandler::inputControls)
      .field("Index", &VehicleHandler::Index)
      .field("temp", &VehicleHandler::temp)
      .method("GetCheckPoint", &VehicleHandler::GetCheckPoint)
      .method("SetArrowTarget", &VehicleHandler::SetArrowTarget)
      .method("ArrowSrartingPoint", &VehicleHandler::ArrowSrartingPoint)
      .method("ActivateControls", &VehicleHandler::ActivateControls)
      .method("offParticals", &VehicleHandler::offParticals)
      .method("CheckPiontEncouragePlay", &VehicleHandler::CheckPiontEncouragePlay);
}

void VehicleHandler::awake() {
  rigidbody = getComponent<platform::Rigidbody>();
  if (!rigidbody)
    platform::logWarning("VehicleHandler on '" + object().name() +
                         "' has no Rigidbody: there is no body to free or freeze");
}

void VehicleHandler::onEnable() {
  // Frees a body that a parking zone had frozen.
  if (rigidbody) rigidbody->setKinematic(false);
  Index = 0;
}

void VehicleHandler::start() {
  // buildRoute uses temp as its write index and leaves it as the ring count, so it must begin at 0
  // whatever value this reflected field held.
  temp = 0;
  if (CheckPointSound) {
    AudioSource = object().addComponent<platform::AudioSource>();
    AudioSource->setClip(CheckPointSound.get());
  }
  // Gives ReturnToRoute a pose even without a startPosition; placeAtStart replaces it when there
  // is one.
  routePosition_ = transform().position();
  routeRotation_ = transform().rotation();
  if (startPosition) placeAtStart();
  PointingDirection = engine().createObject("PointingDirection");
  if (CheckPointsParent) buildRoute();
  invoke("ArrowSrartingPoint", kArrowStartDelay);
  if (EnableControls) invoke("ActivateControls", kControlsDelay);
}

void VehicleHandler::placeAtStart() {
  const platform::Transform& start = startPosition->transform();
  routePosition_ = start.position();
  routeRotation_ = platform::math::lookRotation(start.forward(), transform().rotation());
  moveTo(routePosition_, routeRotation_);
}

void VehicleHandler::moveTo(platform::Vec3 position, platform::Quat rotation) {
  if (rigidbody && rigidbody->isActiveAndEnabled()) {
    rigidbody->setPosition(position);
    rigidbody->setRotation(rotation);
    return;
  }
  // A body out of the simulation is moved by its transform, kinematic for the move.
  if (rigidbody) rigidbody->setKinematic(true);
  transform().setPositionAndRotation(position, rotation);
  if (rigidbody) rigidbody->setKinematic(false);
}

void VehicleHandler::buildRoute() {
  // A copy: hiding a ring runs its hooks, which must not disturb the walk.
  const std::vector<platform::Transform*> rings = CheckPointsParent->transform().children();
  // Sized up front so that each ring can be stored by index. A child without a CheckPoint still
  // takes a slot, but driving through it does not advance the route.
  Checkpoints.assign(rings.size(), nullptr);
  for (platform::Transform* ring : rings) {
    SceneObject& child = ring->object();
    Checkpoints[static_cast<size_t>(temp)] = &child;
    if (auto* point = child.getComponent<CheckPoint>()) {
      point->CheckPointNo = temp;
    } else {
      platform::logInfo("Checkpoint value not Assign");
    }
    // Rings stay hidden until ArrowSrartingPoint or GetCheckPoint shows them.
    child.setActive(false);
    temp += 1;
  }
}

void VehicleHandler::update() {
  if (!UseCheckPoint || !PointingDirection) return;
  // Level: the arrow looks at the marker from the vehicle's own height.
  const platform::Vec3 marker = PointingDirection->transform().position();
  pointTarget->transform().lookAt({marker.x, transform().position().y, marker.z});
}

void VehicleHandler::ArrowSrartingPoint() {
  if (!UseCheckPoint) {
    pointTarget->setActive(false);
    return;
  }
  if (temp > 0) {
    moveMarkerTo(checkpoint(0), true);
    setShown(0, true);
    // With three rings Index goes from 0 to 1 and rings 0 and 1 are shown; with a single ring it
    // is held at 0, so Index stays a valid ring number.
    Index = std::min(Index + 1, temp - 1);
    setShown(Index, true);
  } else if (destination) {
    moveMarkerTo(destination.get(), true);
  }
}

void VehicleHandler::ActivateControls() {
  if (inputControls) inputControls->OnRaise();
}

void VehicleHandler::onTriggerEnter(platform::Collider& other) {
  SceneObject& zone = other.object();
  if (zone.compareTag("parking")) {
    if (rigidbody) rigidbody->setKinematic(true);
    // Our controller drives a kinematic body too; with its engine off the vehicle stops dead and stays.
    if (auto* controller = getComponent<platform::VehicleController>()) controller->killEngine();
  } else if (zone.compareTag("checkpoint")) {
    passCheckpoint(zone);
  } else if (zone.compareTag("Fail")) {
    failInZone();
  }
}

void VehicleHandler::failInZone() {
  // A vehicle meets a zone with more than one collider, or several zones at once: one failure.
  if (failed_) return;
  GameHudController* hud = hudOrSay("the level is not failed");
  if (!hud) return;
  // Set only once a HUD is found, so without one a later contact tries again. The flag and
  // failedVehicle are both in place before OnLevelFailed runs.
  failed_ = true;
  hud->failedVehicle = this;
  hud->OnLevelFailed();
}

void VehicleHandler::ReturnToRoute() {
  if (!failed_) return;
  failed_ = false;
  moveTo(routePosition_, routeRotation_);
  if (rigidbody) {
    // Without this the body would carry the speed and spin it had in the fail zone into the
    // restored pose.
    rigidbody->setVelocity({0, 0, 0});
    rigidbody->setAngularVelocity(0);
  }
}

void VehicleHandler::passCheckpoint(SceneObject& ring) {
  // Where CONTINUE brings the vehicle back to: on its way, facing the way it was going.
  routePosition_ = transform().position();
  routeRotation_ = transform().rotation();
  if (AudioSource) AudioSource->play();
  if (Partical) Partical->setActive(true);
  // Advances the route before the ring is hidden below and before the encouragement step, which
  // reads the new Index 0.3 s later.
  if (auto* point = ring.getComponent<CheckPoint>()) GetCheckPoint(point->CheckPointNo);
  if (GameHudController* hud = hudOrSay("no coins for the checkpoint")) {
    platform::KeyValueStore& store = platform::prefs();
    // storedProgress caps the old count at 100,000,000, so adding 30 cannot overflow an int. The
    // sum is stored before the HUD is told to update its coins.
    store.setInt(keys::TotalCoins, storedProgress(keys::TotalCoins) + kCoinsPerCheckpoint);
    hud->updateGamePlayCoins();
  }
  ring.setActive(false);
  invoke("offParticals", kParticleTime);
  invoke("CheckPiontEncouragePlay", kEncourageDelay);
}

void VehicleHandler::GetCheckPoint(int value) {
  const int n = temp;
  SceneObject* current = checkpoint(Index);
  if (n == 0 || !current) return;
  // Tested before Index is compared with value because there is no further ring to show. In the
  // next branch Index + 1 is therefore still at most n - 1.
  if (Index == n - 1) {
    // The last checkpoint is already shown: from here on the arrow shows the way to the end.
    moveMarkerTo(destination.get(), true);
  } else if (Index == value + 1) {
    // The checkpoint the arrow pointed at.
    moveMarkerTo(current, false);
    setShown(Index, true);
    Index += 1;
    setShown(Index, true);
  } else if (Index < value + 1) {
    // The furthest one shown, ahead of the nearer one: everything up to it is behind the player now.
    if (value > n - 1) return;  // a ring of some other route
    // With five rings and Index 1, driving through ring 1 first hides rings 0 and 1, puts the
    // marker on ring 2, then shows rings 2 and 3 and leaves Index at 3.
    for (int i = 0; i <= value; ++i) setShown(i, false);
    if (value == n - 1) {
      Index = n - 1;
      moveMarkerTo(destination.get(), true);
      return;
    }
    Index = value + 1;
    moveMarkerTo(checkpoint(Index), false);
    setShown(Index, true);
    Index = std::min(Index + 1, n - 1);
    setShown(Index, true);
  }
}

void VehicleHandler::CheckPiontEncouragePlay() {
  // Speaks only while Index is odd and from 1 to 11: Index 3 gets a voice, 2 and 13 do not.
  if (Index % 2 == 0 || Index < 1 || Index > kLastEncouragedIndex) return;
  if (GameHudController* hud = hudOrSay("no encouragement voice")) hud->VoiceForEncourage();
}

void VehicleHandler::offParticals() {
  if (Partical) Partical->setActive(false);
}

void VehicleHandler::SetArrowTarget(SceneObject* Target) { moveMarkerTo(Target, true); }

SceneObject* VehicleHandler::checkpoint(int i) const {
  // The range check lets callers pass a number that may lie outside the route; setShown then does
  // nothing.
  if (i < 0 || i >= static_cast<int>(Checkpoints.size())) return nullptr;
  return Checkpoints[static_cast<size_t>(i)].get();
}

void VehicleHandler::setShown(int i, bool shown) const {
  if (SceneObject* ring = checkpoint(i)) ring->setActive(shown);
}

void VehicleHandler::moveMarkerTo(const SceneObject* target, bool withRotation) const {
  // A null target leaves the marker where it was, so on a route without a destination the arrow
  // keeps its last goal.
  if (!target || !PointingDirection) return;
  platform::Transform& marker = PointingDirection->transform();
  if (withRotation) {
    marker.setPositionAndRotation(target->transform().position(), target->transform().rotation());
  } else {
    marker.setPosition(target->transform().position());
  }
}

}  // namespace core
