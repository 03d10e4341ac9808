#include "platform/input/input.h"

#include "platform/engine/engine.h"

namespace platform {

bool InputModule::isHeld(std::string_view key) const {
  auto it = holders_.find(std::string(key));
  return it != holders_.end() && !it->second.empty();
}

void InputModule::hold(std::string_view key, const void* holder) { holders_[std::string(key)][holder] = 1; }

void InputModule::release(std::string_view key, const void* holder) {
  auto it = holders_.find(std::string(key));
  if (it == holders_.end()) return;
  it->second.erase(holder);
  if (it->second.empty()) holders_.erase(it);
}

void InputModule::releaseAll(const void* holder) {
  for (auto it = holders_.begin(); it != holders_.end();) {
    it->second.erase(holder);
    it = it->second.empty() ? holders_.erase(it) : std::next(it);
  }
}

InputModule& input() { return Engine::current()->module<InputModule>(); }
bool isKeyHeld(std::string_view key) { return input().isHeld(key); }

}  // namespace platform
