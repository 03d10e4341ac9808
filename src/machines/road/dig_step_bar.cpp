/*
 * Keeps the step buttons in line with the excavator's progress. The excavator calls
 * stopCurrBtnTween when a key is used and ExecutionCompleted when its motion ends; the bar then
 * locks the old button, offers the next and hands its fill circle to the excavator. After the
 * sixth step it wraps to the first button.
 */
#include "machines/road/dig_step_bar.h"

#include "machines/road/dig_sequence.h"
#include "machines/road/step_button.h"
#include "platform/ui/widgets.h"

namespace road {

// Null for an index outside the list, so a list shorter than kStepCount is not read past its end.
platform::SceneObject* DigStepBar::button(int index) const {
  if (index < 0 || index >= static_cast<int>(inputBtns.size())) return nullptr;
  return inputBtns[static_cast<size_t>(index)].get();
}

platform::Image* DigStepBar::fillCircle(int index) const {
  if (index < 0 || index >= static_cast<int>(fillcircles.size())) return nullptr;
  return fillcircles[static_cast<size_t>(index)].get();
}

void DigStepBar::start() {
  findSequence();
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
  if (DigSequence* s = sequence()) s->FillButtonCircle = fillCircle(btnIndex);
  if (MainBar) MainBar->setActive(true);
}

void DigStepBar::offerCurrentStep() {
  setUnlocked(button(btnIndex), true);
  setPulse(button(btnIndex), true);
  resetFill(fillCircle(btnIndex), true);
  if (DigSequence* s = sequence()) s->FillButtonCircle = fillCircle(btnIndex);
}

void DigStepBar::ExecutionCompleted() {
  platform::logInfo("cas");
  afterStep();
  setPulse(button(btnIndex), false);
  setUnlocked(button(btnIndex), false);
  // Index 4 moves on to 5 at once; index 5 wraps to 0, and that button stays locked until
  // ActiveFirstBtn.
  if (btnIndex < kStepCount - 1) {
    releaseTouches(button(btnIndex));
    resetFill(fillCircle(btnIndex), false);
    ++btnIndex;
    offerCurrentStep();
  } else {
    resetFill(fillCircle(btnIndex), false);
    btnIndex = 0;
    // The pour that marks the second bucket runs after this call: still false means the first cycle ends.
    const DigSequence* s = sequence();
    if (!s || !s->issecondbucket) invoke("ActiveFirstBtn", 5);
  }
  Stopbtntweenchek = true;
}

void DigStepBar::stopCurrBtnTween() {
  // The excavator may call this in many frames of one held key; the flag lets only the first
  // through, until ExecutionCompleted sets it again.
  if (!Stopbtntweenchek) return;
  Stopbtntweenchek = false;
  setPulse(button(btnIndex), false);
  platform::logInfo("Stoopping tween btn");
}

void DigStepBar::completeAllTask() {
  // btnIndex has already wrapped to 0 when the last pour calls this, so it goes through all the
  // buttons, not just the current one.
  for (int i = 0; i < static_cast<int>(inputBtns.size()); ++i) {
    setPulse(button(i), false);
    setUnlocked(button(i), false);
    releaseTouches(button(i));
  }
  for (int i = 0; i < static_cast<int>(fillcircles.size()); ++i) showFill(fillCircle(i), false);
}

void DigStepBar::ActiveFirstBtn() {
  offerCurrentStep();
  // Opens the excavator's gate together with the button, so the second cycle can start at once.
  if (DigSequence* s = sequence()) s->ButtonpressedOneTime = true;
}

}  // namespace road
