/*
 * Connects a component to its channels for as long as it is enabled, and runs its response lists
 * when they raise. Enabling and disabling must mirror each other: the channel's list accepts
 * duplicates and a removal takes out one entry, so an unmatched registration would make the
 * responses run twice.
 */
#include "core/game_event_listeners.h"

namespace core {

void GameEventListeners::reflect(platform::TypeBuilder<GameEventListeners>& t) {
  t.field("Event", &GameEventListeners::Event).required()
      .field("SubLevelEvent", &GameEventListeners::SubLevelEvent)
      .field("SubLevelresponse", &GameEventListeners::SubLevelresponse)
      .field("reponse", &GameEventListeners::reponse)
      .method("OnEventRasied", &GameEventListeners::OnEventRasied)
      .method("OnSublevelCompletion", &GameEventListeners::OnSublevelCompletion);
}

void GameEventListeners::onEnable() {
  if (Event) Event->RegisterListener(this);
  // The sub-level channel is optional, and without it OnSublevelCompletion runs only when called
  // directly.
  if (SubLevelEvent) SubLevelEvent->RegisterListener(this);
}

void GameEventListeners::onDisable() {
  if (Event) Event->UnregisterListener(this);
  if (SubLevelEvent) SubLevelEvent->UnregisterListener(this);
}

void GameEventListeners::OnEventRasied() { reponse.invoke(); }

void GameEventListeners::OnSublevelCompletion() {
  platform::logInfo("sublevel");
  SubLevelresponse.invoke();
}

}  // namespace core
