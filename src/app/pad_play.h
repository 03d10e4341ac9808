// What a gamepad does on the screen the game shows, apart from the pad itself (SDL's game controllers
// are the client's): the fixed table of which pad button presses which touch-button keys, the glyph a
// caption shows for a key while the pad is in use, and what the screen is to the pad now.
//
//   controls  a touch button is in reach (the drive pad, a step bar): the left stick and the d-pad steer
//             and drive, the right trigger is "Up", the left one "Brake", the face buttons and shoulders
//             press step keys by kPadStepKeys
//   lot       a vehicle that takes swipes is in sight and nothing covers it (the parking jam): the d-pad
//             picks a vehicle, a flick of the left stick swipes it
//   menu      anything else: the d-pad (or a flick of the stick) moves a highlight over the buttons in
//             reach, A presses the highlighted one, B the one that goes back
// Start pauses and resumes everywhere, as Escape does.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/widgets.h"

namespace app {

enum class PadButton { A, B, X, Y, LeftShoulder, RightShoulder, Start, Back, Up, Down, Left, Right };

// The step keys a face button or shoulder presses; empty for the others. One button covers the first step
// of every bar whose keys are not M N B V C X (U, F, P), since no panel shows two of them at once.
std::span<const std::string_view> padStepKeys(PadButton button);

// The pad's glyph for a touch-button key ("M" -> "A", "Up" -> "RT"), empty for a key the pad can't press.
std::string_view padGlyphForKey(std::string_view key);
// The glyph of the button that pauses and resumes: Start, drawn as most pads print it (three bars).
inline constexpr std::string_view kPadPauseGlyph = "\xE2\x98\xB0";
// The glyph of the button the highlight is on.
inline constexpr std::string_view kPadPressGlyph = "A";

enum class PadScreen { Controls, Lot, Menu };
PadScreen padScreenOf(platform::Engine& engine);

// The clickable buttons a press at their middle reaches now, and those in a list that scrolling brings
// into reach, in drawing order.
std::vector<platform::Button*> buttonsInReach(platform::Engine& engine);
// Where the highlight starts on a screen: the largest button in reach (the one the screen is about), the
// first drawn of equals. Null when none is in reach.
platform::Button* firstHighlight(platform::Engine& engine);
// The button in reach nearest `from` in a direction (Up, Down, Left, Right), preferring those in line
// with it; `from` itself when none lies that way.
platform::Button* nextHighlight(platform::Engine& engine, platform::Button& from, PadButton direction);
// The middle of a button as it is shown (scrolled), where a tap presses it; none when it is out of sight.
std::optional<platform::Vec2> shownMiddle(platform::Engine& engine, const platform::Button& button);
// The button B presses: one in reach whose caption says it goes back ("BACK", "CLOSE", "NO", "RESUME").
platform::Button* backButton(platform::Engine& engine);

// The vehicles a swipe can start on (they take swipes, are in the picture and nothing drawn covers
// them), left to right and then top to bottom on screen, with the screen point a swipe starts at.
struct PadVehicle {
  platform::Ref<platform::SceneObject> object;
  platform::Vec2 at{0, 0};  // reference units
};
std::vector<PadVehicle> vehiclesInReach(platform::Engine& engine);

// What a gamepad changes in the picture: the highlight it moves over the buttons, the vehicle it picked,
// and, while it was the last thing used, its glyphs in place of the keys the captions show.
struct PadLook {
  bool glyphs = false;
  const platform::Component* highlighted = nullptr;  // the button A presses
  const platform::Component* pauseButton = nullptr;  // the button Start presses
  std::optional<platform::Vec2> pickedVehicle;       // where the picked vehicle is on screen
};

// The caption a text on `textObject` shows: its own, or, in the pad's look, the glyph of the pad button
// that presses the widget it labels (the button or touch button on its object or its parent): a touch
// button's by its key, "A" on the highlighted button, Start's on the pause button, none on the others.
std::string shownCaption(std::string_view text, const platform::SceneObject& textObject, const PadLook& pad);

}  // namespace app
