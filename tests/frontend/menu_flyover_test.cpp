// The camera behind the menus: where it stands on its round and that it always looks at the point it
// circles.
#include "frontend/menu_flyover.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/math/math.h"

namespace {

using namespace platform;

struct RoundCase {
  const char* name;
  float seconds;
  Vec3 expected;  // where the camera stands then
};

class MenuFlyoverRound : public ::testing::TestWithParam<RoundCase> {};

// A point at (10, 0, 20), circled at 30 from it and 12 above, 3 degrees a second from due south.
TEST_P(MenuFlyoverRound, StandsOnItsCircleAndLooksAtThePoint) {
  const RoundCase& c = GetParam();
  Engine engine;
  auto* fly = engine.createObject("Camera")->addComponent<frontend::MenuFlyover>();
  fly->center = {10, 0, 20};
  fly->radius = 30;
  fly->height = 12;
  fly->lookHeight = 2;
  fly->degreesPerSecond = 3;
  fly->onEnable();
  engine.runFor(c.seconds);
  const Transform& t = fly->transform();
  EXPECT_NEAR(t.position().x, c.expected.x, 0.05f);
  EXPECT_NEAR(t.position().y, c.expected.y, 0.05f);
  EXPECT_NEAR(t.position().z, c.expected.z, 0.05f);
  const Vec3 toPoint = glm::normalize(Vec3{10, 2, 20} - t.position());
  EXPECT_GT(glm::dot(t.forward(), toPoint), 0.9999f) << "looks away from the point";
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuFlyoverRound,
                         ::testing::Values(RoundCase{"AtTheStart", 0, {10, 12, -10}},
                                           RoundCase{"AQuarterOnIn30s", 30, {-20, 12, 20}},
                                           RoundCase{"HalfWayIn60s", 60, {10, 12, 50}},
                                           RoundCase{"RoundAgainIn120s", 120, {10, 12, -10}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
