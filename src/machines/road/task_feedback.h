// What a machine plays when its task ends: the screen wipe and the success voice. A scene without the
// wipe or the HUD still finishes the task; the skipped part is logged.
#pragma once

#include <string_view>

namespace core {
class UIFadeing;
}

namespace road {

// `after` names the task in the log line when the scene has no wipe ("loading", "filling").
void playWipe(core::UIFadeing* wipe, std::string_view after);
void voiceOnSuccess();

}  // namespace road
