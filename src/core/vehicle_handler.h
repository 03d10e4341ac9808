// The navigator of a drivable vehicle, on the vehicle's own object next to its Rigidbody.
//
// It puts the vehicle at its start point, lays out its route (the children of CheckPointsParent, in order)
// and shows two rings of it at a time: the one the guidance arrow points at (Index - 1) and the one after
// it (Index). Every ring driven through pays coins; a "Fail" zone fails the level and a "parking" zone
// freezes the vehicle where it is. A moment after the sub-level starts it hands the driving controls over.
// It remembers where the vehicle last was on its way (its start, then each ring it drove through), so the
// fail panel's CONTINUE can put it back there.
#pragma once

#include <vector>

#include "core/event_channels.h"

namespace platform {
class AudioClip;
class AudioSource;
class Collider;
class Rigidbody;
}  // namespace platform

namespace core {

class VehicleHandler : public platform::Component {
  ROADCREW_TYPE(VehicleHandler)
 public:
  using ObjectRef = platform::Ref<platform::SceneObject>;

  static constexpr int kCoinsPerCheckpoint = 30;
  static constexpr int kLastEncouragedIndex = 11;

  ObjectRef startPosition;  // optional: where the vehicle starts, and which way it faces
  ObjectRef pointTarget;    // the guidance arrow on the vehicle
  ObjectRef destination;    // optional: the route's end, the arrow's goal after the last checkpoint
  platform::Ref<platform::Rigidbody> rigidbody;  // taken from the own object at creation
  bool UseCheckPoint = true;
  ObjectRef CheckPointsParent;      // optional: its children are the route, in order
  std::vector<ObjectRef> Checkpoints;  // built at start
  ObjectRef PointingDirection;      // the marker the arrow turns to, created at start
  platform::Ref<platform::AudioClip> CheckPointSound;  // optional
  platform::Ref<platform::AudioSource> AudioSource;    // added at start when there is a sound
  ObjectRef Partical;  // optional: shown for a moment at every checkpoint
  bool EnableControls = false;
  platform::Ref<InputScritableObject> inputControls;  // optional: hands the controls over
  int Index = 0;  // the furthest checkpoint shown so far
  int temp = 0;   // the number of checkpoints

  static void reflect(platform::TypeBuilder<VehicleHandler>& t);
  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void onTriggerEnter(platform::Collider& other) override;

  // Advances the route after checkpoint `value` was driven through.
  void GetCheckPoint(int value);
  // Puts the marker on Target (position and rotation), for scene wiring.
  void SetArrowTarget(platform::SceneObject* Target);

  // After a fail zone: the vehicle back at the last ring it drove through (its start before the first), at
  // rest, taking fail zones again.
  void ReturnToRoute();
  bool failed() const { return failed_; }

  // Steps scheduled by name.
  void ArrowSrartingPoint();
  void ActivateControls();
  void offParticals();
  void CheckPiontEncouragePlay();

 private:
  void placeAtStart();
  // Moves the vehicle, through its body when it has one in the simulation.
  void moveTo(platform::Vec3 position, platform::Quat rotation);
  void failInZone();
  void buildRoute();
  void passCheckpoint(platform::SceneObject& ring);
  // The route's checkpoint i; null outside the route or once it is gone.
  platform::SceneObject* checkpoint(int i) const;
  void setShown(int i, bool shown) const;
  void moveMarkerTo(const platform::SceneObject* target, bool withRotation) const;

  platform::Vec3 routePosition_{};
  platform::Quat routeRotation_{1, 0, 0, 0};
  bool failed_ = false;  // a fail zone failed the level and CONTINUE has not put it back yet
};

}  // namespace core
