/*
 * Takes SDL events one at a time and passes what they mean to the input gate as presses, swipes,
 * drags, wheel turns and clicks. Keys go through a table from scancode to slot and a count of
 * holders per slot. The mouse and the fingers share one path of down, move and up, with a Contact
 * keeping what the press started on in between. Positions are mapped from window to reference
 * units before they enter that path. Whatever is pressed must later be released, by its own up
 * event or by releaseAll.
 */
#include "app/client/input_feeder.h"

#include "app/replay/input_gate.h"
#include "app/ui_hits.h"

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

// Gives a virtual key its slot: "Left" is 2, "A" is 5 and "C" is 5 + 2 = 7. Other names, the empty
// one included, give -1 and the key is ignored. keyOfSlot undoes this and expects a slot in range.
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
      if (e.key.repeat) break;
      // The order decides: Escape first, then a button showing the key, then the touch buttons.
      // The first two never enter the scancode table, so their key-up finds no slot and does
      // nothing.
      if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) inputGate(engine).escape();
      // A menu's or dialog's button that shows this key under its caption is clicked by it.
      else if (buttonForKey(engine, SDL_GetKeyName(e.key.keysym.sym))) inputGate(engine).keyClick(SDL_GetKeyName(e.key.keysym.sym));
      else keyDown(engine, e.key.keysym.scancode, SDL_GetKeyName(e.key.keysym.sym));
      break;
    case SDL_KEYUP:
      keyUp(engine, e.key.keysym.scancode);
      break;
    // A finger also moves SDL's mouse; those copies are left out, the finger itself counts.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !mouse_.held) {
        const Vec2 at = windowPoint(e.button.x, e.button.y);
        if (mapping.inPicture(at)) contactDown(mouse_, engine, mapping.toReference(at));
      }
      break;
    case SDL_MOUSEMOTION:
      // No test for the picture here or on release: a drag that began inside it may run past its
      // edge and must still be followed to its end.
      if (mouse_.held && e.motion.which != SDL_TOUCH_MOUSEID)
        contactMove(mouse_, engine, mapping.toReference(windowPoint(e.motion.x, e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && mouse_.held)
        contactUp(mouse_, engine, mapping.toReference(windowPoint(e.button.x, e.button.y)), true);
      break;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      if (e.wheel.y != 0 && mapping.inPicture(windowPoint(x, y)))
        wheel(engine, mapping.toReference(windowPoint(x, y)), static_cast<float>(e.wheel.y));
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      finger(e, engine, mapping);
      break;
    case SDL_WINDOWEVENT:
      // Releases made while another window has the focus may not arrive here, so holds end now
      // instead of lasting until the player returns.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll(engine);
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) inputGate(engine).resized(e.window.data1, e.window.data2);
      break;
    default:
      break;
  }
}

// Ends key holds by the same path as real key-ups, so the holder counts come back to 0. A real
// key-up that arrives afterwards finds -1 in the table and changes nothing.
void InputFeeder::releaseAll(platform::Engine& engine) {
  for (size_t sc = 0; sc < scancodeSlot_.size(); ++sc)
    if (scancodeSlot_[sc] >= 0) keyUp(engine, static_cast<int>(sc));
  // Letting go where it was pressed would click a button: end the presses without one.
  if (mouse_.held) contactUp(mouse_, engine, mouse_.last, false);
  for (Contact& f : fingers_)
    if (f.held) contactUp(f, engine, f.last, false);
}

