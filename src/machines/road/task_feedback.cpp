/*
 * Starts the wipe by enabling its component and plays the voice through the HUD's static instance,
 * read at each call; a missing one costs a warning, not the task.
 */
#include "machines/road/task_feedback.h"

#include <string>

#include "core/game_hud_controller.h"
#include "core/ui_fadeing.h"

namespace road {

void playWipe(core::UIFadeing* wipe, std::string_view after) {
  if (wipe) {
    wipe->setEnabled(true);
  } else {
    platform::logWarning("No UIFadeing in the scene: the screen wipe after " + std::string(after) + " is skipped");
  }
}

void voiceOnSuccess() {
  if (core::GameHudController* hud = core::GameHudController::instance.get()) {
    hud->VoiceSoundOnSuccess();
  } else {
    platform::logWarning("No GameHudController in the scene: the success voice is skipped");
  }
}

}  // namespace road
