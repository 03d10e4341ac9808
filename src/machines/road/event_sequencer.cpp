#include "machines/road/event_sequencer.h"

#include "core/event_channels.h"
#include "core/game_hud_controller.h"
#include "core/progress.h"
#include "machines/road/excavator_btn.h"
#include "machines/road/mud_filling_site.h"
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
constexpr Vec3 kFullLoad{0.6f, 4.5f, -3.4f};
constexpr float kPourSeconds = 5;
constexpr float kHeapRiseSeconds = 5.5f;
}  // namespace

void EventSequencer::reflect(platform::TypeBuilder<EventSequencer>& t) {
  using E = EventSequencer;
  t.field("FullBodyClock", &E::FullBodyClock).required()
      .field("DigIn", &E::DigIn).required()
      .field("BucketIn", &E::BucketIn).required()
      .field("BucketOut", &E::BucketOut).required()
      .field("unloadobject", &E::unloadobject).required()
      .field("BucketSand", &E::BucketSand).required()
      .field("excavator", &E::excavator).required()
      .field("DisableAllControls", &E::DisableAllControls).required()
      .field("levelCompleted", &E::levelCompleted).required()
      .field("excavatorBtn", &E::excavatorBtn)
      .field("progressBar", &E::progressBar).required()
      .field("truckSand", &E::truckSand).required()
      .field("Moving", &E::Moving)
      .field("FinishMoving", &E::FinishMoving).required()
      .field("FinalCam", &E::FinalCam)
      .field("FillButtonCircle", &E::FillButtonCircle)
      .field("ButtonpressedOneTime", &E::ButtonpressedOneTime)
      .field("oneTime", &E::oneTime)
      .field("isbucket", &E::isbucket)
      .field("controlEnableWaitTime", &E::controlEnableWaitTime)
      .field("issecondbucket", &E::issecondbucket)
      .field("lerpDuration", &E::lerpDuration)
      .method("EnableControlls", &E::EnableControlls)
      .method("OncompleteProcess", &E::OncompleteProcess)
      .method("PourOutSand", &E::PourOutSand)
      .method("DisableUnloadObject", &E::DisableUnloadObject)
      .method("DelaySuccess", &E::DelaySuccess)
      .method("success", &E::success)
      .method("StartMovingSound", &E::StartMovingSound)
      .method("StopMoving", &E::StopMoving)
      .method("OnbuttnPressFun", &E::OnbuttnPressFun);
}

void EventSequencer::start() {
  ButtonpressedOneTime = true;
  invoke("EnableControlls", controlEnableWaitTime);
}

void EventSequencer::EnableControlls() {
  if (excavator) excavator->OnRaise();
  // The channel has just shown the panel that holds the bar.
  excavatorBtn = engine().findObjectOfType<ExcavatorBtn>();
}

void EventSequencer::stopBarPulse() {
  if (excavatorBtn) excavatorBtn->stopCurrBtnTween();
}

void EventSequencer::update() {
  const platform::InputModule& in = engine().module<platform::InputModule>();
  const bool m = in.isHeld("M"), n = in.isHeld("N"), b = in.isHeld("B");
  const bool v = in.isHeld("V"), c = in.isHeld("C"), x = in.isHeld("X");

  if (m && ButtonpressedOneTime) {
    stopBarPulse();
    LerpRotation(FullBodyClock.get(), {0, 180, 0}, false, 3);
  }
  if (n) {
    // The bucket hangs straight while the boom goes down, even while a step runs.
    if (BucketIn) BucketIn->transform().setLocalEulerAngles({0, 0, 0});
    if (BucketOut) BucketOut->transform().setLocalEulerAngles({0, 0, 0});
    if (ButtonpressedOneTime) stopBarPulse();
    LerpRotation(DigIn.get(), {15, 180, 0}, false, 2);
  }
  if (b) {
    if (ButtonpressedOneTime) stopBarPulse();
    LerpRotation(BucketIn.get(), {29, 180, 0}, false, 2);
    if (oneTime) {
      if (MudFillingSite* site = MudFillingSite::instance.get()) {
        if (issecondbucket) site->PickSecondMud();
        else site->PickFirstMud();
      } else {
        platform::logWarning("EventSequencer: no MudFillingSite in the scene, the mud pile stays");
      }
      oneTime = false;
    }
    if (BucketSand) BucketSand->setActive(true);
  }
  if (v && ButtonpressedOneTime) {
    stopBarPulse();
    LerpRotation(DigIn.get(), {-7, 180, 0}, false, 1);
  }
  if (c && ButtonpressedOneTime) {
    stopBarPulse();
    LerpRotation(FullBodyClock.get(), {0, 90, 0}, false, 3);
  }
  if (x && ButtonpressedOneTime) {
    stopBarPulse();
    LerpRotation(BucketOut.get(), {-50, 90, -10}, true, 2);
  }
  if ((m || n || b || v || c || x) && Moving) Moving->setActive(true);
}

void EventSequencer::LerpRotation(platform::SceneObject* t, Vec3 targetValue, bool complete, float Time) {
  isbucket = complete;
  lerpDuration = Time;
  if (!ButtonpressedOneTime || !t) return;
  ButtonpressedOneTime = false;
  platform::tween::rotate(*t, targetValue, Time).onComplete([this] { OncompleteProcess(); }).owner(this);
  if (FillButtonCircle) tweenFill(*FillButtonCircle, 1, lerpDuration).owner(this);
}

void EventSequencer::OncompleteProcess() {
  if (excavatorBtn) excavatorBtn->ExecutionCompleted();
  if (isbucket) PourOutSand();
  StopMoving();
  if (FinishMoving)
    if (auto* sound = FinishMoving->getComponent<platform::AudioSource>()) sound->play();
  invoke("OnbuttnPressFun", 0.1f);
  invoke("StopMoving", 0.1f);
}

void EventSequencer::PourOutSand() {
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
    if (excavatorBtn) excavatorBtn->completeAllTask();
  }
  invoke("DisableUnloadObject", 6);
}

void EventSequencer::DisableUnloadObject() {
  if (BucketSand) BucketSand->setActive(false);
  if (unloadobject) unloadobject->setActive(false);
}

void EventSequencer::DelaySuccess() {
  if (FinalCam) FinalCam->setActive(true);
  invoke("success", 4);
  if (core::GameHudController* hud = core::GameHudController::instance.get()) hud->VoiceSoundOnSuccess();
  else platform::logInfo("EventSequencer: no GameHudController, success voice skipped");
  if (DisableAllControls) DisableAllControls->OnRaise();
}

void EventSequencer::success() {
  if (levelCompleted) levelCompleted->OnRaise();
  if (FinalCam) FinalCam->setActive(false);
}

void EventSequencer::StartMovingSound() {
  if (Moving) Moving->setActive(true);
}

void EventSequencer::StopMoving() {
  if (Moving) Moving->setActive(false);
}

}  // namespace road
