/*
 * Plays the game from SDL game controllers by turning buttons, sticks and triggers into virtual
 * keys, clicks, swipes and a moving highlight. handle records the pad's state and acts on it
 * according to the screen that shows: touch controls, a menu or the vehicle lot. On the controls,
 * wantedKeys works out the full set of keys from the recorded state and holdKeys sends only the
 * difference. update keeps keys, highlight and picked vehicle in step when the screen changes
 * without a pad event, and look reports the result. start must open SDL's subsystem before pad
 * events can come.
 */
#include "app/client/pad_feeder.h"

#include <SDL.h>

#include <algorithm>

#include "platform/input/input.h"
#include "platform/input/touch_button.h"

namespace app {

using platform::Engine;

namespace {

// A stick counts as pushed past this share of its travel and as back once under the lower one, so a
// stick resting near the edge does not flicker; the triggers press from the same share.
constexpr int kPushed = 16000;
constexpr int kReleased = 9000;

std::optional<PadButton> padButtonOf(uint8_t b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::Right;
    default: return std::nullopt;
  }
}

bool isDirection(PadButton b) {
  return b == PadButton::Up || b == PadButton::Down || b == PadButton::Left || b == PadButton::Right;
}

// Turns an axis value into -1, 0 or 1, with the previous step deciding between the two limits:
// from rest 12000 gives 0, but after 16000 has given 1, 12000 still gives 1 and 9000 gives 0. A
// swing straight to -16000 gives -1 without stopping at 0.
int stickStep(int previous, int value) {
  if (value >= kPushed) return 1;
  if (value <= -kPushed) return -1;
  if (previous > 0 && value > kReleased) return 1;
  if (previous < 0 && value < -kReleased) return -1;
  return 0;
}

platform::SwipeDirection swipeOf(PadButton d) {
  switch (d) {
    case PadButton::Up: return platform::SwipeDirection::Up;
    case PadButton::Down: return platform::SwipeDirection::Down;
    case PadButton::Left: return platform::SwipeDirection::Left;
    case PadButton::Right: return platform::SwipeDirection::Right;
    default: return platform::SwipeDirection::None;
  }
}

}  // namespace

PadFeeder::~PadFeeder() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  // Quits only what start opened, and after the pads are closed, since they belong to the
  // subsystem.
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool PadFeeder::start(const std::filesystem::path& dataDir, std::string& reason) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    reason = std::string("no gamepads: ") + SDL_GetError();
    return false;
  }
  // Set before the mappings are read, so the destructor shuts the subsystem down even when start
  // then returns false.
  started_ = true;
  std::error_code ec;
  const std::filesystem::path db = dataDir / "gamecontrollerdb.txt";
  if (!dataDir.empty() && std::filesystem::exists(db, ec) &&
      SDL_GameControllerAddMappingsFromFile(db.string().c_str()) < 0) {
    reason = db.string() + ": " + SDL_GetError();
    return false;
  }
  // The pads already plugged in arrive as added-device events, as those plugged in later do.
  return true;
}

// Returns true when the event was a pad's and is used up. Key, mouse and finger presses only
// switch lastUsed_ off and return false, so the caller can still give them to their own handler.
bool PadFeeder::handle(const SDL_Event& e, Engine& engine) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
        if (std::find(pads_.begin(), pads_.end(), pad) == pads_.end()) pads_.push_back(pad);
        else SDL_GameControllerClose(pad);  // opened twice: SDL counts references
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED: {
      // On removal SDL passes an instance id, whereas on adding it passes a device index, hence
      // the different lookup. A pad that was never opened here is not in pads_ and is skipped.
      SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which);
      const auto it = std::find(pads_.begin(), pads_.end(), pad);
      if (it != pads_.end()) {
        SDL_GameControllerClose(pad);
        pads_.erase(it);
      }
      // A pad pulled out mid-press lets go of what it held.
      if (pads_.empty()) releaseAll(engine);
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      lastUsed_ = true;
      if (const auto b = padButtonOf(e.cbutton.button)) buttonDown(engine, *b);
      return true;
    case SDL_CONTROLLERBUTTONUP:
      if (const auto b = padButtonOf(e.cbutton.button)) buttonUp(engine, *b);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      axis(engine, e.caxis.axis, e.caxis.value);
      return true;
    case SDL_KEYDOWN:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN:
      lastUsed_ = false;
      return false;
    default:
      return false;
  }
}

bool PadFeeder::closesOverlay(const SDL_Event& e) {
  if (e.type != SDL_CONTROLLERBUTTONDOWN) return false;
  const auto b = padButtonOf(e.cbutton.button);
  return b == PadButton::A || b == PadButton::B || b == PadButton::Start;
}

