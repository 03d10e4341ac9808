// Virtual keys and swipe gestures.
//
// Nothing holds a virtual key directly: a key is held while a touch button bound to it is pressed, its
// press binding enabled and its object active (touch_button.h). The desktop keyboard and the autoplay
// player press touch buttons through pressKey/releaseKey, so a hidden panel or a locked step button
// cannot be worked around.
//
// Swipes are queued by the client or the autoplay player and delivered in the input phase, at the start
// of the next tick, to subscribers in subscription order. Screen points are in the reference units of
// the screen (app.h), origin at the bottom left, y up. Main thread only, like the game code it feeds.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/module.h"
#include "platform/math/math.h"

namespace platform {

class Engine;
class Registry;
class TouchButton;

enum class SwipeDirection { None, Left, Right, Up, Down };
enum class SwipePhase { Start, Move, End };

struct Swipe {
  SwipePhase phase = SwipePhase::Start;
  Vec2 position{0, 0};       // where the finger is now
  Vec2 startPosition{0, 0};  // where this swipe started
  SwipeDirection direction = SwipeDirection::None;  // Move only
};

using SwipeHandler = std::function<void(const Swipe&)>;
using SwipeSubscription = uint64_t;

class InputModule : public EngineModule {
 public:
  explicit InputModule(Engine& engine) : engine_(engine) {}

  // Global; sees every press, release, lock and hide at once. False for every key while holds are
  // suspended.
  bool isHeld(std::string_view key) const;

  // While suspended (a wipe covers the screen, say) no key counts as held; presses still land on their
  // buttons, so a key held through it counts again once holds resume.
  void suspendHolds(bool suspended) { holdsSuspended_ = suspended; }
  bool holdsSuspended() const { return holdsSuspended_; }

  // --- touch buttons -----------------------------------------------------------------------------
  // Presses (releases) touch `touch` of every touch button bound to `key` on an active object. The
  // client passes only the first key-down of a key, not its auto-repeats.
  void pressKey(std::string_view key, int touch = kKeyboardTouchId);
  void releaseKey(std::string_view key, int touch = kKeyboardTouchId);
  // Touch buttons that are enabled on active objects, in the order they were enabled.
  const std::vector<TouchButton*>& touchButtons() const { return buttons_; }

  // Touch ids: each source of presses has its own, so letting go of a key does not end a mouse press
  // on the same button.
  static constexpr int kPointerTouchId = 0;
  static constexpr int kKeyboardTouchId = 1;
  static constexpr int kAutoplayTouchId = 2;

  // --- swipes ------------------------------------------------------------------------------------
  void queueSwipeStart(Vec2 position);
  void queueSwipe(Vec2 position, SwipeDirection direction);
  void queueSwipeEnd(Vec2 position);

  // A handler for one phase. With an owner, the handler is skipped once the owner's destroy is
  // requested and dropped when it goes.
  SwipeSubscription subscribe(SwipePhase phase, SwipeHandler handler, Component* owner = nullptr);
  void unsubscribe(SwipeSubscription id);
  void unsubscribeAll(const Component* owner);

  Engine& engine() const { return engine_; }

  void inputPhase() override;
  void onComponentDestroyed(Component& c) override;

 private:
  friend class TouchButton;

  struct Subscriber {
    SwipeSubscription id;
    SwipePhase phase;
    Ref<Component> owner;  // empty for handlers that belong to no component
    std::shared_ptr<const SwipeHandler> handler;
  };

  void addButton(TouchButton& b);
  void removeButton(TouchButton& b);
  void deliver(const Swipe& s);

  Engine& engine_;
  std::vector<TouchButton*> buttons_;
  std::vector<Subscriber> subscribers_;
  std::vector<Subscriber> delivering_;  // reused snapshot, so a change during delivery waits
  std::vector<Swipe> queue_;
  std::vector<Swipe> draining_;
  Vec2 swipeStart_{0, 0};
  SwipeSubscription nextSubscription_ = 1;
  bool holdsSuspended_ = false;
};

// The current engine's input module.
InputModule& input();
bool isKeyHeld(std::string_view key);

// The virtual key a desktop key presses: arrows and WASD the driving keys "Up", "Down", "Left",
// "Right"; space "Brake"; any other letter itself in upper case ("m" -> "M"). Empty for other keys.
// Names as the client's keyboard layer spells them ("Up", "W", "Space").
std::string_view virtualKeyForKeyboard(std::string_view keyName);

// The direction of a drag: the dominant axis of `delta`, or None below `minDistance`.
SwipeDirection swipeDirectionOf(Vec2 delta, float minDistance);

void registerInputTypes(Registry& registry);

}  // namespace platform
