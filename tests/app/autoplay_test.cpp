// The autoplay player on tiny scenes: what it drives to, how it gets there with the driving panel's keys,
// and that its fingers act like a person's.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/touch_button.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {

using app::AutoPlayer;
using app::GroundPose;
using platform::SceneObject;
using platform::Vec3;

// Height is left out, so the vehicle's own height above or below the marker does not count towards
// the distance.
float flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// --- what to drive to -----------------------------------------------------------------------------------

struct TargetCase {
  const char* name;
  // Empty when no arrow is shown; an empty expected value means there is nowhere to drive.
  std::optional<GroundPose> arrow;
  std::vector<Vec3> rings, parkings;
  std::optional<Vec3> expected;
};

TEST(AutoplayTarget, FollowsWhatTheArrowPointsAtElseTheNearestThingShown) {
  const GroundPose vehicle{{0, 0, 0}, {0, 0, 1}};
  const GroundPose arrowAhead{{0, 2, 0}, {0, 0, 1}};
  const GroundPose arrowRight{{0, 2, 0}, {1, 0, 0}};
  // From the vehicle these are about 5.8, 40 and 30 m away, so the nearest is never the one an
  // arrow points at. The last lies 1 m off the line of the right-hand arrow, about 2 degrees, so
  // pointing at something has to allow a little slack.
  const Vec3 near{-5, 0, 3}, farAhead{0, 0, 40}, right{30, 0, 1};
  // In the third row the ring is not where the arrow points, so the target is 20 m along it from
  // the arrow's own place: {0, 2, 0} + 20 * {1, 0, 0} = {20, 2, 0}, height included.
  const TargetCase cases[] = {
      {"the ring the arrow points at, though another is nearer", arrowAhead, {near, farAhead}, {right}, farAhead},
      {"the parking marker the arrow points at once no ring lies that way", arrowRight, {near, farAhead}, {right}, right},
      {"along the arrow when it points at nothing shown", arrowRight, {near}, {}, Vec3{20, 2, 0}},
      {"without an arrow, the nearest ring", std::nullopt, {farAhead, near}, {right}, near},
      {"without an arrow or rings, the nearest parking marker", std::nullopt, {}, {farAhead, right}, right},
      {"nothing shown, nowhere to go", std::nullopt, {}, {}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto got = app::chooseDrivingTarget(vehicle, c.arrow, c.rings, c.parkings);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
    if (got) {
      // The full length, height included, unlike flat: the target along the arrow must keep the
      // arrow's height of 2.
      EXPECT_LT(glm::length(*got - *c.expected), 1e-4f) << c.name;
    }
  }
}

// --- driving there --------------------------------------------------------------------------------------

// A dumper on open ground with the driving panel shown and a parking marker to drive to.
struct DrivingScene {
  // The marker stays where it is created until a test moves it, so a test has to place it before
  // the player takes its first step.
  DrivingScene() {
    SceneObject* panel = engine.createObject("DrivingPanel");
    for (const char* k : {"Up", "Down", "Left", "Right", "Brake"})
      engine.createObject(k, panel)->addComponent<platform::TouchButton>()->key = k;
    SceneObject* v = engine.createObject("Dumper");
    v->setTag("Player");
    v->addComponent<platform::BoxCollider>()->setSize({2.4f, 2, 5});
    v->addComponent<platform::Rigidbody>();
    vehicle = v->addComponent<platform::VehicleController>();
    marker = engine.createObject("Parking");
    marker->setTag("parking");
  }

  Vec3 where() const { return vehicle->transform().position(); }

  // Plays until the vehicle is within `reach` of the marker; the seconds it took, or nothing.
  std::optional<double> driveTo(Vec3 target, double limit = 40, float reach = 2) {
    // The marker is moved before the player exists, and each drive gets a new player, so nothing
    // remembered from an earlier target can steer it.
    marker->transform().setPosition(target);
    AutoPlayer player(engine);
    const double start = engine.time().time;
    while (engine.time().time - start < limit) {
      player.step();
      engine.tick();
      // Tested after the tick, so a drive takes at least one step even if it starts within reach.
      // The limit and the result are both in simulated seconds.
      if (flat(where(), target) < reach) return engine.time().time - start;
    }
    return std::nullopt;
  }

  platform::Engine engine;
  platform::VehicleController* vehicle = nullptr;
  SceneObject* marker = nullptr;
};

TEST(AutoplayDriving, ReachesTargetsAllRoundFacingAwayFromMostOfThem) {
  struct Case {
    const char* name;
    Vec3 target;
    double within;  // seconds
  };
  // The vehicle starts at the origin facing +z. The two close targets are only about 3.6 and 4.5 m
  // away, yet get more time than the one 60 m ahead, since they cannot be reached by simply
  // driving forwards.
  const Case cases[] = {
      {"straight ahead", {0, 0, 60}, 8},
      {"hard right", {12, 0, 0}, 8},
      {"right behind", {0, 0, -25}, 12},
      {"close behind on the left, inside any forward turn", {-3, 0, -2}, 15},
      {"close on the right, tighter than full lock at speed", {4, 0, 2}, 12},
  };
  for (const auto& c : cases) {
    DrivingScene scene;
    const auto took = scene.driveTo(c.target);
    ASSERT_TRUE(took.has_value()) << c.name << ": ended at " << scene.where().x << ", " << scene.where().z;
    EXPECT_LT(*took, c.within) << c.name;
  }
}

TEST(AutoplayDriving, BacksOutOfAWallAndFindsAWayRound) {
  DrivingScene scene;
  SceneObject* wall = scene.engine.createObject("Wall");
  wall->transform().setPosition({0, 0, 8});
  // The wall spans x -4..4 across the straight line to the target. With a body 2.4 m wide the
  // vehicle's middle has to pass more than 5 m to one side, so pushing on or backing straight out
  // is not enough.
  wall->addComponent<platform::BoxCollider>()->setSize({8, 3, 1});
  const auto took = scene.driveTo({0, 0, 25}, 60);
  ASSERT_TRUE(took.has_value()) << "ended at " << scene.where().x << ", " << scene.where().z;
}

TEST(AutoplayDriving, PressesOnlyWhileTheDrivingPanelShowsAndPressesAgainWhenItComesBack) {
  DrivingScene scene;
  // Far enough away that the vehicle is still on its way throughout the test; arriving would end
  // the press for another reason.
  scene.marker->transform().setPosition({0, 0, 80});
  // The player is stepped here rather than through driveTo, because the keys have to be looked at
  // between frames and the same player must live through the panel's hiding and return.
  AutoPlayer player(scene.engine);
  auto play = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      player.step();
      scene.engine.tick();
    }
  };
  auto& input = scene.engine.module<platform::InputModule>();
  play(30);
  EXPECT_TRUE(input.isHeld("Up"));
  EXPECT_EQ(player.activity(), "driving");

  SceneObject* panel = scene.engine.findObject("DrivingPanel");
  panel->setActive(false);
  play(30);
  EXPECT_FALSE(input.isHeld("Up"));
  EXPECT_EQ(player.activity(), "waiting");
  // Read 30 frames after the panel went, when the vehicle may still be rolling. The 10 m allowed
  // below is for that coasting; a key still held for 120 more frames should carry it further.
  const float stoppedAt = scene.where().z;
  play(120);
  EXPECT_NEAR(scene.where().z, stoppedAt, 10) << "coasts to a stop with nothing pressed";

  panel->setActive(true);
  // Only two frames, so the new press has to come almost at once.
  play(2);
  EXPECT_TRUE(input.isHeld("Up")) << "a hidden panel ended the press; the player presses again";
}

