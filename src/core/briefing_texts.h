// The mission briefings typed on the mission statement, one per level of each construction mode. They are
// the game's own wording, kept here and nowhere else.
#pragma once

#include <string_view>

namespace core {

// The briefing of a level (0-based index) of a mode ("SelectedMode"): road, transport or bridge. Empty for
// any other mode and for an index the mode has no briefing for.
std::string_view briefingText(int mode, int levelIndex);

}  // namespace core
