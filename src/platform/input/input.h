// Virtual keys. Nothing holds a key directly: touch buttons hold them while pressed (the desktop
// keyboard and the autoplay player press touch buttons), so a hidden panel or a locked step button
// cannot be worked around.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/module.h"

namespace platform {

class Engine;

class InputModule : public EngineModule {
 public:
  explicit InputModule(Engine& engine) : engine_(engine) {}

  // Global; sees changes at once.
  bool isHeld(std::string_view key) const;

  // A holder (a touch button's press binding) takes or gives back its hold on a key.
  void hold(std::string_view key, const void* holder);
  void release(std::string_view key, const void* holder);
  void releaseAll(const void* holder);

  Engine& engine() const { return engine_; }

 private:
  Engine& engine_;
  // key -> holders; a key is held while any holder holds it
  std::unordered_map<std::string, std::unordered_map<const void*, int>> holders_;
};

// The current engine's input module.
InputModule& input();
bool isKeyHeld(std::string_view key);

}  // namespace platform
