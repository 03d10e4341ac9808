// The cameras' per-layer cull distances: the two fixed tables and a table set in the scene.
#include <gtest/gtest.h>

#include "app/game_types.h"
#include "platform/engine/engine.h"
#include "platform/platform_types.h"
#include "platform/ui/camera.h"
#include "world/lay.h"
#include "world/layermasking.h"
#include "world/manual_camera_clipping.h"

namespace {

using namespace platform;

// Runs a culling component beside a camera for one frame and returns the distances the camera
// ended up with. The wake batch attaches both before either wakes, and the result is a copy
// because the engine goes away on return. Whole tables are compared, so a distance on a layer that
// isn't listed fails too.
template <class Culling>
std::vector<float> distancesGiven() {
  Engine engine;
  registerPlatformTypes(engine.registry());
  app::registerGameTypes(engine.registry());
  SceneObject* o = engine.createObject("Camera");
  Camera* camera = nullptr;
  {
    Engine::WakeBatch batch(engine);
    camera = o->addComponent<Camera>();
    o->addComponent<Culling>();
  }
  engine.tick();
  return camera->layerCullDistances;
}

// Layers must lie in 0 to 31, as the index isn't checked; those not listed stay 0.
std::vector<float> table(std::initializer_list<std::pair<int, float>> set) {
  std::vector<float> t(32, 0.0f);
  for (auto [layer, d] : set) t[layer] = d;
  return t;
}

TEST(CameraCulling, LayermaskingDrawsLayersEightToTwelveToTheirDistances) {
  EXPECT_EQ(distancesGiven<world::layermasking>(), table({{8, 50}, {9, 100}, {10, 50}, {11, 150}, {12, 220}}));
}

TEST(CameraCulling, LayDrawsLayersEightToElevenToTheirDistances) {
  EXPECT_EQ(distancesGiven<world::lay>(), table({{8, 60}, {9, 180}, {10, 50}, {11, 50}}));
}

TEST(CameraCulling, ManualClippingHandsTheSceneTableToTheCamera) {
  Engine engine;
  registerPlatformTypes(engine.registry());
  app::registerGameTypes(engine.registry());
  SceneObject* o = engine.createObject("Camera");
  Camera* camera = nullptr;
  world::ManualCameraClipping* clipping = nullptr;
  {
    Engine::WakeBatch batch(engine);
    camera = o->addComponent<Camera>();
    clipping = o->addComponent<world::ManualCameraClipping>();
    // Filled in before the batch ends, so the entries are there when the component wakes.
    clipping->layerClipDistances[3].clipDistance = 75;
    clipping->layerClipDistances[31].clipDistance = 400;
  }
  engine.tick();
  EXPECT_EQ(camera->layerCullDistances, table({{3, 75}, {31, 400}}));
  // ResetDefaults reads this value, so it is set first; the 75 and 400 are overwritten as well.
  clipping->defaultClipDistance = 90;
  clipping->ResetDefaults();
  for (const auto& entry : clipping->layerClipDistances) EXPECT_FLOAT_EQ(entry.clipDistance, 90);
}

}  // namespace
