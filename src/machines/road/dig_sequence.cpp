/*
 * Drives a dig as timed rotations started by held keys. ButtonpressedOneTime is the gate:
 * LerpRotation closes it when a step starts, and it opens again 0.1 s after OncompleteProcess.
 * That callback also moves the step bar on and, after a dump, pours the sand. The first pour
 * switches issecondbucket, which selects the second cycle's targets; the second pour leads through
 * DelaySuccess to success.
 */
#include "machines/road/dig_sequence.h"

#include "core/event_channels.h"
#include "core/game_hud_controller.h"
#include "core/progress.h"
#include "machines/road/dig_step_bar.h"
#include "machines/road/value_tweens.h"
#include "platform/input/input.h"
#include "platform/tween/tween.h"
#include "platform/ui/audio.h"
#include "platform/ui/widgets.h"

namespace road {

using platform::Vec3;

namespace {
// Where the sand heap stands in the dumper's body after the first and the second bucket.
constexpr Vec3 kHalfLoad{0.6f, -3.5f, -3.4f};
// Differs from kHalfLoad only in Y, so the second bucket lifts the heap straight up, from -3.5 to
// 4.5.
constexpr Vec3 kFullLoad{0.6f, 4.5f, -3.4f};
constexpr float kPourSeconds = 5;
constexpr float kHeapRiseSeconds = 5.5f;
// The steps' durations, in step order M, N, B, V, C, X.
constexpr float kSwingSeconds = 3;
constexpr float kLowerSeconds = 2;
constexpr float kCurlSeconds = 2;
constexpr float kLiftSeconds = 1;
constexpr float kDumpSeconds = 2;
}  // namespace

void DigSequence::start() {
  ButtonpressedOneTime = true;
  // Until this fires there is no panel to search, so the bar is looked up there and not here.
  invoke("EnableControlls", controlEnableWaitTime);
}

void DigSequence::EnableControlls() {
  if (excavator) excavator->OnRaise();
  // The channel has just shown the panel that holds the bar.
  findStepBar();
}

void DigSequence::stopBarPulse() {
  if (DigStepBar* bar = stepBar()) bar->stopCurrBtnTween();
}

void DigSequence::update() {
  const platform::InputModule& in = engine().module<platform::InputModule>();
  const bool m = in.isHeld("M"), n = in.isHeld("N"), b = in.isHeld("B");
  const bool v = in.isHeld("V"), c = in.isHeld("C"), x = in.isHeld("X");

  if (m) {
    if (ButtonpressedOneTime || !moves_.swingStopsPulseOnlyWhenArmed) stopBarPulse();
    if (ButtonpressedOneTime) LerpRotation(FullBodyClock.get(), moves_.swingToDigSite, false, kSwingSeconds);
  }
  if (n) {
    // The bucket hangs straight while the boom goes down, even while a step runs.
    if (BucketIn) BucketIn->transform().setLocalEulerAngles({0, 0, 0});
    if (BucketOut) BucketOut->transform().setLocalEulerAngles({0, 0, 0});
    if (ButtonpressedOneTime) stopBarPulse();
    LerpRotation(DigIn.get(), moves_.lowerBoom[cycle()], false, kLowerSeconds);
  }
  if (b) {
    if (ButtonpressedOneTime) stopBarPulse();
    const bool started = LerpRotation(BucketIn.get(), moves_.curlBucket, false, kCurlSeconds);
    // Started only with the curl itself, so holding B does not stack tweens. At 1.8 s it ends
    // before the 2 s curl, whose callback alone finishes the step.
    if (started && moves_.boomFollowsCurl && DigIn)
      platform::tween::rotate(*DigIn, moves_.boomWithCurl[cycle()], kBoomWithCurlSeconds).owner(this);
    // Has its own flag, apart from the step gate: it passes on the first held frame of B in a
    // cycle, and PourOutSand sets it again for the second bucket.
    if (oneTime) {
      takeFromDigSite();
      oneTime = false;
    }
    if (BucketSand) BucketSand->setActive(true);
  }
  // V, C and X do nothing to the machine while a step runs, unlike N and B, which also act on the
  // bucket in every held frame.
  if (v && ButtonpressedOneTime) {
    stopBarPulse();
    LerpRotation(DigIn.get(), moves_.liftBoom, false, kLiftSeconds);
  }
  if (c && ButtonpressedOneTime) {
    stopBarPulse();
    LerpRotation(FullBodyClock.get(), moves_.swingToTruck, false, kSwingSeconds);
  }
  if (x && ButtonpressedOneTime) {
    stopBarPulse();
    LerpRotation(BucketOut.get(), moves_.dump, true, kDumpSeconds);
  }
  if ((m || n || b || v || c || x) && Moving) Moving->setActive(true);
}

// Returns false when a step is running or t is null; a null t leaves the gate open.
bool DigSequence::LerpRotation(platform::SceneObject* t, Vec3 targetValue, bool complete, float Time) {
  isbucket = complete;
  lerpDuration = Time;
  if (!ButtonpressedOneTime || !t) return false;
  ButtonpressedOneTime = false;
  platform::tween::rotate(*t, targetValue, Time).onComplete([this] { OncompleteProcess(); }).owner(this);
  // The bar hands over the next step's circle in ExecutionCompleted, before the gate opens again,
  // so each fill lands on its own step.
  if (FillButtonCircle) tweenFill(*FillButtonCircle, 1, lerpDuration).owner(this);
  return true;
}

void DigSequence::OncompleteProcess() {
  // Has to run before PourOutSand: the bar reads issecondbucket to decide whether another cycle
  // follows, and the first pour sets it.
  if (DigStepBar* bar = stepBar()) bar->ExecutionCompleted();
  if (isbucket) PourOutSand();
  StopMoving();
  if (FinishMoving)
    if (auto* sound = FinishMoving->getComponent<platform::AudioSource>()) sound->play();
  invoke("OnbuttnPressFun", 0.1f);
  // A key still held makes update switch the motion sound on again after the stop above; this
  // later stop silences it once the key is released.
  invoke("StopMoving", 0.1f);
}

// After the second dump the heap rises for 5.5 s, DelaySuccess follows 0.4 s later and success 4 s
// after that, so the level completes 9.9 s after the dump ends.
void DigSequence::PourOutSand() {
  if (unloadobject) unloadobject->setActive(true);
  auto pourTo = [this](float value) {
    if (progressBar) tweenProgress(*progressBar, value, kPourSeconds).owner(this);
  };
  if (!issecondbucket) {
    pourTo(0.5f);
    if (truckSand) platform::tween::moveLocal(*truckSand, kHalfLoad, kHeapRiseSeconds).owner(this);
    issecondbucket = true;
    oneTime = true;
  } else {
    pourTo(1);
    if (truckSand)
      platform::tween::moveLocal(*truckSand, kFullLoad, kHeapRiseSeconds)
          .onComplete([this] { invoke("DelaySuccess", 0.4f); })
          .owner(this);
    if (DigStepBar* bar = stepBar()) bar->completeAllTask();
  }
  // 6 s outlasts both the 5 s progress and the 5.5 s rise, so the falling sand stays visible until
  // the heap has settled.
  invoke("DisableUnloadObject", 6);
}

void DigSequence::DisableUnloadObject() {
  if (BucketSand) BucketSand->setActive(false);
  if (unloadobject) unloadobject->setActive(false);
}

void DigSequence::DelaySuccess() {
  if (FinalCam) FinalCam->setActive(true);
  invoke("success", 4);
  if (core::GameHudController* hud = core::GameHudController::instance.get()) hud->VoiceSoundOnSuccess();
  else platform::logInfo(std::string(type().name) + ": no GameHudController, success voice skipped");
  if (moves_.controlsGoWithCelebration && DisableAllControls) DisableAllControls->OnRaise();
}

void DigSequence::success() {
  // This check and the one in DelaySuccess are opposites, so the controls channel is raised in
  // just one of the two.
  if (!moves_.controlsGoWithCelebration && DisableAllControls) DisableAllControls->OnRaise();
  if (levelCompleted) levelCompleted->OnRaise();
  if (FinalCam) FinalCam->setActive(false);
}

void DigSequence::StartMovingSound() {
  if (Moving) Moving->setActive(true);
}

void DigSequence::StopMoving() {
  if (Moving) Moving->setActive(false);
}

}  // namespace road
