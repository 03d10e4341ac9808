/*
 * Keeps a two-button panel to one open step at a time, showing the open step by a pulse. start()
 * sets the opening state, and WaterTankController later calls PipeUpComplete() and then offBar()
 * when its second pipe stage ends.
 */
#include "machines/road/unload_btn_sequence.h"

#include "machines/road/step_button.h"
#include "platform/ui/widgets.h"

namespace road {

void UnloadbtnSequence::reflect(platform::TypeBuilder<UnloadbtnSequence>& t) {
  using U = UnloadbtnSequence;
  t.field("pipeUpButton", &U::pipeUpButton).required()
      .field("SetAndUnload", &U::SetAndUnload).required()
      .field("progressbar", &U::progressbar)
      .field("fillcircles1", &U::fillcircles1)
      .field("fillcircles2", &U::fillcircles2)
      .method("PipeUpComplete", &U::PipeUpComplete)
      .method("offBar", &U::offBar);
}

void UnloadbtnSequence::start() {
  setPulse(pipeUpButton.get(), true);
  setUnlocked(pipeUpButton.get(), true);
  setUnlocked(SetAndUnload.get(), false);
  setPulse(SetAndUnload.get(), false);
}

// The first button is locked before the second is unlocked, so the two are not pressable together.
void UnloadbtnSequence::PipeUpComplete() {
  setPulse(pipeUpButton.get(), false);
  setUnlocked(pipeUpButton.get(), false);
  setUnlocked(SetAndUnload.get(), true);
  setPulse(SetAndUnload.get(), true);
  showFill(fillcircles1.get(), false);
}

void UnloadbtnSequence::offBar() {
  // reflect() does not mark this field as required, so it is tested before use.
  if (progressbar) progressbar->setActive(false);
}

}  // namespace road
