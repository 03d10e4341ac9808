#include "app/client/input_feeder.h"

#include <SDL.h>

#include "platform/input/input.h"
#include "platform/input/touch_button.h"
#include "platform/ui/widgets.h"

namespace app {

using platform::InputModule;
using platform::Vec2;

namespace {

// A drag turns into a swipe step each time it has gone this far (reference units) in one direction.
constexpr float kSwipeStep = 24;

constexpr std::string_view kDrivingKeys[] = {"Up", "Down", "Left", "Right", "Brake"};

int slotOf(std::string_view key) {
  for (size_t i = 0; i < std::size(kDrivingKeys); ++i)
    if (key == kDrivingKeys[i]) return static_cast<int>(i);
  if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') return static_cast<int>(std::size(kDrivingKeys)) + (key[0] - 'A');
  return -1;
}

std::string_view keyOfSlot(int slot) {
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const auto driving = static_cast<int>(std::size(kDrivingKeys));
  return slot < driving ? kDrivingKeys[slot] : kLetters.substr(static_cast<size_t>(slot - driving), 1);
}

Vec2 windowPoint(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

}  // namespace

void InputFeeder::handle(const SDL_Event& e, platform::Engine& engine, const ScreenMapping& mapping) {
  switch (e.type) {
    case SDL_KEYDOWN:
      // Auto-repeats are not new presses.
      if (!e.key.repeat) keyDown(engine, e.key.keysym.scancode, SDL_GetKeyName(e.key.keysym.sym));
      break;
    case SDL_KEYUP:
      keyUp(engine, e.key.keysym.scancode);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && !pointerHeld_) {
        const Vec2 at = windowPoint(e.button.x, e.button.y);
        if (mapping.inPicture(at)) pointerDown(engine, mapping.toReference(at));
      }
      break;
    case SDL_MOUSEMOTION:
      if (pointerHeld_) pointerMove(engine, mapping.toReference(windowPoint(e.motion.x, e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && pointerHeld_)
        pointerUp(engine, mapping.toReference(windowPoint(e.button.x, e.button.y)));
      break;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      if (e.wheel.y != 0 && mapping.inPicture(windowPoint(x, y)))
        wheel(engine, mapping.toReference(windowPoint(x, y)), static_cast<float>(e.wheel.y));
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll(engine);
      break;
    default:
      break;
  }
}

void InputFeeder::releaseAll(platform::Engine& engine) {
  for (size_t sc = 0; sc < scancodeSlot_.size(); ++sc)
    if (scancodeSlot_[sc] >= 0) keyUp(engine, static_cast<int>(sc));
  if (pointerHeld_) {
    // Letting go where it was pressed would click a button: end the press without one.
    pressed_.reset();
    pointerUp(engine, lastSwipePoint_);
  }
}

// ---------------------------------------------------------------------------------------------------------
// keys
// ---------------------------------------------------------------------------------------------------------

void InputFeeder::keyDown(platform::Engine& engine, int scancode, std::string_view keyName) {
  if (scancode < 0 || static_cast<size_t>(scancode) >= scancodeSlot_.size() || scancodeSlot_[scancode] >= 0) return;
  const int slot = slotOf(platform::virtualKeyForKeyboard(keyName));
  if (slot < 0) return;
  scancodeSlot_[scancode] = static_cast<int8_t>(slot);
  if (slotHolds_[slot]++ == 0) engine.module<InputModule>().pressKey(keyOfSlot(slot), InputModule::kKeyboardTouchId);
}

void InputFeeder::keyUp(platform::Engine& engine, int scancode) {
  if (scancode < 0 || static_cast<size_t>(scancode) >= scancodeSlot_.size()) return;
  const int slot = scancodeSlot_[scancode];
  if (slot < 0) return;
  scancodeSlot_[scancode] = -1;
  if (--slotHolds_[slot] == 0) engine.module<InputModule>().releaseKey(keyOfSlot(slot), InputModule::kKeyboardTouchId);
}

// ---------------------------------------------------------------------------------------------------------
// the pointer
// ---------------------------------------------------------------------------------------------------------

void InputFeeder::pointerDown(platform::Engine& engine, Vec2 point) {
  pointerHeld_ = true;
  lastSwipePoint_ = point;
  const UiHit hit = ui_.hitTest(engine, point);
  platform::Component* widget = hit.widget.get();
  if (!widget) {
    // A press on bare screen is a swipe; one on a picture that takes no press is nothing.
    swiping_ = !hit.covered;
    if (swiping_) engine.module<InputModule>().queueSwipeStart(point);
    return;
  }
  pressed_ = hit.widget;
  pressedRect_ = hit.rect;
  if (auto* touch = dynamic_cast<platform::TouchButton*>(widget)) {
    pressedKey_ = touch->key;
    engine.module<InputModule>().pressKey(pressedKey_, InputModule::kPointerTouchId);
  } else {
    drag(point);
  }
}

void InputFeeder::pointerMove(platform::Engine& engine, Vec2 point) {
  if (swiping_) {
    const auto direction = platform::swipeDirectionOf(point - lastSwipePoint_, kSwipeStep);
    if (direction == platform::SwipeDirection::None) return;
    engine.module<InputModule>().queueSwipe(point, direction);
    lastSwipePoint_ = point;
    return;
  }
  lastSwipePoint_ = point;
  drag(point);
}

void InputFeeder::pointerUp(platform::Engine& engine, Vec2 point) {
  pointerHeld_ = false;
  if (swiping_) {
    swiping_ = false;
    engine.module<InputModule>().queueSwipeEnd(point);
  }
  if (!pressedKey_.empty()) {
    engine.module<InputModule>().releaseKey(pressedKey_, InputModule::kPointerTouchId);
    pressedKey_.clear();
  }
  platform::Component* widget = pressed_.get();
  pressed_.reset();
  // A click counts when the press ends on the button it started on, as on a touch screen.
  if (auto* button = dynamic_cast<platform::Button*>(widget)) {
    if (ui_.hitTest(engine, point).widget.get() == button) button->click();
  }
}

void InputFeeder::drag(Vec2 point) {
  platform::Component* widget = pressed_.get();
  const platform::ScreenRect& r = pressedRect_;
  const bool horizontal = r.size.x >= r.size.y;
  const float along = horizontal ? (point.x - r.min.x) / std::max(r.size.x, 1.0f)
                                 : (point.y - r.min.y) / std::max(r.size.y, 1.0f);
  if (auto* slider = dynamic_cast<platform::Slider*>(widget)) slider->setValue(along);
  else if (auto* bar = dynamic_cast<platform::Scrollbar*>(widget)) bar->setValue(along);
}

void InputFeeder::wheel(platform::Engine& engine, Vec2 point, float amount) {
  auto* view = ui_.scrollViewAt(engine, point);
  if (!view) return;
  constexpr float kPerNotch = 0.1f;
  const Vec2 p = view->normalizedPosition();
  // The wheel scrolls vertically, or sideways in a list that only goes sideways.
  if (view->vertical) view->setVerticalNormalizedPosition(p.y + amount * kPerNotch);
  else if (view->horizontal) view->setHorizontalNormalizedPosition(p.x - amount * kPerNotch);
}

}  // namespace app
