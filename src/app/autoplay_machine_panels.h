// The player at a machine's control panel: the excavator's step bar, the dumper's unload button, the
// loading and filling buttons, the spray and asphalt two-step bars. Whatever the machine, the button to
// press now is the one that pulses for attention and can be pressed; the player holds its key until the
// button has had what it wants (it locks, goes away, or its fill circle is full), lets go, and looks
// again.
#pragma once

#include <memory>
#include <string>

#include "app/autoplay.h"
#include "platform/engine/handle.h"

namespace platform {
class TouchButton;
}

namespace app {

// The shown step button a person would press now: on screen and not covered, unlocked, pulsing. The
// first in drawing order when several are; null when no button asks for a press.
platform::TouchButton* pulsingStepButton(const PlayerView& view);

// A press on `button` still does something: the button is shown and not covered, unlocked, and its fill
// circle, if it shows one, is not yet full.
bool worthHolding(const PlayerView& view, const platform::TouchButton& button);

// Holds the key of the step button that asks for a press until the press has done its work, then lets go
// for a frame before looking for the next one. Each panel's player says which pulsing buttons are its own
// and whether a held one is still running its motion.
class StepButtonHolder : public Behaviour {
 public:
  bool act(const PlayerView& view, PlayerHands& hands) override;

 protected:
  virtual bool isOwn(const platform::TouchButton&) const { return true; }
  virtual bool stillRunning(const platform::TouchButton&) const { return true; }

 private:
  platform::Ref<platform::TouchButton> held_;
  std::string key_;  // the held button's key, kept for the hands to read this frame
};

std::unique_ptr<Behaviour> workTheShownMachinePanel();

}  // namespace app
