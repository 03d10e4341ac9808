// Turns the keyboard, mouse and touch screen into what a player's fingers do: presses on touch buttons,
// clicks on buttons, drags of sliders, swipes, each handed to the input gate (app/replay/input_gate.h).
// Nothing here holds a virtual key itself.
//
//   keys     arrows and WASD press the touch buttons bound to "Up", "Down", "Left", "Right", space the
//            ones bound to "Brake", other letters the ones bound to that letter (the step keys); Escape
//            clicks the shown pause button, or else the shown resume button (known by the operation
//            their click calls, or by "pause" or "resume" in their names)
//   mouse    a press on a touch button holds it until the button is let go; a click on a button clicks
//            it when the press also ends on it; sliders and scrollbars follow a drag; a drag anywhere
//            else is a swipe; the wheel scrolls the scroll view under the pointer
//   fingers  each finger on a touch screen is a pointer of its own (drive with one, steer with another);
//            one swipe at a time
#pragma once

#include <array>
#include <cstdint>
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
  // Lets go of every key, the pointer and every finger (the window lost focus, an overlay took the
  // screen).
  void releaseAll(platform::Engine& engine);
  // The widget the mouse, or else a finger, holds down, if any.
  const platform::Component* pressed() const;

 private:
  static constexpr size_t kKeySlots = 5 + 26;  // the driving keys, then the letters
  static constexpr size_t kFingers = 8;

  // A mouse pointer or a finger, from press to release.
  struct Contact {
    int touchId = 0;
    int64_t finger = -1;  // SDL's finger id while held; the mouse has none
    bool held = false;
    platform::Ref<platform::Component> pressed;
    platform::ScreenRect pressedRect;
    platform::Vec2 pressedAt{0, 0};  // where the press went down, to find the slider it drags again
    std::string pressedKey;  // the touch button's key when it was pressed, to let go of the same key
    bool swiping = false;
    platform::Vec2 last{0, 0};
  };

  void keyDown(platform::Engine& engine, int scancode, std::string_view key);
  void keyUp(platform::Engine& engine, int scancode);

  void contactDown(Contact& c, platform::Engine& engine, platform::Vec2 point);
  void contactMove(Contact& c, platform::Engine& engine, platform::Vec2 point);
  // `click`: a press ending on the button it started on clicks it; false ends the press without one.
  void contactUp(Contact& c, platform::Engine& engine, platform::Vec2 point, bool click);
  static void drag(Contact& c, platform::Engine& engine, platform::Vec2 point);
  void wheel(platform::Engine& engine, platform::Vec2 point, float amount);
  void finger(const SDL_Event& e, platform::Engine& engine, const ScreenMapping& mapping);
  bool anySwipe() const;

  const UiRenderer& ui_;

  // Keys: which slot each scancode pressed, and how many keys hold each slot ("W" and the up arrow
  // share "Up": the key goes up when the last of them does).
  std::array<int8_t, 512> scancodeSlot_ = [] {
    std::array<int8_t, 512> a{};
    a.fill(-1);
    return a;
  }();
  std::array<uint8_t, kKeySlots> slotHolds_{};

  Contact mouse_;
  std::array<Contact, kFingers> fingers_ = [] {
    std::array<Contact, kFingers> f{};
    // Past the ids the engine gives the mouse, the keyboard and the autoplay player.
    for (size_t i = 0; i < f.size(); ++i) f[i].touchId = 3 + static_cast<int>(i);
    return f;
  }();
};

}  // namespace app
