// Turns the keyboard and mouse into what a player's fingers do: presses on touch buttons, clicks on
// buttons, drags of sliders, swipes. Nothing here holds a virtual key itself.
//
//   keys    arrows and WASD press the touch buttons bound to "Up", "Down", "Left", "Right", space the
//           ones bound to "Brake", other letters the ones bound to that letter (the step keys)
//   mouse   a press on a touch button holds it until the button is let go; a click on a button clicks
//           it when the press also ends on it; sliders and scrollbars follow a drag; a drag anywhere
//           else is a swipe; the wheel scrolls the scroll view under the pointer
#pragma once

#include <array>
#include <string>

#include "app/client/screen_mapping.h"
#include "app/client/ui_renderer.h"
#include "platform/engine/engine.h"

union SDL_Event;

namespace app {

class InputFeeder {
 public:
  explicit InputFeeder(const UiRenderer& ui) : ui_(ui) {}

  void handle(const SDL_Event& event, platform::Engine& engine, const ScreenMapping& mapping);
  // Lets go of every key and the pointer (the window lost focus, an overlay took the screen).
  void releaseAll(platform::Engine& engine);
  // The widget the pointer holds down, if any.
  const platform::Component* pressed() const { return pressed_.get(); }

 private:
  static constexpr size_t kKeySlots = 5 + 26;  // the driving keys, then the letters

  void keyDown(platform::Engine& engine, int scancode, std::string_view key);
  void keyUp(platform::Engine& engine, int scancode);
  void pointerDown(platform::Engine& engine, platform::Vec2 point);
  void pointerMove(platform::Engine& engine, platform::Vec2 point);
  void pointerUp(platform::Engine& engine, platform::Vec2 point);
  void wheel(platform::Engine& engine, platform::Vec2 point, float amount);
  void drag(platform::Vec2 point);

  const UiRenderer& ui_;

  // Keys: which slot each scancode pressed, and how many keys hold each slot ("W" and the up arrow
  // share "Up": the key goes up when the last of them does).
  std::array<int8_t, 512> scancodeSlot_ = [] {
    std::array<int8_t, 512> a{};
    a.fill(-1);
    return a;
  }();
  std::array<uint8_t, kKeySlots> slotHolds_{};

  // The pointer.
  bool pointerHeld_ = false;
  platform::Ref<platform::Component> pressed_;
  platform::ScreenRect pressedRect_;
  std::string pressedKey_;  // the touch button's key when it was pressed, to let go of the same key
  bool swiping_ = false;
  platform::Vec2 lastSwipePoint_{0, 0};
};

}  // namespace app
