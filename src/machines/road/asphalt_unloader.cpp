/*
 * Runs the pour as a chain of tweens, where the end of one stage starts the next. Two held keys,
 * polled in update and each guarded by its own one-time flag, start the pipe moves. The end of the
 * tilt calls AsphaltUnloaderStart, whose heap tween leads to ScaleYAsphalt, then UnloadComplete
 * and, after a delay, complete. The button bar is told when the swing ends and lends its circles
 * and buttons for feedback. The chain hangs on upperPipe and asphaltFiller: without either, the
 * stages behind it are not reached.
 */
#include "machines/road/asphalt_unloader.h"

#include "machines/road/step_button.h"
#include "machines/road/task_feedback.h"
#include "machines/road/unload_btn_sequence.h"
#include "machines/road/value_tweens.h"
#include "platform/input/input.h"
#include "platform/tween/tween.h"
#include "platform/ui/widgets.h"

namespace road {

namespace {

// Every tween here is owned by the unloader, so a callback never runs after it is gone.

using platform::Vec3;

const Vec3 kBasePipeOut{0, -105, 90};  // world Euler angles
const Vec3 kUpperPipeDown{-90, 0, 0};  // local
const Vec3 kHeapStart{0, 0.1f, 0};
// Has the same height as kHeapStart, so the spread widens only X and Z; the rise then takes Y from
// 0.1 to 1.5.
const Vec3 kHeapSpread{1, 0.1f, 1};
constexpr float kHeapHeight = 1.5f;

// Passes over an unset circle, so callers only have to check the bar itself.
void emptyCircle(const platform::Ref<platform::Image>& circle) {
  if (circle) circle->setFillAmount(0);
}

}  // namespace

void AsphaltUnloader::reflect(platform::TypeBuilder<AsphaltUnloader>& t) {
  t.field("basePipe", &AsphaltUnloader::basePipe).required()
      .field("upperPipe", &AsphaltUnloader::upperPipe).required()
      .field("asphaltFiller", &AsphaltUnloader::asphaltFiller).required()
      .field("asphaltUnloader", &AsphaltUnloader::asphaltUnloader).required()
      .field("asphaltEffect", &AsphaltUnloader::asphaltEffect).required()
      .field("UnloadbtnSequenceObj", &AsphaltUnloader::UnloadbtnSequenceObj)
      .field("levelCompleted", &AsphaltUnloader::levelCompleted).required()
      .field("AsphaltUnloaderControlls", &AsphaltUnloader::AsphaltUnloaderControlls).required()
      .field("DisableAllControls", &AsphaltUnloader::DisableAllControls).required()
      .field("progressBar", &AsphaltUnloader::progressBar)
      .field("Moving", &AsphaltUnloader::Moving)
      .field("FinalCamMove", &AsphaltUnloader::FinalCamMove)
      .field("OneTimeM", &AsphaltUnloader::OneTimeM)
      .field("OneTimeN", &AsphaltUnloader::OneTimeN)
      .method("AsphaltUnloaderStart", &AsphaltUnloader::AsphaltUnloaderStart)
      .method("ScaleYAsphalt", &AsphaltUnloader::ScaleYAsphalt)
      .method("UnloadComplete", &AsphaltUnloader::UnloadComplete)
      .method("complete", &AsphaltUnloader::complete)
      .method("VoiceOnSuccess", &AsphaltUnloader::VoiceOnSuccess)
      .method("MoveSoundOff", &AsphaltUnloader::MoveSoundOff);
}

// Arms both keys again on each enable, whatever values the scene saved for the flags.
void AsphaltUnloader::onEnable() {
  OneTimeM = true;
  OneTimeN = true;
}

void AsphaltUnloader::start() {
  if (AsphaltUnloaderControlls) AsphaltUnloaderControlls->OnRaise();
  // A bar set in the scene wins; the search is only the fallback, and a failed one is logged, not
  // fatal, because later uses check the reference.
  if (!UnloadbtnSequenceObj) UnloadbtnSequenceObj = engine().findObjectOfType<UnloadbtnSequence>();
  if (!UnloadbtnSequenceObj) platform::logWarning("No UnloadbtnSequence in the scene: the unload bar will not move on");
  setFinalCamera(false);
}

void AsphaltUnloader::update() {
  const platform::InputModule& input = engine().module<platform::InputModule>();
  if (OneTimeM && input.isHeld(kSwingKey)) swingPipe();
  if (OneTimeN && input.isHeld(kTiltKey)) tiltPipe();
}

// Clearing OneTimeM at the first held frame keeps a key held for many frames from starting the
// swing again.
void AsphaltUnloader::swingPipe() {
  UnloadbtnSequence* bar = UnloadbtnSequenceObj.get();
  setMoving(true);
  if (basePipe) {
    // The target is a world rotation: it assumes the truck stands as the scene places it.
    platform::tween::rotate(*basePipe, kBasePipeOut, kPipeSeconds)
        .owner(this)
        .onComplete([this] {
          // Read through the reference again, because the pointer taken at the key press is 3 s
          // old by now.
          if (UnloadbtnSequence* b = UnloadbtnSequenceObj.get()) b->PipeUpComplete();
        });
  }
  OneTimeM = false;
  if (bar && bar->fillcircles1) {
    // The motion sound ends with this fill, not with the rotation; both last kPipeSeconds, so they
    // finish together.
    refill(*bar->fillcircles1, kPipeSeconds).owner(this).onComplete([this] { MoveSoundOff(); });
  }
  if (bar) setPulse(bar->pipeUpButton.get(), false);
}

void AsphaltUnloader::tiltPipe() {
  UnloadbtnSequence* bar = UnloadbtnSequenceObj.get();
  if (upperPipe) {
    // A local rotation, so the target is relative to the pipe's parent. Its callback is what
    // starts the pour.
    platform::tween::rotateLocal(*upperPipe, kUpperPipeDown, kPipeSeconds)
        .owner(this)
        .onComplete([this] { AsphaltUnloaderStart(); });
  }
  OneTimeN = false;
  if (bar) emptyCircle(bar->fillcircles1);
  setMoving(true);
  if (bar && bar->fillcircles2) refill(*bar->fillcircles2, kPipeSeconds).owner(this);
  if (bar) setPulse(bar->SetAndUnload.get(), false);
}

// Times count from the end of the tilt. The heap waits 1 s, spreads for 6 s and rises for 6 s, so
// it is done at 13 s; complete follows 4.5 s later, at 17.5 s. The progress has no delay and is
// full at 12 s.
void AsphaltUnloader::AsphaltUnloaderStart() {
  if (asphaltEffect) asphaltEffect->setActive(true);
  if (progressBar) tweenProgress(*progressBar, 1, kProgressSeconds).owner(this);
  if (asphaltFiller) {
    asphaltFiller->transform().setLocalScale(kHeapStart);
    platform::tween::scale(*asphaltFiller, kHeapSpread, kSpreadSeconds)
        .delay(kPourDelay)
        .owner(this)
        .onComplete([this] { ScaleYAsphalt(); });
  }
  if (asphaltUnloader) {
    // 1 s delay plus 12 s matches the heap's 1 + 6 + 6, so the truck runs empty as the hopper
    // fills. Changing one duration means changing the others.
    platform::tween::scaleAxis(*asphaltUnloader, platform::Axis::Y, 0, kEmptySeconds).delay(kPourDelay).owner(this);
  }
  setMoving(false);
  if (UnloadbtnSequence* bar = UnloadbtnSequenceObj.get()) emptyCircle(bar->fillcircles2);
}

void AsphaltUnloader::ScaleYAsphalt() {
  if (asphaltFiller) {
    platform::tween::scaleAxis(*asphaltFiller, platform::Axis::Y, kHeapHeight, kRiseSeconds)
        .owner(this)
        .onComplete([this] { invoke("UnloadComplete", 0); });  // next frame
  }
  setMoving(false);
}

// Closes the pour and schedules the ending: the voice after 1 s, completion after 4.5 s. Invoke
// takes the method names as strings, so a rename has to change them here and in reflect.
void AsphaltUnloader::UnloadComplete() {
  if (asphaltUnloader) asphaltUnloader->setActive(false);
  if (asphaltEffect) asphaltEffect->setActive(false);
  if (DisableAllControls) DisableAllControls->OnRaise();
  setFinalCamera(true);
  invoke("VoiceOnSuccess", kVoiceDelay);
  invoke("complete", kCompleteDelay);
}

void AsphaltUnloader::complete() {
  if (levelCompleted) levelCompleted->OnRaise();
  // The celebration camera has been on for kCompleteDelay seconds, since UnloadComplete.
  setFinalCamera(false);
}

void AsphaltUnloader::VoiceOnSuccess() { voiceOnSuccess(); }

void AsphaltUnloader::MoveSoundOff() { setMoving(false); }

void AsphaltUnloader::setMoving(bool on) const {
  if (Moving) Moving->setActive(on);
}

void AsphaltUnloader::setFinalCamera(bool on) const {
  if (FinalCamMove) FinalCamMove->setActive(on);
}

}  // namespace road