const platform::Component* InputFeeder::pressed() const {
  if (const platform::Component* c = mouse_.pressed.get()) return c;
  for (const Contact& f : fingers_)
    if (const platform::Component* c = f.pressed.get()) return c;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// keys
// ---------------------------------------------------------------------------------------------------------

void InputFeeder::keyDown(platform::Engine& engine, int scancode, std::string_view keyName) {
  // A scancode that already has a slot is left alone; counting it twice would leave the holder
  // count above 0 after its one key-up, and the virtual key stuck.
  if (scancode < 0 || static_cast<size_t>(scancode) >= scancodeSlot_.size() || scancodeSlot_[scancode] >= 0) return;
  const int slot = slotOf(platform::virtualKeyForKeyboard(keyName));
  if (slot < 0) return;
  scancodeSlot_[scancode] = static_cast<int8_t>(slot);
  // With W and the up arrow both down the count goes 0, 1, 2 and the gate hears one press; it
  // hears the release when the second key-up takes the count from 1 to 0.
  if (slotHolds_[slot]++ == 0) inputGate(engine).press(keyOfSlot(slot), InputModule::kKeyboardTouchId);
}

void InputFeeder::keyUp(platform::Engine& engine, int scancode) {
  if (scancode < 0 || static_cast<size_t>(scancode) >= scancodeSlot_.size()) return;
  const int slot = scancodeSlot_[scancode];
  if (slot < 0) return;
  scancodeSlot_[scancode] = -1;
  if (--slotHolds_[slot] == 0) inputGate(engine).release(keyOfSlot(slot), InputModule::kKeyboardTouchId);
}

// ---------------------------------------------------------------------------------------------------------
// pointers: the mouse and the fingers
// ---------------------------------------------------------------------------------------------------------

bool InputFeeder::anySwipe() const {
  if (mouse_.swiping) return true;
  for (const Contact& f : fingers_)
    if (f.swiping) return true;
  return false;
}

void InputFeeder::finger(const SDL_Event& e, platform::Engine& engine, const ScreenMapping& mapping) {
  // SDL reports fingers as shares of the window, so x 0.25 in a window 1280 wide is 320.
  const Vec2 window{e.tfinger.x * mapping.window.x, e.tfinger.y * mapping.window.y};
  const auto id = static_cast<int64_t>(e.tfinger.fingerId);
  Contact* contact = nullptr;
  for (Contact& f : fingers_)
    if (f.held && f.finger == id) contact = &f;
  if (e.type == SDL_FINGERDOWN) {
    if (contact || !mapping.inPicture(window)) return;
    for (Contact& f : fingers_)
      if (!f.held) {
        contact = &f;
        break;
      }
    if (!contact) return;  // more fingers than anyone plays with
    contact->finger = id;
    contactDown(*contact, engine, mapping.toReference(window));
    return;
  }
  if (!contact) return;
  if (e.type == SDL_FINGERMOTION) contactMove(*contact, engine, mapping.toReference(window));
  else contactUp(*contact, engine, mapping.toReference(window), true);
}

void InputFeeder::contactDown(Contact& c, platform::Engine& engine, Vec2 point) {
  c.held = true;
  c.last = point;
  const UiHit hit = ui_.hitTest(engine, point);
  platform::Component* widget = hit.widget.get();
  if (!widget) {
    // A press on bare screen is a swipe; one on a picture that takes no press is nothing.
    c.swiping = !hit.covered && !anySwipe();
    if (c.swiping) inputGate(engine).swipeStart(point);
    return;
  }
  c.pressed = hit.widget;
  c.pressedRect = hit.rect;
  c.pressedAt = point;
  if (auto* touch = dynamic_cast<platform::TouchButton*>(widget)) {
    c.pressedKey = touch->key;
    inputGate(engine).press(c.pressedKey, c.touchId);
  } else {
    // A slider or scrollbar is sent the pressed point at once, before any movement; drag ignores
    // other widgets.
    drag(c, engine, point);
  }
}

void InputFeeder::contactMove(Contact& c, platform::Engine& engine, Vec2 point) {
  if (c.swiping) {
    // Measured from the last step sent, not the last event, so slow movement adds up: three moves
    // of 10 the same way reach 30, pass 24 and send one step.
    const auto direction = platform::swipeDirectionOf(point - c.last, kSwipeStep);
    if (direction == platform::SwipeDirection::None) return;
    inputGate(engine).swipe(point, direction);
    c.last = point;
    return;
  }
  c.last = point;
  drag(c, engine, point);
}

void InputFeeder::contactUp(Contact& c, platform::Engine& engine, Vec2 point, bool click) {
  c.held = false;
  c.finger = -1;
  if (c.swiping) {
    c.swiping = false;
    inputGate(engine).swipeEnd(point);
  }
  if (!c.pressedKey.empty()) {
    inputGate(engine).release(c.pressedKey, c.touchId);
    c.pressedKey.clear();
  }
  platform::Component* widget = c.pressed.get();
  c.pressed.reset();
  // A click counts when the press ends on the button it started on, as on a touch screen.
  if (auto* button = dynamic_cast<platform::Button*>(widget); button && click) {
    // The hit test is made again at the release point, so sliding off the button, or the button
    // having gone from there, cancels the click.
    if (ui_.hitTest(engine, point).widget.get() == button) inputGate(engine).tap(point);
  }
}

void InputFeeder::drag(Contact& c, platform::Engine& engine, Vec2 point) {
  platform::Component* widget = c.pressed.get();
  if (!dynamic_cast<platform::Slider*>(widget) && !dynamic_cast<platform::Scrollbar*>(widget)) return;
  const platform::ScreenRect& r = c.pressedRect;
  const bool horizontal = r.size.x >= r.size.y;
  // The place along the longer side as a share of it: in a slider 200 wide starting at x 100, x
  // 150 gives 50 / 200 = 0.25. The floor of 1 keeps an empty rectangle from dividing by zero.
  // Nothing is clamped, so x 350 gives 1.25.
  const float along = horizontal ? (point.x - r.min.x) / std::max(r.size.x, 1.0f)
                                 : (point.y - r.min.y) / std::max(r.size.y, 1.0f);
  inputGate(engine).drag(c.pressedAt, along);
}

void InputFeeder::wheel(platform::Engine& engine, Vec2 point, float amount) {
  if (ui_.scrollViewAt(engine, point)) inputGate(engine).wheel(point, amount);
}

}  // namespace app
