/*
 * Turns button presses into held virtual keys and hands queued swipes to subscribers. Enabled
 * touch buttons register themselves with the module; key presses are passed on to the buttons
 * bound to that key, and isHeld asks those buttons afresh, so no separate key state can fall out
 * of step. Swipes take another path: they wait in queue_ until inputPhase drains them in order
 * through deliver. Both the button list and the subscriber list are purged when a component is
 * destroyed.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/input/touch_button.h"

namespace platform {

// ---------------------------------------------------------------------------------------------------------
// keys and touch buttons
// ---------------------------------------------------------------------------------------------------------

bool InputModule::isHeld(std::string_view key) const {
  // A handful of buttons are live at a time: a scan is cheaper than keeping a second index in step with
  // every lock, hide and press.
  if (holdsSuspended_) return false;
  // Several buttons may share a key; one that is holding is enough, so the key stays held until
  // the last of them lets go.
  for (const TouchButton* b : buttons_)
    if (b->key == key && b->isHolding()) return true;
  return false;
}

void InputModule::pressKey(std::string_view key, int touch) {
  // Index loop: a press changes no list, but stay safe if one day it shows or hides something.
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i]->key == key) buttons_[i]->press(touch);
}

void InputModule::releaseKey(std::string_view key, int touch) {
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i]->key == key) buttons_[i]->release(touch);
}

// Registering twice leaves one entry, so the list keeps the order of enabling.
void InputModule::addButton(TouchButton& b) {
  if (std::find(buttons_.begin(), buttons_.end(), &b) == buttons_.end()) buttons_.push_back(&b);
}

void InputModule::removeButton(TouchButton& b) { std::erase(buttons_, &b); }

// Drops raw button pointers and owned handlers before they can outlive the component. Handlers
// with no owner stay until unsubscribed by id.
void InputModule::onComponentDestroyed(Component& c) {
  std::erase_if(buttons_, [&](const TouchButton* b) { return static_cast<const Component*>(b) == &c; });
  std::erase_if(subscribers_, [&](const Subscriber& s) { return s.owner.get() == &c; });
}

// Needs a current engine: the pointer is used without a check.
InputModule& input() { return Engine::current()->module<InputModule>(); }
bool isKeyHeld(std::string_view key) { return input().isHeld(key); }

std::string_view virtualKeyForKeyboard(std::string_view name) {
  auto is = [&](std::string_view a) {
    // Compares without regard to case, so "w" and "W" both give "Up". The unsigned char casts
    // matter because tolower is undefined for negative char values.
    if (a.size() != name.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(name[i])))
        return false;
    return true;
  };
  if (is("Up") || is("W")) return "Up";
  if (is("Down") || is("S")) return "Down";
  if (is("Left") || is("A")) return "Left";
  if (is("Right") || is("D")) return "Right";
  if (is("Space")) return "Brake";
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // W, A, S and D have already returned as driving keys, so they never come out as letters. The
  // result is a view into static storage and stays valid after the call; "m" gives index 12, "M".
  if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
    const size_t i = static_cast<size_t>(std::toupper(static_cast<unsigned char>(name[0])) - 'A');
    return kLetters.substr(i, 1);
  }
  return {};
}

SwipeDirection swipeDirectionOf(Vec2 delta, float minDistance) {
  // The zero test matters when minDistance is 0: a delta of (0,0) would otherwise pass the length
  // test and come out as Left.
  if (glm::length(delta) < minDistance || (delta.x == 0 && delta.y == 0)) return SwipeDirection::None;
  // A tie goes to the horizontal axis: (30,-30) with a minimum of 10 is Right.
  if (std::fabs(delta.x) >= std::fabs(delta.y)) return delta.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
  return delta.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
}

// ---------------------------------------------------------------------------------------------------------
// swipes
// ---------------------------------------------------------------------------------------------------------

void InputModule::queueSwipeStart(Vec2 position) {
  queue_.push_back({SwipePhase::Start, position, position, SwipeDirection::None});
}

void InputModule::queueSwipe(Vec2 position, SwipeDirection direction) {
  // The start position is left blank here and filled in by inputPhase, which knows the gesture's
  // start.
  queue_.push_back({SwipePhase::Move, position, {}, direction});
}

void InputModule::queueSwipeEnd(Vec2 position) { queue_.push_back({SwipePhase::End, position, {}, SwipeDirection::None}); }

SwipeSubscription InputModule::subscribe(SwipePhase phase, SwipeHandler handler, Component* owner) {
  // Ids count up from 1 and are not reused, so an old id cannot remove a newer subscription.
  const SwipeSubscription id = nextSubscription_++;
  subscribers_.push_back({id, phase, Ref<Component>(owner),
                          std::make_shared<const SwipeHandler>(std::move(handler))});
  return id;
}

void InputModule::unsubscribe(SwipeSubscription id) {
  std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
}

void InputModule::unsubscribeAll(const Component* owner) {
  // Without this return, null would match the handlers that have no owner and remove them all.
  if (!owner) return;
  std::erase_if(subscribers_, [owner](const Subscriber& s) { return s.owner.get() == owner; });
}

void InputModule::inputPhase() {
  // Swipes queued while these are delivered (a handler that queues one) wait for the next tick.
  draining_.clear();
  // Swapping gives queue_ the emptied buffer, so a handler that queues a swipe cannot reallocate
  // the list being walked.
  draining_.swap(queue_);
  for (Swipe& s : draining_) {
    // The start position belongs to the gesture, so the later phases carry it too.
    if (s.phase == SwipePhase::Start) swipeStart_ = s.position;
    else s.startPosition = swipeStart_;
    deliver(s);
  }
  draining_.clear();
}

void InputModule::deliver(const Swipe& s) {
  // Subscriptions made or dropped by a handler take effect from the next event: deliver to a snapshot.
  delivering_.clear();
  // The copies share ownership of the handler, so one that unsubscribes itself is not destroyed
  // while it runs.
  for (const Subscriber& sub : subscribers_)
    if (sub.phase == s.phase) delivering_.push_back(sub);
  for (size_t i = 0; i < delivering_.size(); ++i) {
    const Subscriber& sub = delivering_[i];
    // Checked just before each call, since an earlier handler may have destroyed this owner. An
    // ownerless handler passes both tests.
    if (sub.owner.isStale()) continue;
    if (const Component* c = sub.owner.get(); c && c->isDestroying()) continue;
    (*sub.handler)(s);
  }
  delivering_.clear();
}

// ---------------------------------------------------------------------------------------------------------
// TouchButton
// ---------------------------------------------------------------------------------------------------------

void TouchButton::reflect(TypeBuilder<TouchButton>& t) {
  t.field("key", &TouchButton::key)
      .field("pressBindingEnabled", &TouchButton::pressBindingEnabled)
      .field("label", &TouchButton::label)
      .method("press", &TouchButton::press)
      .method("release", &TouchButton::release)
      .method("endTouches", &TouchButton::endTouches)
      .method("setPressBindingEnabled", &TouchButton::setPressBindingEnabled)
      .method("enablePressBinding", &TouchButton::enablePressBinding)
      .method("disablePressBinding", &TouchButton::disablePressBinding);
}

// Computed from current state, so unlocking the binding during a press resumes the hold without a
// new press.
bool TouchButton::isHolding() const {
  return touches_ != 0 && pressBindingEnabled && registered_ && !isDestroying();
}

void TouchButton::press(int touch) {
  // A hidden or disabled button can't be touched, so its press never starts.
  if (!registered_ || isDestroying()) return;
  touches_ |= touchBit(touch);
}

// Clears one source's bit: with pointer (0) and keyboard (1) down touches_ is 3, and releasing the
// keyboard leaves 1, still pressed. Ids wrap at 32, so ids 32 apart share a bit.
void TouchButton::release(int touch) { touches_ &= ~touchBit(touch); }

void TouchButton::endTouches() { touches_ = 0; }

void TouchButton::onEnable() {
  // Starts with no touches, so a press from before the button was hidden cannot hold the key
  // again.
  touches_ = 0;
  registered_ = true;
  engine().module<InputModule>().addButton(*this);
}

void TouchButton::onDisable() {
  touches_ = 0;
  registered_ = false;
  engine().module<InputModule>().removeButton(*this);
}

void registerInputTypes(Registry& registry) {
  registry.add<TouchButton>();
  // The numbers follow the declaration order of SwipeDirection; change the two together.
  registry.addEnum<SwipeDirection>("SwipeDirection",
                                   {{"None", 0}, {"Left", 1}, {"Right", 2}, {"Up", 3}, {"Down", 4}});
}

}  // namespace platform