void PadFeeder::buttonDown(Engine& engine, PadButton b) {
  held_[b] = true;
  if (b == PadButton::Start) {
    // The controls go as the pause panel comes: what the pad held on them is let go first.
    holdKeys(engine, {});
    input_.backGesture(engine);
    return;
  }
  const PadScreen screen = padScreenOf(engine);
  screen_ = screen;
  if (screen == PadScreen::Controls) return holdKeys(engine, wantedKeys());
  if (isDirection(b)) return move(engine, b);
  if (screen != PadScreen::Menu) return;
  if (b == PadButton::A) {
    if (platform::Button* button = highlighted_.get(); button && button->isClickable()) input_.click(engine, *button);
  } else if (b == PadButton::B) {
    if (platform::Button* back = backButton(engine)) input_.click(engine, *back);
  }
}

void PadFeeder::buttonUp(Engine& engine, PadButton b) {
  held_[b] = false;
  // Keys still held are reworked even when the controls have gone, so a release is not lost with
  // them.
  if (!keysHeld_.empty() || padScreenOf(engine) == PadScreen::Controls) holdKeys(engine, wantedKeys());
}

void PadFeeder::axis(Engine& engine, int which, int value) {
  if (which == SDL_CONTROLLER_AXIS_TRIGGERRIGHT || which == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
    bool& trigger = which == SDL_CONTROLLER_AXIS_TRIGGERRIGHT ? throttle_ : brake_;
    // A released trigger needs 16000 to press; a pressed one stays so down to 9000, and 12000
    // keeps whichever state it was in.
    const bool now = value >= (trigger ? kReleased : kPushed);
    if (now && !trigger) lastUsed_ = true;
    trigger = now;
  } else if (which == SDL_CONTROLLER_AXIS_LEFTX || which == SDL_CONTROLLER_AXIS_LEFTY) {
    int& step = which == SDL_CONTROLLER_AXIS_LEFTX ? stickX_ : stickY_;
    // SDL's y grows downwards; the stick's "up" is up the screen.
    const int next = stickStep(step, which == SDL_CONTROLLER_AXIS_LEFTY ? -value : value);
    // One push is one step: a stick that stays pushed can keep sending values, and without this
    // each would move the highlight or swipe again.
    if (next == step) return;
    step = next;
    if (next != 0) {
      lastUsed_ = true;
      const PadScreen screen = padScreenOf(engine);
      if (screen == PadScreen::Menu || screen == PadScreen::Lot) {
        const PadButton d = which == SDL_CONTROLLER_AXIS_LEFTX ? (next > 0 ? PadButton::Right : PadButton::Left)
                                                               : (next > 0 ? PadButton::Up : PadButton::Down);
        if (screen == PadScreen::Lot) flick(engine, d);
        else move(engine, d);
        return;
      }
    }
  } else {
    return;
  }
  if (!keysHeld_.empty() || padScreenOf(engine) == PadScreen::Controls) holdKeys(engine, wantedKeys());
}

// Builds the whole set from the recorded state instead of tracking single presses. Several inputs
// can ask for one key, so with the right trigger and the d-pad both on "Up", letting one go leaves
// "Up" in the set.
std::vector<std::string> PadFeeder::wantedKeys() const {
  std::vector<std::string> keys;
  auto held = [&](PadButton b) {
    const auto it = held_.find(b);
    return it != held_.end() && it->second;
  };
  if (stickX_ < 0 || held(PadButton::Left)) keys.emplace_back("Left");
  if (stickX_ > 0 || held(PadButton::Right)) keys.emplace_back("Right");
  if (stickY_ > 0 || held(PadButton::Up) || throttle_) keys.emplace_back("Up");
  if (stickY_ < 0 || held(PadButton::Down)) keys.emplace_back("Down");
  if (brake_) keys.emplace_back("Brake");
  for (const PadButton b : {PadButton::A, PadButton::B, PadButton::X, PadButton::Y, PadButton::LeftShoulder,
                            PadButton::RightShoulder})
    if (held(b))
      for (std::string_view key : padStepKeys(b)) keys.emplace_back(key);
  return keys;
}

// Brings the pressed keys to exactly `keys`: from Left, Up to Up, Brake it releases Left, presses
// Brake and leaves Up alone.
void PadFeeder::holdKeys(Engine& engine, const std::vector<std::string>& keys) {
  for (const std::string& key : keysHeld_)
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) input_.releaseKey(engine, key, kPadTouchId);
  for (const std::string& key : keys)
    if (std::find(keysHeld_.begin(), keysHeld_.end(), key) == keysHeld_.end()) input_.pressKey(engine, key, kPadTouchId);
  keysHeld_ = keys;
  // Remembers which touch buttons showed at these presses; update compares this with what shows
  // later.
  const auto& shown = engine.module<platform::InputModule>().touchButtons();
  touches_.assign(shown.begin(), shown.end());
}

