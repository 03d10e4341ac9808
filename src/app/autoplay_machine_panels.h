// The player at a machine's control panel: the excavator's step bar, the dumper's unload button, the
// loading and filling buttons, the spray and asphalt two-step bars. Whatever the machine, the button to
// press now is the one that pulses for attention and can be pressed; the player holds its key until the
// button has had what it wants (it locks, goes away, or its fill circle is full), lets go, and looks
// again.
#pragma once

#include <memory>

#include "app/autoplay.h"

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

std::unique_ptr<Behaviour> workTheShownMachinePanel();

}  // namespace app
