// The player at the crane panel's step bar. The button to press is the one that pulses, can be pressed
// and shows a crane icon; the player holds its key while the button stays lit, which it does while the
// crane's motion for that press runs, lets go when the bar locks it, and looks again.
#pragma once

#include <memory>

#include "app/autoplay.h"

namespace app {

std::unique_ptr<Behaviour> workTheCraneBar();

}  // namespace app
