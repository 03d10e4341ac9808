// Small pieces the road-machine tests build their scenes from.
#pragma once

#include <string>

#include "core/event_channels.h"
#include "core/ui_fadeing.h"
#include "platform/engine/engine.h"
#include "platform/ui/widgets.h"

namespace machine_scene {

inline core::InputScritableObject* inputChannel(platform::Engine& engine, const std::string& name,
                                                core::InputType type) {
  auto* c = engine.assets().create<core::InputScritableObject>(name);
  c->inputType = type;
  return c;
}

// The screen wipe, off between wipes as the scene holds it.
inline core::UIFadeing* screenWipe(platform::Engine& engine) {
  platform::SceneObject* obj = engine.createObject("Wipe");
  platform::Engine::WakeBatch batch(engine);
  auto* wipe = obj->addComponent<core::UIFadeing>();
  wipe->image = engine.createObject("WipeImage", obj)->addComponent<platform::Image>();
  wipe->setEnabled(false);
  return wipe;
}

// Ticks until the first frame at or after game time t.
inline void runUntil(platform::Engine& engine, double t) {
  while (engine.time().time < t - 1e-6) engine.tick();
}

}  // namespace machine_scene
