// The built-in player. It plays as a person does: it looks at the screen (which panels and buttons are
// shown and can be pressed, which checkpoint rings and parking markers are shown, where the guidance
// arrow points, where the vehicle is) and acts only with taps on buttons and presses on touch buttons
// through the input module. It never calls a component.
//
// What it does is a list of behaviours, each "when this is on screen, press that", asked in order every
// frame; the first one that acts takes the frame. Machines' step bars join the list as behaviours.
#pragma once

#include <limits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/rect_transform.h"

namespace platform {
class Button;
}

namespace app {

// Where a vehicle is and which way it faces, on the ground plane.
struct GroundPose {
  platform::Vec3 position{0, 0, 0};
  platform::Vec3 forward{0, 0, 1};  // unit length, y = 0
};

// The screen as the player reads it. Queries walk the scene as it is now; nothing is cached across
// frames, so what was hidden a moment ago is not seen.
class PlayerView {
 public:
  struct ShownButton {
    platform::Button* button = nullptr;
    platform::ScreenRect rect;
  };

  struct ShownWidget {
    platform::SceneObject* object = nullptr;
    platform::ScreenRect rect;  // as shown, scrolled
    platform::ScreenRect clip;  // what the scroll views above leave of the screen
  };

  explicit PlayerView(platform::Engine& engine) : engine_(engine) {}

  platform::Engine& engine() const { return engine_; }
  double now() const;

  // Every widget shown, in drawing order, as walkShownUi visits them. A person takes in the screen once
  // a frame and the player asks it many questions: the walk is made once a frame, and again after a tap
  // of the player's (a click's handler may show or hide things at once).
  template <class Visit>
  void visitShownUi(Visit& visit) const {
    for (const ShownWidget& w : shownUi()) visit(*w.object, w.rect, w.clip);
  }

  // A shown button that can be pressed and whose label reads `label` (letter case aside).
  std::optional<ShownButton> button(std::string_view label) const;
  // A touch button bound to `key` is shown.
  bool touchButtonShown(std::string_view key) const;
  // The level's result panel is up.
  bool winPanelShown() const;
  bool failPanelShown() const;

  // The vehicle the driving controls drive.
  std::optional<GroundPose> vehicle() const;
  // Where the vehicle's guidance arrow points from, and which way (ground plane); none while hidden.
  std::optional<GroundPose> guidanceArrow() const;
  // Shown objects with this tag ("checkpoint" rings, "parking" markers), their world positions.
  void shownTagged(std::string_view tag, std::vector<platform::Vec3>& out) const;
  // The same objects themselves, to read how they look.
  void shownTagged(std::string_view tag, std::vector<const platform::SceneObject*>& out) const;

 private:
  const std::vector<ShownWidget>& shownUi() const;
  const std::vector<platform::SceneObject*>& shownObjects() const;
  bool current(uint64_t& frame, uint64_t& taps) const;

  platform::Engine& engine_;
  mutable std::vector<ShownWidget> shownUi_;
  mutable std::vector<platform::SceneObject*> shownObjects_;
  mutable uint64_t uiFrame_ = ~uint64_t{0}, uiTaps_ = 0, objectsFrame_ = ~uint64_t{0}, objectsTaps_ = 0;
};

// The player's fingers. Keys are held while a behaviour asks for them each frame; at the end of the
// frame every key nobody asked for is let go.
class PlayerHands {
 public:
  explicit PlayerHands(platform::Engine& engine) : engine_(engine) {}
  ~PlayerHands();

  // A tap at a screen point: clicks the button there, if that is what the point shows.
  void tap(platform::Vec2 point);
  // Keeps a finger on the touch buttons bound to `key` this frame.
  void hold(std::string_view key);
  bool holding(std::string_view key) const;
  void endFrame();
  void releaseAll();

 private:
  void press(std::string_view key);

