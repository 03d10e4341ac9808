/*
 * Connects the shared step bar to the road mode's EventSequencer and adds a voice after certain
 * steps.
 */
#include "machines/road/excavator_btn.h"

#include "core/game_hud_controller.h"
#include "machines/road/event_sequencer.h"
#include "platform/ui/widgets.h"

namespace road {

void ExcavatorBtn::reflect(platform::TypeBuilder<ExcavatorBtn>& t) {
  reflectShared(t);
  t.method("EncourageSoundPlay", &ExcavatorBtn::EncourageSoundPlay);
}

void ExcavatorBtn::findSequence() {
  // Assigned only on success, so a failed search keeps an earlier reference.
  if (auto* found = engine().findObjectOfType<EventSequencer>()) eventSequencer = found;
}

DigSequence* ExcavatorBtn::sequence() const { return eventSequencer.get(); }

void ExcavatorBtn::EncourageSoundPlay() {
  // An index of 3 goes on to the voice, while 2 or 9 returns silently.
  if (btnIndex != 1 && btnIndex != 3 && btnIndex != 5 && btnIndex != 7) return;
  if (core::GameHudController* hud = core::GameHudController::instance.get()) hud->VoiceForEncourage();
  else platform::logInfo("ExcavatorBtn: no GameHudController, encouragement voice skipped");
}

}  // namespace road