void PadFeeder::releaseAll(Engine& engine) {
  holdKeys(engine, {});
  held_.clear();
  stickX_ = stickY_ = 0;
  throttle_ = brake_ = false;
}

void PadFeeder::update(Engine& engine) {
  if (pads_.empty() && keysHeld_.empty()) return;
  const PadScreen screen = padScreenOf(engine);
  if (screen == PadScreen::Controls) {
    // A panel that came up since the keys were pressed has buttons those presses never reached: press
    // again what is held, on what shows now.
    const auto& shown = engine.module<platform::InputModule>().touchButtons();
    if (!std::equal(shown.begin(), shown.end(), touches_.begin(), touches_.end())) {
      const std::vector<std::string> keys = wantedKeys();
      // The empty call is needed: holdKeys skips keys it already holds, so without it nothing
      // would be pressed again. The second call also stores the new buttons, which stops this from
      // repeating.
      holdKeys(engine, {});
      holdKeys(engine, keys);
    }
  } else if (!keysHeld_.empty()) {
    holdKeys(engine, {});
  }
  screen_ = screen;
  // With the keyboard, mouse or touch in use no highlight is kept up; held keys were still dealt
  // with above.
  if (!lastUsed_) return;
  if (screen == PadScreen::Menu) {
    // A panel that comes up (or slides in) changes what is in reach: the highlight starts again on it.
    std::vector<platform::Button*> reach = buttonsInReach(engine);
    if (reach != reach_ || std::find(reach.begin(), reach.end(), highlighted_.get()) == reach.end())
      highlighted_ = firstHighlight(engine);
    reach_ = std::move(reach);
  } else if (screen == PadScreen::Lot) {
    const std::vector<PadVehicle> lot = vehiclesInReach(engine);
    const bool stillThere =
        std::any_of(lot.begin(), lot.end(), [&](const PadVehicle& v) { return v.object.get() == picked_.get(); });
    if (!stillThere) picked_ = lot.empty() ? nullptr : lot.front().object;
  }
}

void PadFeeder::move(Engine& engine, PadButton direction) {
  if (padScreenOf(engine) == PadScreen::Lot) {
    // The d-pad walks the lot in reading order: right and down to the next vehicle, left and up back.
    const std::vector<PadVehicle> lot = vehiclesInReach(engine);
    if (lot.empty()) return;
    auto at = std::find_if(lot.begin(), lot.end(), [&](const PadVehicle& v) { return v.object.get() == picked_.get(); });
    const bool forward = direction == PadButton::Right || direction == PadButton::Down;
    size_t i = at == lot.end() ? 0 : static_cast<size_t>(at - lot.begin());
    // Wraps at both ends: among 4 vehicles, forward from 3 gives 4 % 4 = 0 and back from 0 gives 3
    // % 4 = 3. The size is added before 1 is taken off because i is unsigned.
    if (at != lot.end()) i = forward ? (i + 1) % lot.size() : (i + lot.size() - 1) % lot.size();
    picked_ = lot[i].object;
    return;
  }
  platform::Button* from = highlighted_.get();
  // Without a usable highlight the press only puts one up; it does not also move it.
  if (!from || !from->isClickable()) {
    highlighted_ = firstHighlight(engine);
    return;
  }
  highlighted_ = nextHighlight(engine, *from, direction);
}

// The vehicle's place is looked up afresh, as it may have changed since it was picked; if the
// vehicle is out of reach, nothing is sent.
void PadFeeder::flick(Engine& engine, PadButton direction) {
  for (const PadVehicle& v : vehiclesInReach(engine))
    if (v.object.get() == picked_.get()) return input_.swipe(engine, v.at, swipeOf(direction));
}

PadLook PadFeeder::look(Engine& engine) const {
  PadLook look;
  look.glyphs = lastUsed_ && !pads_.empty();
  if (!look.glyphs) return look;
  look.pauseButton = input_.pauseOrResumeButton(engine);
  // Goes by the screen last seen by update or a button press, not a fresh look, so it matches the
  // highlight those kept.
  if (screen_ == PadScreen::Menu) look.highlighted = highlighted_.get();
  if (screen_ == PadScreen::Lot)
    for (const PadVehicle& v : vehiclesInReach(engine))
      if (v.object.get() == picked_.get()) look.pickedVehicle = v.at;
  return look;
}

}  // namespace app
