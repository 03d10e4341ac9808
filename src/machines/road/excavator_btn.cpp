#include "machines/road/excavator_btn.h"

#include "core/game_hud_controller.h"
#include "machines/road/event_sequencer.h"
#include "machines/road/step_button.h"
#include "platform/ui/widgets.h"

namespace road {

void ExcavatorBtn::reflect(platform::TypeBuilder<ExcavatorBtn>& t) {
  using B = ExcavatorBtn;
  t.field("inputBtns", &B::inputBtns).required()
      .field("fillcircles", &B::fillcircles).required()
      .field("MainBar", &B::MainBar)
      .field("btnIndex", &B::btnIndex)
      .field("eventSequencer", &B::eventSequencer)
      .field("Stopbtntweenchek", &B::Stopbtntweenchek)
      .method("ExecutionCompleted", &B::ExecutionCompleted)
      .method("stopCurrBtnTween", &B::stopCurrBtnTween)
      .method("completeAllTask", &B::completeAllTask)
      .method("ActiveFirstBtn", &B::ActiveFirstBtn)
      .method("EncourageSoundPlay", &B::EncourageSoundPlay);
}

platform::SceneObject* ExcavatorBtn::button(int index) const {
  if (index < 0 || index >= static_cast<int>(inputBtns.size())) return nullptr;
  return inputBtns[static_cast<size_t>(index)].get();
}

platform::Image* ExcavatorBtn::fillCircle(int index) const {
  if (index < 0 || index >= static_cast<int>(fillcircles.size())) return nullptr;
  return fillcircles[static_cast<size_t>(index)].get();
}

void ExcavatorBtn::start() {
  if (auto* found = engine().findObjectOfType<EventSequencer>()) eventSequencer = found;
  // Whatever the panel was saved with, only the current step can be pressed.
  for (int i = 0; i < static_cast<int>(inputBtns.size()); ++i) {
    if (i == btnIndex) continue;
    setPulse(button(i), false);
    setUnlocked(button(i), false);
  }
  setUnlocked(button(btnIndex), true);
  setPulse(button(btnIndex), true);
  Stopbtntweenchek = true;
  resetFill(fillCircle(btnIndex), true);
  if (eventSequencer) eventSequencer->FillButtonCircle = fillCircle(btnIndex);
  if (MainBar) MainBar->setActive(true);
}

void ExcavatorBtn::offerCurrentStep() {
  setUnlocked(button(btnIndex), true);
  setPulse(button(btnIndex), true);
  resetFill(fillCircle(btnIndex), true);
  if (eventSequencer) eventSequencer->FillButtonCircle = fillCircle(btnIndex);
}

void ExcavatorBtn::ExecutionCompleted() {
  platform::logInfo("cas");
  EncourageSoundPlay();
  setPulse(button(btnIndex), false);
  setUnlocked(button(btnIndex), false);
  if (btnIndex < kStepCount - 1) {
    releaseTouches(button(btnIndex));
    resetFill(fillCircle(btnIndex), false);
    ++btnIndex;
    offerCurrentStep();
  } else {
    resetFill(fillCircle(btnIndex), false);
    btnIndex = 0;
    // The pour that marks the second bucket runs after this call: still false means the first cycle ends.
    if (!eventSequencer || !eventSequencer->issecondbucket) invoke("ActiveFirstBtn", 5);
  }
  Stopbtntweenchek = true;
}

void ExcavatorBtn::stopCurrBtnTween() {
  if (!Stopbtntweenchek) return;
  Stopbtntweenchek = false;
  setPulse(button(btnIndex), false);
  platform::logInfo("Stoopping tween btn");
}

void ExcavatorBtn::completeAllTask() {
  for (int i = 0; i < static_cast<int>(inputBtns.size()); ++i) {
    setPulse(button(i), false);
    setUnlocked(button(i), false);
    releaseTouches(button(i));
  }
  for (int i = 0; i < static_cast<int>(fillcircles.size()); ++i) showFill(fillCircle(i), false);
}

void ExcavatorBtn::ActiveFirstBtn() {
  offerCurrentStep();
  if (eventSequencer) eventSequencer->ButtonpressedOneTime = true;
}

void ExcavatorBtn::EncourageSoundPlay() {
  if (btnIndex != 1 && btnIndex != 3 && btnIndex != 5 && btnIndex != 7) return;
  if (core::GameHudController* hud = core::GameHudController::instance.get()) hud->VoiceForEncourage();
  else platform::logInfo("ExcavatorBtn: no GameHudController, encouragement voice skipped");
}

}  // namespace road
