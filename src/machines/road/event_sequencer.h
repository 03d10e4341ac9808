// The excavator of a dig sub-level: two dig cycles of six timed steps, each started by the step key
// the step bar has unlocked, that pour two buckets into the dumper beside it and then end the level.
#pragma once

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

class ExcavatorBtn;

class EventSequencer : public platform::Component {
  ROADCREW_TYPE(EventSequencer)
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
  platform::Ref<ExcavatorBtn> excavatorBtn;  // found when the controls are shown; may stay empty
  platform::Ref<core::Progress> progressBar;  // required
  ObjectRef truckSand;                        // required: the heap in the dumper's body
  ObjectRef Moving;                           // optional: motion sound
  ObjectRef FinishMoving;                     // required: holds the end-of-motion sound
  ObjectRef FinalCam;                         // optional: celebration camera
  platform::Ref<platform::Image> FillButtonCircle;  // the current step's fill circle, handed over by the bar
  bool ButtonpressedOneTime = true;  // armed: a new step may start
  bool oneTime = true;               // the bucket has not yet taken its mud pile
  bool isbucket = false;             // the running step is the dump
  float controlEnableWaitTime = 6;
  bool issecondbucket = false;
  float lerpDuration = 0;

  static void reflect(platform::TypeBuilder<EventSequencer>& t);
  void start() override;
  void update() override;

  void EnableControlls();
  // Starts one step when armed: t's world rotation to `targetValue` (Euler degrees) over `Time` seconds.
  void LerpRotation(platform::SceneObject* t, platform::Vec3 targetValue, bool complete, float Time);
  void OncompleteProcess();
  void PourOutSand();
  void DisableUnloadObject();
  void DelaySuccess();
  void success();
  void StartMovingSound();
  void StopMoving();
  void OnbuttnPressFun() { ButtonpressedOneTime = true; }

 private:
  void stopBarPulse();
};

}  // namespace road
