/*
 * Switches a panel from its first button to its second by pairing two settings on each: pulse and
 * unlocked. start() puts both buttons into a known state whatever the scene saved, and
 * PipeUpComplete() swaps the two states.
 */
#include "machines/road/unloadbtn_sequence.h"

#include "machines/road/step_button.h"
#include "platform/ui/widgets.h"

namespace road {

void UnloadbtnSequence::reflect(platform::TypeBuilder<UnloadbtnSequence>& t) {
  t.field("pipeUpButton", &UnloadbtnSequence::pipeUpButton).required()
      .field("SetAndUnload", &UnloadbtnSequence::SetAndUnload).required()
      .field("progressbar", &UnloadbtnSequence::progressbar)
      .field("fillcircles1", &UnloadbtnSequence::fillcircles1)
      .field("fillcircles2", &UnloadbtnSequence::fillcircles2)
      .method("PipeUpComplete", &UnloadbtnSequence::PipeUpComplete)
      .method("offBar", &UnloadbtnSequence::offBar);
}

void UnloadbtnSequence::start() {
  setStepButtonPulse(pipeUpButton.get(), true);
  setStepButtonUnlocked(pipeUpButton.get(), true);
  setStepButtonUnlocked(SetAndUnload.get(), false);
  setStepButtonPulse(SetAndUnload.get(), false);
}

// Nothing here checks that start() has run or that the pipe is really up; the caller decides when
// the step is over.
void UnloadbtnSequence::PipeUpComplete() {
  setStepButtonPulse(pipeUpButton.get(), false);
  setStepButtonUnlocked(pipeUpButton.get(), false);
  setStepButtonUnlocked(SetAndUnload.get(), true);
  setStepButtonPulse(SetAndUnload.get(), true);
  // The whole object carrying the image is switched off, not just its fill amount set to zero.
  if (fillcircles1) fillcircles1->object().setActive(false);
}

void UnloadbtnSequence::offBar() {
  if (progressbar) progressbar->setActive(false);
}

}  // namespace road
