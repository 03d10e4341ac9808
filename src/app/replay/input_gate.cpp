/*
 * Turns each player action into an InputEvent and carries it out on the engine. The public calls
 * fill in an event through plain(), keyEvent() or pointEvent() and pass it to submit(), which
 * drops it while live input is shut, and otherwise tells the listener and then calls apply().
 * apply() alone touches the game, and it looks at neither the shut flag nor the listener, so
 * replayed events get through and aren't recorded again.
 */
#include "app/replay/input_gate.h"

#include <algorithm>

#include "app/ui_hits.h"
#include "platform/adsdk/ad_network_module.h"
#include "platform/adsdk/sim_network.h"
#include "platform/input/touch_button.h"
#include "platform/store/kv_store.h"
#include "platform/ui/widgets.h"

namespace app {

using platform::InputModule;

namespace {

// The operations a pause button and a resume button call, in the gameplay HUD and the parking-jam
// screen; buttons bound in code are known by their names ("PauseButton", "Resume").
constexpr std::string_view kPauseOperations[] = {"pauseFun", "PauseGame"};
constexpr std::string_view kResumeOperations[] = {"resumeButton", "ResumeGame"};

// Escape is the desktop's back gesture: it pauses a game in play and resumes a paused one, through the
// buttons a player would press, so it can do nothing a hidden or locked button can't.
void backGesture(platform::Engine& engine) {
  // Returns after the pause click, since that click may bring up the resume button: going on would
  // pause and resume with one press.
  if (platform::Button* pause = shownButtonCalling(engine, kPauseOperations, "pause")) return pause->click();
  if (platform::Button* resume = shownButtonCalling(engine, kResumeOperations, "resume")) resume->click();
}

void dragWidget(platform::Engine& engine, platform::Vec2 pressedAt, float value) {
  // The widget is looked up again for each drag event, at the point where the press began, not
  // where the pointer is now. Anything but a slider or scrollbar there, or nothing at all, leaves
  // both casts null and the drag does nothing.
  platform::Component* widget = hitTestUi(engine, pressedAt).widget.get();
  if (auto* slider = dynamic_cast<platform::Slider*>(widget)) slider->setValue(value);
  else if (auto* bar = dynamic_cast<platform::Scrollbar*>(widget)) bar->setValue(value);
}

void scrollWheel(platform::Engine& engine, platform::Vec2 point, float notches) {
  platform::ScrollView* view = scrollViewAtPoint(engine, point);
  if (!view) return;
  // A tenth of the list's scroll range for each notch: 2 notches add 0.2 to the vertical position,
  // or take 0.2 from the horizontal one.
  constexpr float kPerNotch = 0.1f;
  const platform::Vec2 p = view->normalizedPosition();
  // The wheel scrolls vertically, or sideways in a list that only goes sideways.
  if (view->vertical) view->setVerticalNormalizedPosition(p.y + notches * kPerNotch);
  else if (view->horizontal) view->setHorizontalNormalizedPosition(p.x - notches * kPerNotch);
}

void closeFullScreenAd(platform::Engine& engine) {
  auto& ads = engine.module<platform::adsdk::AdNetworkModule>();
  if (ads.built()) ads.network().closeFullScreen();
}

}  // namespace

// Fields a kind doesn't use keep their defaults. InputEvent's == compares every field, so a stray
// value would make two like events differ.
InputEvent InputGate::plain(InputEvent::Kind kind) {
  InputEvent e;
  e.kind = kind;
  return e;
}

InputEvent InputGate::keyEvent(InputEvent::Kind kind, std::string_view key, int touch) {
  InputEvent e = plain(kind);
  e.key = key;
  e.touch = touch;
  return e;
}

InputEvent InputGate::pointEvent(InputEvent::Kind kind, platform::Vec2 point, float value) {
  InputEvent e = plain(kind);
  e.point = point;
  e.value = value;
  return e;
}

void InputGate::swipe(platform::Vec2 point, platform::SwipeDirection direction) {
  InputEvent e = pointEvent(InputEvent::Kind::Swipe, point);
  e.direction = direction;
  submit(e);
}

void InputGate::pause(bool paused) {
  InputEvent e = plain(InputEvent::Kind::Pause);
  e.on = paused;
  submit(e);
}

void InputGate::resized(int width, int height) {
  InputEvent e = plain(InputEvent::Kind::Resize);
  e.width = width;
  e.height = height;
  submit(e);
}

void InputGate::storeInt(std::string_view key, int value) {
  InputEvent e = keyEvent(InputEvent::Kind::StoreInt, key, 0);
  e.number = value;
  submit(e);
}

void InputGate::submit(const InputEvent& event) {
  if (shut_) return;
  // The listener hears of the event before it is done, so whatever the event sets off comes after
  // it in a recording.
  if (listener_) listener_(event);
  apply(event);
}

void InputGate::apply(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  InputModule& input = engine_.module<InputModule>();
  switch (e.kind) {
    case Kind::Press: input.pressKey(e.key, e.touch); break;
    case Kind::Release: input.releaseKey(e.key, e.touch); break;
    case Kind::Tap:
      // The cast gives null both for a miss and for a widget that isn't a button, so such a tap is
      // recorded but clicks nothing.
      if (auto* b = dynamic_cast<platform::Button*>(hitTestUi(engine_, e.point).widget.get())) b->click();
      break;
    case Kind::KeyClick:
      if (platform::Button* b = buttonForKey(engine_, e.key)) b->click();
      break;
    case Kind::Escape: backGesture(engine_); break;
    case Kind::Drag: dragWidget(engine_, e.point, e.value); break;
    case Kind::Wheel: scrollWheel(engine_, e.point, e.value); break;
    case Kind::SwipeStart: input.queueSwipeStart(e.point); break;
    case Kind::Swipe: input.queueSwipe(e.point, e.direction); break;
    case Kind::SwipeEnd: input.queueSwipeEnd(e.point); break;
    case Kind::AdClose: closeFullScreenAd(engine_); break;
    case Kind::Pause: engine_.setApplicationPaused(e.on); break;
    case Kind::Resize: break;
    case Kind::StoreInt: engine_.module<platform::KeyValueStore>().setInt(e.key, e.number); break;
  }
}

}  // namespace app
