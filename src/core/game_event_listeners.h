// Listens to a level-completed channel and, optionally, a sub-level channel, and runs its response lists.
#pragma once

#include "core/event_channels.h"

namespace core {

class GameEventListeners : public platform::Component {
  ROADCREW_TYPE(GameEventListeners)
 public:
  platform::Ref<LevelCompleted> Event;            // required
  platform::Ref<SubLevelCompleted> SubLevelEvent;  // optional
  platform::ResponseList SubLevelresponse;
  platform::ResponseList reponse;

  static void reflect(platform::TypeBuilder<GameEventListeners>& t);
  void onEnable() override;
  void onDisable() override;

  // For scene wiring; the level channel runs `reponse` itself.
  void OnEventRasied();
  void OnSublevelCompletion();
};

}  // namespace core
