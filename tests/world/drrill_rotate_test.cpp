// The drill bit's two parts counter-rotate while drilling and stand still otherwise.
#include <gtest/gtest.h>

#include "app/game_types.h"
#include "platform/engine/engine.h"
#include "platform/math/math.h"
#include "platform/platform_types.h"
#include "world/drrill_rotate.h"

namespace {

using namespace platform;

TEST(DrrillRotate, CounterRotatesTheTwoPartsOnlyWhileDrilling) {
  Engine engine;
  registerPlatformTypes(engine.registry());
  app::registerGameTypes(engine.registry());
  SceneObject* drill = engine.createObject("Drill");
  SceneObject* upper = engine.createObject("Upper", drill);
  SceneObject* lower = engine.createObject("Lower", drill);
  world::DrrillRotate* d = nullptr;
  {
    Engine::WakeBatch batch(engine);
    d = drill->addComponent<world::DrrillRotate>();
    d->UperDrillPart = upper;
    d->LowerPart = lower;
  }
  for (int i = 0; i < 6; ++i) engine.tick();
  EXPECT_EQ(upper->transform().localEulerAngles(), Vec3(0, 0, 0));
  d->Drilling = true;
  engine.tick();
  // 400 degrees a second by default, one frame of 1/60 s.
  EXPECT_NEAR(upper->transform().localEulerAngles().y, 400.0f / 60, 1e-3f);
  EXPECT_NEAR(lower->transform().localEulerAngles().y, 360 - 400.0f / 60, 1e-3f);
}

}  // namespace
