// The parking jam's vehicles and lot pieces: which way a swipe sends a vehicle, where it stops, the
// border that hands it to its way out, giving way to a vehicle already driving out, the gate's end.
#include <gtest/gtest.h>

#include "app/game_types.h"
#include "parkingjam/block_box.h"
#include "parkingjam/border.h"
#include "parkingjam/destroy.h"
#include "parkingjam/player_control.h"
#include "parkingjam/tq_parking_jam_game_handler.h"
#include "platform/engine/app.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/pathfinding_agent.h"
#include "platform/physics/rigidbody.h"
#include "platform/platform_types.h"
#include "platform/services/settings.h"
#include "platform/ui/audio.h"
#include "platform/ui/camera.h"
#include "platform/ui/widgets.h"
#include "support/temp_dir.h"

using namespace platform;
using parkingjam::PlayerControl;

namespace {

// ---------------------------------------------------------------------------------------------------------
// the swipe's direction, vehicle by vehicle
// ---------------------------------------------------------------------------------------------------------

struct SwipeRule {
  // Becomes the test's name. The beginning tells which way the vehicle faces or lies, the last
  // word which way the finger goes.
  const char* name;
  // right counts only when horizontal is set and up only when it is not; the flag for the other
  // axis is left false.
  bool horizontal, right, up;
  SwipeDirection swipe;
  int dir;  // what the swipe leaves in dir, from 0
  // The one word expected in the log, UP or DOWN, or empty when neither may appear.
  const char* logged;
};

class SwipeRules : public ::testing::TestWithParam<SwipeRule> {};

// The rule behind the table: 1 means forward along the vehicle, -1 backward, and 0 that the swipe
// runs across it and is ignored.
TEST_P(SwipeRules, SetTheDirectionAlongTheVehicle) {
  const SwipeRule& rule = GetParam();
  Engine engine;
  registerPlatformTypes(engine.registry());
  app::registerGameTypes(engine.registry());
  auto* control = engine.createObject("Vehicle")->addComponent<PlayerControl>();
  control->Horizontal = rule.horizontal;
  control->right = rule.right;
  control->up = rule.up;
  // Called directly with zero positions, so the result depends only on the three flags and the
  // swipe direction.
  control->On_Swipe({SwipePhase::Move, {0, 0}, {0, 0}, rule.swipe});
  EXPECT_EQ(control->dir, rule.dir);
  // Wrapped in string_view because comparing two char pointers would compare addresses. Both words
  // are counted for each rule, so a sideways swipe must log neither.
  EXPECT_EQ(engine.log().count("UP"), std::string_view(rule.logged) == "UP" ? 1u : 0u);
  EXPECT_EQ(engine.log().count("DOWN"), std::string_view(rule.logged) == "DOWN" ? 1u : 0u);
}

// A vehicle facing left and swiped right gets -1, as it has to back up, while the same swipe gives
// 1 to one facing right. The log follows the finger: a vehicle facing down that is swiped up logs
// UP and still gets -1.
INSTANTIATE_TEST_SUITE_P(
    EveryOrientation, SwipeRules,
    ::testing::Values(SwipeRule{"RightFacingRight", true, true, false, SwipeDirection::Right, 1, ""},
                      SwipeRule{"RightFacingLeft", true, true, false, SwipeDirection::Left, -1, ""},
                      SwipeRule{"LeftFacingRight", true, false, false, SwipeDirection::Right, -1, ""},
                      SwipeRule{"LeftFacingLeft", true, false, false, SwipeDirection::Left, 1, ""},
                      SwipeRule{"HorizontalUp", true, true, false, SwipeDirection::Up, 0, ""},
                      SwipeRule{"HorizontalDown", true, false, false, SwipeDirection::Down, 0, ""},
                      SwipeRule{"UpFacingUp", false, false, true, SwipeDirection::Up, 1, "UP"},
                      SwipeRule{"UpFacingDown", false, false, true, SwipeDirection::Down, -1, "DOWN"},
                      SwipeRule{"DownFacingDown", false, false, false, SwipeDirection::Down, 1, "DOWN"},
                      SwipeRule{"DownFacingUp", false, false, false, SwipeDirection::Up, -1, "UP"},
                      SwipeRule{"VerticalRight", false, false, true, SwipeDirection::Right, 0, ""},
                      SwipeRule{"VerticalNone", false, false, false, SwipeDirection::None, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------------
// a small lot seen from straight above
// ---------------------------------------------------------------------------------------------------------

// The lot's grid: cells 0.8 apart, vehicles two cells long (1.4) and one wide (0.6).
constexpr float kCell = 0.8f;

// An empty lot under a camera looking straight down, where +Z is up the screen and +X is right.
// The helpers add vehicles and pieces, and swipes go through the input module as real ones would.
class Lot : public ::testing::Test {
 protected:
  testing_support::TempDir data{"roadcrew-parking-lot"};
  std::unique_ptr<Engine> engine;
  Camera* camera = nullptr;

  void SetUp() override {
    engine = std::make_unique<Engine>();
    registerPlatformTypes(engine->registry());
    app::registerGameTypes(engine->registry());
    engine->module<RunSettings>().dataDir = data.path();
    engine->module<AppModule>().setOrientation(ScreenOrientation::Portrait);
    SceneObject* eye = engine->createObject("Camera");
    eye->transform().setPosition({0, 20, 0});
    // A pitch of 90 degrees points the camera at the ground, so a move along X or Z on the ground
    // stays a straight move on the screen.
    eye->transform().setEulerAngles({90, 0, 0});
    camera = eye->addComponent<Camera>();
  }

  static void solid(SceneObject* o, Vec3 size) {
    auto* box = o->addComponent<BoxCollider>();
    box->setSize(size);
    // Lifts the box off its middle: at the usual height of 0.8 it reaches from -0.15 to 0.65, so
    // the point 0.5 above the ground that swipe() aims at lies inside it.
    box->setCenter({0, 0.25f, 0});
  }

  // A vehicle centred at `at`, turned `yaw` degrees (0 faces up the screen, 90 right).
  PlayerControl* vehicle(const std::string& name, Vec3 at, float yaw) {
    SceneObject* o = engine->createObject(name);
    // A parked car and one on its way out carry the same tag; what differs between them is whether
    // PlayerControl is enabled.
    o->setTag("Player");
    o->transform().setPosition(at);
    o->transform().setEulerAngles({0, yaw, 0});
    // Kinematic, so that physics forces do not push it and its position changes only when code
    // moves it.
    o->addComponent<Rigidbody>()->setKinematic(true);
    solid(o, {0.6f, 0.8f, 1.4f});
    o->addComponent<AudioSource>();
    auto* agent = o->addComponent<PathfindingAgent>();
    // Starts switched off because the player drives first; the border switches it on at the
    // handover.
    agent->setEnabled(false);
    auto* control = o->addComponent<PlayerControl>();
    // Reads the flags from the pose as the camera sees it, so the position and the angles must be
    // set before this call.
    control->takeFlagsFromPose(camera);
    return control;
  }

  // The box is 0.7 wide and so stays inside one 0.8 cell, leaving a small gap to the cells beside
  // it.
  SceneObject* obstacle(Vec3 at) {
    SceneObject* o = engine->createObject("Cone");
    o->setTag("Obstacle");
    o->transform().setPosition(at);
    solid(o, {0.7f, 0.8f, 0.7f});
    return o;
  }

  // Makes a border, barrier or path end: the collider is added first, then the component under
  // test. The object is returned so that a test can fetch that component.
  template <class Piece>
  SceneObject* piece(const std::string& name, Vec3 at, Vec3 size) {
    SceneObject* o = engine->createObject(name);
    o->transform().setPosition(at);
    solid(o, size);
    o->addComponent<Piece>();
    return o;
  }

  // A finger down on the vehicle, moved one unit `way` on the ground, lifted.
  void swipe(Vec3 on, Vec3 way) {
    // Both ends are raised by the same 0.5, so the screen distance comes only from the ground
    // move.
    const Vec3 a = camera->worldToScreenPoint(on + Vec3{0, 0.5f, 0});
    const Vec3 b = camera->worldToScreenPoint(on + Vec3{0, 0.5f, 0} + way);
    auto& input = engine->module<InputModule>();
    input.queueSwipeStart({a.x, a.y});
    // The direction is worked out from the projected points and not from the ground vector, so it
    // is the one the player would see.
    input.queueSwipe({b.x, b.y}, swipeDirectionOf(Vec2{b.x - a.x, b.y - a.y}, 1));
    // The three phases are only queued here; the caller has to run some frames before a vehicle
    // reacts.
    input.queueSwipeEnd({b.x, b.y});
  }

  void runFor(double seconds) { engine->runFor(seconds); }
};

// One vehicle per quarter turn: 0 faces up, 90 right, 180 down and 270 left. Down and left show
// only as a false up or right. No frame is run, so the four on the same spot never collide.
TEST_F(Lot, AVehicleKnowsHowItLiesFromTheCamera) {
  struct Row {
    float yaw;
    bool horizontal, right, up;
  };
  for (const Row& row : {Row{0, false, false, true}, Row{90, true, true, false}, Row{180, false, false, false},
                         Row{270, true, false, false}}) {
    SCOPED_TRACE(row.yaw);
    const PlayerControl* v = vehicle("V", {0, 0, 0}, row.yaw);
    EXPECT_EQ(v->Horizontal, row.horizontal);
    EXPECT_EQ(v->right, row.right);
    EXPECT_EQ(v->up, row.up);
  }
}

// A swipe up on a vehicle two free cells below a blocker: it drives the two cells and stops short of
// it, on the grid.
struct Blocker {
  const char* name;
  // Chooses between a vehicle parked across the way and a cone, which also decides whether the
  // phone vibrates.
  bool parkedVehicle;
  const char* logged;
};

class StopsShort : public Lot, public ::testing::WithParamInterface<Blocker> {};

// The blocker sits at 2.8, and the mover must end with its centre at 1.6. Its front is then at
// 2.3, short of the cone's near side at 2.45 and of the parked vehicle's at 2.5.
TEST_P(StopsShort, InFrontOfWhatIsInTheWay) {
  PlayerControl* mover = vehicle("Mover", {0, 0, 0}, 0);
  // The mover fills the cells at -0.4 and 0.4; two free cells, then the blocker's cell at 2.8.
  const Vec3 blockerAt{0, 0, 0.4f + 3 * kCell};
  PlayerControl* parked = nullptr;
  if (GetParam().parkedVehicle) parked = vehicle("Parked", blockerAt, 90);
  else obstacle(blockerAt);
  runFor(0.1);
  swipe({0, 0, 0}, {0, 0, 1});
  runFor(1.0);
  EXPECT_NEAR(mover->transform().position().z, 2 * kCell, 1e-3f);
  EXPECT_FALSE(mover->Swipe);
  // Back to 0, so the stop is final until a new swipe; giving way to a leaving vehicle keeps the
  // direction instead.
  EXPECT_EQ(mover->dir, 0);
  EXPECT_EQ(engine->log().count(GetParam().logged), 1u);
  // Hitting a cone vibrates once, meeting a parked vehicle not at all.
  EXPECT_EQ(engine->module<AppModule>().vibrationCount(), GetParam().parkedVehicle ? 0 : 1);
  if (parked) {
    EXPECT_NEAR(parked->transform().position().z, blockerAt.z, 1e-4f) << "the parked one stays";
  }
  // The player may swipe it again: it moves the other way until it meets nothing, here for good.
  swipe(mover->transform().position(), {0, 0, -1});
  runFor(0.5);
  // It has gone back past its starting point, so the earlier stop does not hold it on the grid or
  // limit the way back.
  EXPECT_LT(mover->transform().position().z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(ObstaclesAndVehicles, StopsShort,
                         ::testing::Values(Blocker{"Obstacle", false, "Obstacle Ma Lag Gai"},
                                           Blocker{"ParkedVehicle", true, "Player Ma Lag Gai"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The swipes begin well away from both vehicles. One runs along A's axis and the other along B's,
// so neither vehicle stands still merely because the swipe was across it.
TEST_F(Lot, ASwipeThatStartsOffEveryVehicleMovesNothing) {
  PlayerControl* a = vehicle("A", {0, 0, 0}, 0);
  PlayerControl* b = vehicle("B", {2 * kCell, 0, 0}, 90);
  runFor(0.1);
  swipe({-3, 0, -3}, {0, 0, 1});
  swipe({-3, 0, -3}, {1, 0, 0});
  runFor(0.5);
  for (const PlayerControl* v : {a, b}) {
    EXPECT_FALSE(v->Swipe);
    EXPECT_FALSE(v->LerpStart);
    EXPECT_EQ(v->dir, 0);
  }
  // Compared exactly: not even a small correction to the grid is allowed.
  EXPECT_EQ(a->transform().position(), (Vec3{0, 0, 0}));
  EXPECT_EQ(b->transform().position(), (Vec3{2 * kCell, 0, 0}));
}

// The swipe starts on the vehicle but runs across it. The selection has to be dropped, or the
// vehicle would stay marked for a move without a direction.
TEST_F(Lot, ASwipeAcrossTheVehicleClearsItsSelection) {
  PlayerControl* v = vehicle("Across", {0, 0, 0}, 90);
  runFor(0.1);
  swipe({0, 0, 0}, {0, 0, 1});  // up, on a vehicle lying across the screen
  runFor(0.3);
  EXPECT_FALSE(v->LerpStart);
  EXPECT_FALSE(v->Swipe);
  EXPECT_EQ(v->dir, 0);
  EXPECT_EQ(v->transform().position(), (Vec3{0, 0, 0}));
}

// While a vehicle is moving, a swipe that starts elsewhere can still turn it round. The other one
// lies up the screen, so a swipe to the left is across it and leaves it parked.
TEST_F(Lot, AMovingVehicleTakesALaterSwipesDirectionAlongItsAxis) {
  PlayerControl* moving = vehicle("Moving", {0, 0, 0}, 90);
  PlayerControl* other = vehicle("Other", {0, 0, 4 * kCell}, 0);
  runFor(0.1);
  swipe({0, 0, 0}, {1, 0, 0});
  runFor(0.1);
  // Without a vehicle under way at this point the second swipe would prove nothing, so the test
  // stops here.
  ASSERT_TRUE(moving->Swipe);
  const float x = moving->transform().position().x;
  swipe(other->transform().position(), {-1, 0, 0});  // left: only the moving vehicle lies that way
  runFor(0.1);
  EXPECT_EQ(moving->dir, -1);
  EXPECT_TRUE(moving->Swipe);
  // Lower than just before the second swipe: it has already turned back and is not merely marked
  // to do so.
  EXPECT_LT(moving->transform().position().x, x);
  EXPECT_FALSE(other->Swipe);
}

// Setting the time scale to 0 must hold the vehicle exactly in place and still keep its swipe,
// since it drives on afterwards without a new one.
TEST_F(Lot, PauseFreezesAMovingVehicle) {
  PlayerControl* v = vehicle("V", {0, 0, 0}, 0);
  runFor(0.1);
  swipe({0, 0, 0}, {0, 0, 1});
  runFor(0.1);
  engine->setTimeScale(0);
  const Vec3 at = v->transform().position();
  runFor(1);
  EXPECT_EQ(v->transform().position(), at);
  engine->setTimeScale(1);
  runFor(0.1);
  EXPECT_GT(v->transform().position().z, at.z);
}

// ---------------------------------------------------------------------------------------------------------
// the border, the barriers and the way out
// ---------------------------------------------------------------------------------------------------------

TEST_F(Lot, TheBorderHandsAVehicleToItsWayOutOnce) {
  PlayerControl* v = vehicle("Leaving", {0, 0, 0}, 0);
  // A thin bar across the top of the lot, its near side at 1.5. The vehicle's front starts at 0.7,
  // so it has 0.8 to drive before they touch.
  SceneObject* border = piece<parkingjam::Border>("BorderT", {0, 0, 2 * kCell}, {4, 0.8f, 0.2f});
  runFor(0.1);
  swipe({0, 0, 0}, {0, 0, 1});
  runFor(0.5);
  auto* agent = v->object().getComponent<PathfindingAgent>();
  // The handover swaps the drivers: the swipe control is switched off and the pathfinding agent
  // on, so the two never steer together.
  EXPECT_FALSE(v->enabled());
  EXPECT_TRUE(agent->enabled());
  EXPECT_EQ(engine->log().count("WHAT!!!!!!!!!!!"), 1u);
  // Another contact on its way out changes nothing.
  border->getComponent<parkingjam::Border>()->onCollisionEnter(*v->object().getComponent<BoxCollider>());
  EXPECT_EQ(engine->log().count("WHAT!!!!!!!!!!!"), 1u);
  EXPECT_TRUE(agent->enabled());
}

// Sets the driving state by hand and calls the contact directly. No frame runs in between, so the
// cleared fields can only come from the barrier.
TEST_F(Lot, ABarrierOnTheEdgeStopsAVehicleThatReachesIt) {
  PlayerControl* v = vehicle("V", {0, 0, 0}, 0);
  SceneObject* barrier = piece<parkingjam::BlockBox>("Barrier", {0, 0, 2 * kCell}, {0.8f, 0.8f, 0.2f});
  runFor(0.1);
  v->Swipe = v->LerpStart = true;
  v->dir = 1;
  barrier->getComponent<parkingjam::BlockBox>()->onCollisionEnter(*v->object().getComponent<BoxCollider>());
  EXPECT_FALSE(v->Swipe);
  EXPECT_FALSE(v->LerpStart);
  EXPECT_EQ(v->dir, 0);
}

TEST_F(Lot, AVehicleGivesWayToOneDrivingOutAndGoesOnASecondLater) {
  PlayerControl* mover = vehicle("Mover", {0, 0, 0}, 0);
  // Placed like the parked blocker of the earlier test; only its disabled control tells the mover
  // that this one will clear the way by itself.
  PlayerControl* leaving = vehicle("Leaving", {0, 0, 3 * kCell}, 90);
  leaving->setEnabled(false);  // the border has handed it to its way out
  runFor(0.1);
  swipe({0, 0, 0}, {0, 0, 1});
  runFor(0.2);
  EXPECT_EQ(engine->log().count("Player Ma zoor sa Lag Gai"), 1u);
  EXPECT_FALSE(mover->Swipe);
  EXPECT_EQ(mover->dir, 1) << "it keeps its way";
  const float waitingAt = mover->transform().position().z;
  leaving->object().transform().setPosition({5, 0, 3 * kCell});  // gone round the corner
  // The wait began somewhere in the 0.2 s after the swipe, so at most 0.8 s of it has passed here.
  // After the next 0.6 s it is at least 1.2 s, and the vehicle must be driving again.
  runFor(0.6);
  EXPECT_NEAR(mover->transform().position().z, waitingAt, 1e-4f) << "it waits a second";
  runFor(0.6);
  // No second swipe was made: it sets off again by the direction it kept.
  EXPECT_TRUE(mover->Swipe);
  EXPECT_GT(mover->transform().position().z, waitingAt + 1);
}

TEST_F(Lot, TheEndOfThePathRemovesTheVehicleAndCountsItOut) {
  SceneObject* h = engine->createObject("Handler");
  auto* handler = h->addComponent<parkingjam::TQ_ParkingJamGameHandler>();
  // Two, so that one arrival leaves 1 and does not set off the win, which comes at 0.
  handler->TotalVehicles = 2;
  // A Ref and not a plain pointer, because it reads as empty once the object is destroyed and can
  // still be tested then.
  const Ref<SceneObject> arriving = &vehicle("Arriving", {0, 0, 0}, 0)->object();
  piece<parkingjam::Destroy>("End", {0, 0, 3}, {1, 0.8f, 0.6f});
  runFor(0.1);
  // The end piece begins at 2.7. From here the vehicle's front reaches 3.2 and overlaps it, while
  // at its first place it ended at 0.7.
  arriving->transform().setPosition({0, 0, 2.5f});
  runFor(0.1);
  EXPECT_FALSE(arriving) << "destroyed";
  EXPECT_EQ(handler->TotalVehicles, 1);
}

}  // namespace
