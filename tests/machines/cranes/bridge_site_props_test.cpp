// The bridge site's props: the rows that step a gap or a robot along, the drifting water, the scrolling
// arrow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_types.h"
#include "machines/cranes/bridge_site_props.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/platform_types.h"
#include "platform/ui/render.h"

namespace {

using namespace platform;

// Builds small scenes in a bare engine and checks how they change as frames tick. The fixture
// registers the platform's types and then the game's; row() makes a parent whose children a
// stepper shows and hides, shown() turns their active flags into a string, and runFor() ticks
// until the engine clock has moved on. The row cases compare a sequence of such strings, while the
// water and arrow tests compare texture offsets with the engine clock.
class SitePropsTest : public ::testing::Test {
 protected:
  SitePropsTest() {
    registerPlatformTypes(engine.registry());
    app::registerGameTypes(engine.registry());
  }
  template <class Row>
  Row* row(int count, bool shownAtFirst) {
    SceneObject* o = engine.createObject("Row");
    std::vector<SceneObject*> items;
    for (int i = 0; i < count; ++i) {
      items.push_back(engine.createObject("Item" + std::to_string(i), o));
      items.back()->setActive(shownAtFirst);
    }
    // The list is filled before the batch goes out of scope, because the tests expect the first
    // step to show as soon as row() returns, with no tick in between.
    Engine::WakeBatch batch(engine);
    Row* r = o->addComponent<Row>();
    for (SceneObject* item : items) r->gameObjectsToActivate.emplace_back(item);
    return r;
  }
  // Which items are shown, as "101".
  static std::string shown(const cranes::RowStepper& r) {
    std::string s;
    for (const auto& o : r.gameObjectsToActivate) s += o->activeSelf() ? '1' : '0';
    return s;
  }
  void runFor(double seconds) {
    // The 1e-6 slack in the loop below keeps rounding in the clock from adding a whole extra
    // frame.
    const double end = engine.time().time + seconds;
    while (engine.time().time < end - 1e-6) engine.tick();
  }
  Engine engine;
};

struct RowCase {
  bool robots;
  int count;
  std::vector<std::string> steps;  // what shows at once, then after each interval
};

class RowStepTest : public SitePropsTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RowStepTest, StepsOncePerInterval) {
  const RowCase& c = GetParam();
  // The scene shows every arrow and hides every robot at first.
  cranes::RowStepper* r = c.robots ? static_cast<cranes::RowStepper*>(row<cranes::ActivateRobots>(c.count, false))
                                   : row<cranes::ActivateArrows>(c.count, true);
  std::vector<std::string> seen{shown(*r)};
  // The first string needs no time, so four strings take three seconds.
  for (size_t i = 1; i < c.steps.size(); ++i) {
    runFor(1);
    seen.push_back(shown(*r));
  }
  EXPECT_EQ(seen, c.steps);
}

// With three items the fourth string equals the first, which covers the wrap from the last item
// back to the first.
INSTANTIATE_TEST_SUITE_P(
    Rows, RowStepTest,
    ::testing::Values(RowCase{false, 3, {"011", "101", "110", "011"}},  // a gap runs along the arrows
                      RowCase{true, 3, {"100", "010", "001", "100"}},   // one robot walks along
                      RowCase{false, 1, {"1", "1"}},                    // a single arrow stays shown
                      RowCase{true, 1, {"0", "0"}}));                  // a single robot stays hidden

TEST_F(SitePropsTest, WaterDriftsOnlyWhileMovingAndUsesItsOwnRendererWithoutAMaterial) {
  SceneObject* water = engine.createObject("Water");
  auto* second = engine.assets().create<Material>("Water2");
  cranes::WaterMovement* w = nullptr;
  {
    Engine::WakeBatch batch(engine);
    water->addComponent<MeshRenderer>();
    w = water->addComponent<cranes::WaterMovement>();
    w->WaterMat2 = second;
    w->SpeedMat2 = 0.25f;
  }
  runFor(2);
  auto* r = water->getComponent<MeshRenderer>();
  EXPECT_EQ(r->textureOffset(), Vec2(0, 0)) << "still water keeps its offsets";
  w->IsMoving = true;
  engine.tick();
  // The drift follows the engine clock, not the time since IsMoving was set: after two still
  // seconds, one tick puts x just over 2 * 0.5 = 1.
  const float t = static_cast<float>(engine.time().time);
  EXPECT_NEAR(r->textureOffset().x, t * 0.5f, 1e-4f);
  EXPECT_NEAR(second->textureOffset.x, t * 0.25f, 1e-4f);
  EXPECT_TRUE(r->hasOwnMaterial()) << "the drift is the renderer's own";
}

TEST_F(SitePropsTest, ArrowScrollsSidewaysAndUpOnlyWhileItsBodyMovesFast) {
  SceneObject* arrow = engine.createObject("Arrow");
  cranes::animatearrow* a = nullptr;
  Rigidbody* body = nullptr;
  {
    Engine::WakeBatch batch(engine);
    arrow->addComponent<MeshRenderer>();
    body = arrow->addComponent<Rigidbody>();
    a = arrow->addComponent<cranes::animatearrow>();
  }
  runFor(1);
  EXPECT_EQ(a->offsety, 0) << "no body speed, no vertical scroll";
  EXPECT_NEAR(a->rend->textureOffset().x, static_cast<float>(engine.time().time) * 0.5f, 1e-4f);
  // The component gets the body only now, so the checks above cover a full second before this
  // assignment.
  a->rg = body;
  body->setVelocity({3, 0, 0});
  engine.tick();
  // At 0.5 a second, the tolerance of 0.05 allows a tenth of a second of scroll.
  EXPECT_NEAR(a->offsety, static_cast<float>(engine.time().time) * 0.5f, 0.05f);
}

}  // namespace