// --- tapping ----------------------------------------------------------------------------------------------

TEST(AutoplayTapping, TapsThePlayButtonOnlyWhenAPersonCouldPressIt) {
  enum class Obstacle { None, CoveredByAPanel, NotInteractable, PanelHidden, OtherLabel };
  struct Case {
    const char* name;
    Obstacle obstacle;
    // An exact count: the single step and tick below must make one whole click, not two and not
    // half of one.
    int clicks;
  };
  const Case cases[] = {
      {"shown on top", Obstacle::None, 1},
      {"under an opaque panel", Obstacle::CoveredByAPanel, 0},
      {"locked", Obstacle::NotInteractable, 0},
      {"on a hidden panel", Obstacle::PanelHidden, 0},
      {"labelled otherwise", Obstacle::OtherLabel, 0},
  };
  for (const Case& c : cases) {
    platform::Engine engine;
    // Gives an object its place and size on the screen and hands it back, so that components can
    // be added in the same expression.
    auto place = [](SceneObject* o, platform::Vec2 at, platform::Vec2 size) {
      auto* rt = o->addComponent<platform::RectTransform>();
      rt->anchoredPosition = at;
      rt->sizeDelta = size;
      return o;
    };
    SceneObject* panel = place(engine.createObject("Mission"), {0, 0}, {1600, 900});
    SceneObject* play = place(engine.createObject("PlayButton", panel), {0, -300}, {400, 120});
    play->addComponent<platform::Image>();
    auto* button = play->addComponent<platform::Button>();
    int clicks = 0;
    button->addListener([&] { ++clicks; });
    // The spaces around the word are deliberate input: the label must be recognised with them,
    // while another word on the same button must not be.
    place(engine.createObject("Label", play), {0, 0}, {400, 120})
        ->addComponent<platform::Text>()
        ->text = c.obstacle == Obstacle::OtherLabel ? "Pause" : " Play ";
    // Made after the mission panel and larger than it, so it covers the button completely. The
    // button itself stays active and interactable, which leaves the cover as the only reason not
    // to tap.
    if (c.obstacle == Obstacle::CoveredByAPanel)
      place(engine.createObject("Loading"), {0, 0}, {1920, 1080})->addComponent<platform::Image>();
    if (c.obstacle == Obstacle::NotInteractable) button->interactable = false;
    if (c.obstacle == Obstacle::PanelHidden) panel->setActive(false);

    // Made once the scene is final. Each case differs from the first in one thing only, so a wrong
    // count points at that obstacle.
    AutoPlayer player(engine);
    player.step();
    engine.tick();
    EXPECT_EQ(clicks, c.clicks) << c.name;
  }
}

}  // namespace