  platform::Engine& engine_;
  std::vector<std::string> held_;         // keys with a finger on them
  std::vector<std::string_view> wanted_;  // asked for this frame (string literals of the behaviours)
};

// The keys of the driving panel one frame wants.
struct DrivingKeys {
  bool up = false, down = false, left = false, right = false, brake = false;
};

// A finger on each driving key `keys` asks for, this frame.
void holdDrivingKeys(PlayerHands& hands, const DrivingKeys& keys);

// Drives towards a point with the driving panel's digital keys: steers by the angle to the target,
// eases off where the turn is too tight for the speed, and backs up when it stops getting anywhere.
// The speed is read off the pose over time, as a person judges it.
class Driver {
 public:
  struct Tuning {
    float turnRateDegrees = 70;   // at full lock
    float topSpeed = 12;
    float slowestSpeed = 2.5f;    // below this the wheels hardly turn the vehicle
    float steerDeadbandDegrees = 3;
    float stuckSpeed = 0.5f;      // slower than this with the throttle down counts as stuck
    float stuckSeconds = 1.0f;
    float noProgressSeconds = 8;  // no metre gained on the target for this long: back up and try again
    float reverseSeconds = 1.5f;
    float detourSeconds = 1.2f;   // driving off to one side after backing out, more each try
  };

  Driver() = default;
  explicit Driver(Tuning tuning) : tuning_(tuning) {}

  // `speedLimit` caps the speed driven at, below the vehicle's own (slowing for a mark ahead, say).
  DrivingKeys keysFor(const GroundPose& pose, platform::Vec3 target, double now,
                      float speedLimit = std::numeric_limits<float>::infinity());
  // Forget the speed and progress seen so far (a new vehicle, the controls came back).
  void reset();

  // The signed angle in degrees from `forward` to the direction of `to`, on the ground plane; positive
  // to the right.
  static float angleTo(const GroundPose& pose, platform::Vec3 to);

 private:
  void measure(const GroundPose& pose, double now);
  void watchProgress(float distance, platform::Vec3 target, double now);
  void backUp(float side, double now, bool detour);

  Tuning tuning_;
  // speed over a short window of poses
  bool sampled_ = false;
  double sampleTime_ = 0;
  platform::Vec3 samplePosition_{0, 0, 0};
  float speed_ = 0;
  // getting unstuck: back up swinging the nose to one side, then drive off that way a while
  double slowSince_ = -1;
  double reverseUntil_ = -1;
  double detourUntil_ = -1;
  float side_ = 1;  // -1 left, +1 right
  int attempts_ = 0;
  platform::Vec3 progressTarget_{0, 0, 0};
  float bestDistance_ = 0;
  double bestSince_ = 0;
  bool watching_ = false;
};

class Behaviour {
 public:
  virtual ~Behaviour() = default;
  // What the player is doing while this behaviour acts ("briefing", "driving"): for progress lines.
  virtual std::string_view activity() const = 0;
  // Acts if what it looks for is on screen; true when it took this frame.
  virtual bool act(const PlayerView& view, PlayerHands& hands) = 0;
};

class AutoPlayer {
 public:
  enum class Outcome { Playing, Won, Failed };

  // With the behaviours a road level needs: wait for the result, tap play and continue, work the shown
  // machine panel, drive.
  explicit AutoPlayer(platform::Engine& engine);

  void add(std::unique_ptr<Behaviour> behaviour);
  // Looks and acts once. Call it once a frame, before the tick.
  void step();

  Outcome outcome() const { return outcome_; }
  // What the last behaviour that acted was doing; "waiting" while none does.
  std::string_view activity() const { return activity_; }

 private:
  bool closeAd();
  PlayerView view_;
  PlayerHands hands_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  Outcome outcome_ = Outcome::Playing;
  std::string_view activity_ = "waiting";
};

// A full-screen ad covers everything, the menus too: while one is up the player lets go of what it
// holds, waits for the ad's close button and presses it. True while an ad is up.
bool waitOutFullScreenAd(platform::Engine& engine, PlayerHands& hands);

// Chooses where to drive from what is shown: the ring the guidance arrow points at, else the parking
// marker it points at, else a point ahead along the arrow; without an arrow, the nearest ring, then the
// nearest parking marker. None when nothing is shown to drive to.
std::optional<platform::Vec3> chooseDrivingTarget(const GroundPose& vehicle, const std::optional<GroundPose>& arrow,
                                                  const std::vector<platform::Vec3>& rings,
                                                  const std::vector<platform::Vec3>& parkings);

}  // namespace app
