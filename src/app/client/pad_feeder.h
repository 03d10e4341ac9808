// Gamepads, through SDL's game controllers: any pad its mapping database knows (the one built into SDL,
// SDL_GAMECONTROLLERCONFIG, and gamecontrollerdb.txt in the data folder when there is one), plugged in
// before the game starts or while it runs. What each input does depends on the screen (pad_play.h); all of
// it goes through the input feeder's presses, clicks and swipes, as the keyboard's and the mouse's do.
//
//   left stick, d-pad   steer and drive ("Left", "Right", "Up", "Down"); in menus move the highlight; in
//                       the parking jam the d-pad picks a vehicle and a flick of the stick swipes it
//   right trigger       "Up" (throttle)        left trigger   "Brake"
//   A B X Y LB RB       the step keys of padStepKeys; in menus A presses the highlighted button, B backs out
//   Start               pause and resume, as Escape
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/client/input_feeder.h"
#include "app/client/ui_renderer.h"
#include "app/pad_play.h"
#include "platform/engine/engine.h"

union SDL_Event;
struct _SDL_GameController;

namespace app {

class PadFeeder {
 public:
  explicit PadFeeder(InputFeeder& input) : input_(input) {}
  ~PadFeeder();
  PadFeeder(const PadFeeder&) = delete;
  PadFeeder& operator=(const PadFeeder&) = delete;

  // Starts SDL's game controllers and adds the data folder's mappings; false, and why, when they can't start
  // (the game plays on without a pad).
  bool start(const std::filesystem::path& dataDir, std::string& reason);
  // Takes a pad's event, and notes a keyboard's or mouse's (the captions show keys again); true when the
  // event was the pad's.
  bool handle(const SDL_Event& e, platform::Engine& engine);
  // Before every tick: the pad's holds follow the controls on screen, the highlight and the picked vehicle
  // follow what is in reach.
  void update(platform::Engine& engine);
  // Lets go of everything the pad holds (the window went to the background, an overlay took the screen).
  void releaseAll(platform::Engine& engine);
  // The pad's look for this frame.
  PadLook look(platform::Engine& engine) const;
  // The pad was used since the keyboard or the mouse last was.
  bool lastUsed() const { return lastUsed_; }
  size_t padsOpen() const { return pads_.size(); }

  // A pad's button pressed while a full-screen overlay is up: true for the buttons that close it.
  static bool closesOverlay(const SDL_Event& e);

 private:
  void buttonDown(platform::Engine& engine, PadButton b);
  void buttonUp(platform::Engine& engine, PadButton b);
  void axis(platform::Engine& engine, int axis, int value);
  // The keys the pad holds now on the controls screen, from what is held on it.
  std::vector<std::string> wantedKeys() const;
  void holdKeys(platform::Engine& engine, const std::vector<std::string>& keys);
  void move(platform::Engine& engine, PadButton direction);
  void flick(platform::Engine& engine, PadButton direction);

  InputFeeder& input_;
  std::vector<_SDL_GameController*> pads_;
  bool started_ = false;
  bool lastUsed_ = false;

  std::map<PadButton, bool> held_;
  int stickX_ = 0, stickY_ = 0;  // -1, 0 or 1: the stick past its dead zone, x right, y up
  bool throttle_ = false, brake_ = false;

  std::vector<std::string> keysHeld_;                // pressed on the controls now, through kPadTouchId
  std::vector<const platform::TouchButton*> touches_;  // the touch buttons those presses landed on
  platform::Ref<platform::Button> highlighted_;
  std::vector<platform::Button*> reach_;  // the buttons in reach when the highlight was last placed
  platform::Ref<platform::SceneObject> picked_;
  std::optional<PadScreen> screen_;
};

}  // namespace app
