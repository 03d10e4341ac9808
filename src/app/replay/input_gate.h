// The one way in for everything a player does to the game: the desktop client's keys, clicks, drags,
// wheel and swipes, the autoplay player's holds, taps and swipes, the close button of a full-screen ad,
// the window going to the background and coming back, and what a run's driver stores mid-run. Each arrives as an InputEvent in layout units (the
// screen's reference units, app.h), is handed to the listener (a recorder writes it down with its frame)
// and then done to the game. A replay shuts the live way in and feeds the recorded events through
// apply(), so a replayed run meets the very same calls.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/module.h"
#include "platform/input/input.h"

namespace app {

struct InputEvent {
  enum class Kind {
    Press,       // a finger, key or the player goes down on the touch buttons of `key`, with `touch`
    Release,     // and lifts
    Tap,         // a click at `point`: the button the hit test finds there is clicked
    KeyClick,    // the key named `key` clicks the shown button that shows it under its caption
    Escape,      // the back gesture: the shown pause button, else the shown resume button
    Drag,        // the slider or scrollbar pressed at `point` is set to `value` (0 to 1)
    Wheel,       // the scroll view at `point` scrolls by `value` notches
    SwipeStart,  // a swipe starts at `point`
    Swipe,       // goes on to `point` in `direction`
    SwipeEnd,    // ends at `point`
    AdClose,     // the close button of the full-screen ad
    Pause,       // the app goes to the background (`on`) or comes back
    Resize,      // the window is now `width` x `height` pixels: nothing the game sees, kept for the window
    StoreInt,    // the run's driver stores `number` under `key` (the campaign's first lot of the parking jam)
  };
  Kind kind = Kind::Tap;
  std::string key;
  int touch = 0;
  platform::Vec2 point{0, 0};
  float value = 0;
  platform::SwipeDirection direction = platform::SwipeDirection::None;
  bool on = false;
  int width = 0, height = 0;
  int number = 0;

  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

class InputGate : public platform::EngineModule {
 public:
  explicit InputGate(platform::Engine& engine) : engine_(engine) {}

  // Live input: heard by the listener and done, unless a replay has shut the live way in.
  void submit(const InputEvent& event);
  void press(std::string_view key, int touch) { submit(keyEvent(InputEvent::Kind::Press, key, touch)); }
  void release(std::string_view key, int touch) { submit(keyEvent(InputEvent::Kind::Release, key, touch)); }
  void tap(platform::Vec2 point) { submit(pointEvent(InputEvent::Kind::Tap, point)); }
  void keyClick(std::string_view keyName) { submit(keyEvent(InputEvent::Kind::KeyClick, keyName, 0)); }
  void escape() { submit(plain(InputEvent::Kind::Escape)); }
  void drag(platform::Vec2 pressedAt, float value) { submit(pointEvent(InputEvent::Kind::Drag, pressedAt, value)); }
  void wheel(platform::Vec2 point, float notches) { submit(pointEvent(InputEvent::Kind::Wheel, point, notches)); }
  void swipeStart(platform::Vec2 point) { submit(pointEvent(InputEvent::Kind::SwipeStart, point)); }
  void swipe(platform::Vec2 point, platform::SwipeDirection direction);
  void swipeEnd(platform::Vec2 point) { submit(pointEvent(InputEvent::Kind::SwipeEnd, point)); }
  void closeAd() { submit(plain(InputEvent::Kind::AdClose)); }
  void pause(bool paused);
  void resized(int width, int height);
  // What a run's driver stores for the game as a person's choices would have (the campaign's first lot).
  void storeInt(std::string_view key, int value);

  // Does the event to the game, whoever sent it.
  void apply(const InputEvent& event);

  using Listener = std::function<void(const InputEvent&)>;
  void setListener(Listener listener) { listener_ = std::move(listener); }
  // While shut, live input is dropped: a replay is playing, and the keyboard or the player must not join in.
  void shutLiveInput(bool shut) { shut_ = shut; }
  bool liveInputShut() const { return shut_; }

 private:
  static InputEvent plain(InputEvent::Kind kind);
  static InputEvent keyEvent(InputEvent::Kind kind, std::string_view key, int touch);
  static InputEvent pointEvent(InputEvent::Kind kind, platform::Vec2 point, float value = 0);

  platform::Engine& engine_;
  Listener listener_;
  bool shut_ = false;
};

// The engine's gate.
inline InputGate& inputGate(platform::Engine& engine) { return engine.module<InputGate>(); }

}  // namespace app
