// The excavator of a dig sub-level, shared by the road mode's `EventSequencer` and the transport mode's
// `EventSequencerTransprotMode`: two dig cycles of six timed steps, each started by the step key the
// step bar has unlocked, that pour two buckets into the dumper beside it and then end the level.
//
// Where the two move their parts and when they take the controls away is their `DigMoves` row
// (dig_moves.h); what the first frame of a bucket takes from the dig site is each one's own
// `takeFromDigSite`.
#pragma once

#include "machines/road/dig_moves.h"
#include "platform/engine/engine.h"

namespace platform {
class Image;
}

namespace core {
class InputScritableObject;
class LevelCompleted;
class Progress;
}  // namespace core

namespace road {

class DigStepBar;

class DigSequence : public platform::Component {
  ROADCREW_TYPE(DigSequence)
 public:
  using ObjectRef = platform::Ref<platform::SceneObject>;

  ObjectRef FullBodyClock;  // required: the upper body, swings about the vertical
  ObjectRef DigIn;          // required: the boom
  ObjectRef BucketIn;       // required: the bucket's curl pivot
  ObjectRef BucketOut;      // required: the bucket's dump pivot
  ObjectRef unloadobject;   // required: falling sand while a bucket empties
  ObjectRef BucketSand;     // required: sand inside the bucket
  platform::Ref<core::InputScritableObject> excavator;           // required
  platform::Ref<core::InputScritableObject> DisableAllControls;  // required
  platform::Ref<core::LevelCompleted> levelCompleted;            // required
  platform::Ref<core::Progress> progressBar;  // required
  ObjectRef truckSand;                        // required: the heap in the dumper's body
  ObjectRef Moving;                           // optional: motion sound
  ObjectRef FinishMoving;                     // required: holds the end-of-motion sound
  ObjectRef FinalCam;                         // optional: celebration camera
  platform::Ref<platform::Image> FillButtonCircle;  // the current step's fill circle, handed over by the bar
  bool ButtonpressedOneTime = true;  // armed: a new step may start
  bool oneTime = true;               // the bucket has not yet taken from the dig site
  bool isbucket = false;             // the running step is the dump
  float controlEnableWaitTime = 6;
  bool issecondbucket = false;
  float lerpDuration = 0;

  void start() override;
  void update() override;

  void EnableControlls();
  // Starts one step when armed: t's world rotation to `targetValue` (Euler degrees) over `Time` seconds.
  // True when it started one.
  bool LerpRotation(platform::SceneObject* t, platform::Vec3 targetValue, bool complete, float Time);
  void OncompleteProcess();
  void PourOutSand();
  void DisableUnloadObject();
  void DelaySuccess();
  void success();
  void StartMovingSound();
  void StopMoving();
  void OnbuttnPressFun() { ButtonpressedOneTime = true; }

  // The fields and operations both twins register, split where the transport twin declares its heap.
  template <class T>
  static void reflectUpToTruckSand(platform::TypeBuilder<T>& t);
  template <class T>
  static void reflectFromMoving(platform::TypeBuilder<T>& t);

 protected:
  explicit DigSequence(const DigMoves& moves) : moves_(moves) {}

  // The step bar on the panel the excavator channel has just shown; each twin finds its own kind.
  virtual void findStepBar() = 0;
  virtual DigStepBar* stepBar() const = 0;
  // The first frame of each bucket's curl: what the bucket takes from the dig site.
  virtual void takeFromDigSite() = 0;
  int cycle() const { return issecondbucket ? 1 : 0; }

 private:
  void stopBarPulse();

  const DigMoves& moves_;
};

template <class T>
void DigSequence::reflectUpToTruckSand(platform::TypeBuilder<T>& t) {
  t.template base<DigSequence>()
      .field("FullBodyClock", &T::FullBodyClock).required()
      .field("DigIn", &T::DigIn).required()
      .field("BucketIn", &T::BucketIn).required()
      .field("BucketOut", &T::BucketOut).required()
      .field("unloadobject", &T::unloadobject).required()
      .field("BucketSand", &T::BucketSand).required()
      .field("excavator", &T::excavator).required()
      .field("DisableAllControls", &T::DisableAllControls).required()
      .field("levelCompleted", &T::levelCompleted).required()
      .field("excavatorBtn", &T::excavatorBtn)
      .field("progressBar", &T::progressBar).required()
      .field("truckSand", &T::truckSand).required();
}

template <class T>
void DigSequence::reflectFromMoving(platform::TypeBuilder<T>& t) {
  t.field("Moving", &T::Moving)
      .field("FinishMoving", &T::FinishMoving).required()
      .field("FinalCam", &T::FinalCam)
      .field("FillButtonCircle", &T::FillButtonCircle)
      .field("ButtonpressedOneTime", &T::ButtonpressedOneTime)
      .field("oneTime", &T::oneTime)
      .field("isbucket", &T::isbucket)
      .field("controlEnableWaitTime", &T::controlEnableWaitTime)
      .field("issecondbucket", &T::issecondbucket)
      .field("lerpDuration", &T::lerpDuration)
      .method("EnableControlls", &T::EnableControlls)
      .method("OncompleteProcess", &T::OncompleteProcess)
      .method("PourOutSand", &T::PourOutSand)
      .method("DisableUnloadObject", &T::DisableUnloadObject)
      .method("DelaySuccess", &T::DelaySuccess)
      .method("success", &T::success)
      .method("StartMovingSound", &T::StartMovingSound)
      .method("StopMoving", &T::StopMoving)
      .method("OnbuttnPressFun", &T::OnbuttnPressFun);
}

}  // namespace road
