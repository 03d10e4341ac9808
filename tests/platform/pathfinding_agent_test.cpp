// The pathfinding agent: the way it plans over a waypoint graph, and the drive along it.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/physics/pathfinding_agent.h"
#include "platform/platform_types.h"

using namespace platform;

namespace {

// A ring round a 4 x 4 lot with the gate at the bottom and the road down from it:
//   3 TL ----------- TR 2
//      |             |
//   0 BL --- Gate --- BR 1      Gate 4, Out 5 below it
struct WayOut {
  const char* name;
  Vec3 from;
  std::vector<Vec3> route;
};

class AgentRoutes : public ::testing::TestWithParam<WayOut> {};

TEST_P(AgentRoutes, EnterTheRingBesideTheAgentAndTakeTheShorterWay) {
  const std::vector<Vec3> nodes{{-3, 0, -3}, {3, 0, -3}, {3, 0, 3}, {-3, 0, 3}, {0, 0, -3}, {0, 0, -6}};
  const std::vector<std::pair<size_t, size_t>> links{{0, 4}, {4, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}};
  const auto route = planWaypointRoute(GetParam().from, nodes, links, 5);
  ASSERT_EQ(route.size(), GetParam().route.size());
  for (size_t i = 0; i < route.size(); ++i) {
    EXPECT_NEAR(route[i].x, GetParam().route[i].x, 1e-4f) << i;
    EXPECT_NEAR(route[i].z, GetParam().route[i].z, 1e-4f) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    FromEachSide, AgentRoutes,
    ::testing::Values(
        WayOut{"TopLeftGoesLeftAbout", {-1, 0, 2.6f}, {{-1, 0, 3}, {-3, 0, 3}, {-3, 0, -3}, {0, 0, -3}, {0, 0, -6}}},
        WayOut{"TopRightGoesRightAbout", {1, 0, 2.6f}, {{1, 0, 3}, {3, 0, 3}, {3, 0, -3}, {0, 0, -3}, {0, 0, -6}}},
        WayOut{"RightSide", {2.6f, 0, 1}, {{3, 0, 1}, {3, 0, -3}, {0, 0, -3}, {0, 0, -6}}},
        WayOut{"BottomStraightToTheGate", {-1, 0, -2.6f}, {{-1, 0, -3}, {0, 0, -3}, {0, 0, -6}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AgentRoutes, NoneWhenTheDestinationIsCutOff) {
  const std::vector<Vec3> nodes{{0, 0, 0}, {1, 0, 0}, {5, 0, 5}};
  EXPECT_TRUE(planWaypointRoute({0, 0, 1}, nodes, {{0, 1}}, 2).empty());
  EXPECT_TRUE(planWaypointRoute({0, 0, 1}, nodes, {{0, 1}}, 7).empty());
}

// Two layouts with a graph of the same name, one shown: the agent takes the shown one, drives onto its
// link beside it and on to the destination, where it stops.
TEST(PathfindingAgentTest, DrivesTheShownGraphToItsDestination) {
  Engine engine;
  registerPlatformTypes(engine.registry());
  auto layout = [&](const char* name, float z, bool shown) {
    SceneObject* root = engine.createObject(name);
    SceneObject* graph = engine.createObject("ExitPath", root);
    SceneObject* a = engine.createObject("A", graph);
    SceneObject* b = engine.createObject("End", graph);
    a->transform().setPosition({-4, 0, z});
    b->transform().setPosition({4, 0, z});
    a->addComponent<WaypointNode>()->links = {Ref<SceneObject>(b)};
    b->addComponent<WaypointNode>();
    root->setActive(shown);
  };
  layout("Hidden", 10, false);
  layout("Shown", 2, true);
  SceneObject* car = engine.createObject("Car");
  car->transform().setPosition({0, 0.3f, 0});
  auto* agent = car->addComponent<PathfindingAgent>();
  agent->setEnabled(false);
  agent->graphName = "ExitPath";
  agent->destinationName = "End";
  agent->speed = 4;
  agent->setEnabled(true);
  ASSERT_EQ(agent->route().size(), 2u);
  EXPECT_NEAR(agent->route()[0].z, 2, 1e-4f) << "onto the shown layout's link, beside the car";
  EXPECT_NEAR(agent->route()[0].x, 0, 1e-4f);
  engine.runFor(3);
  EXPECT_TRUE(agent->arrived());
  EXPECT_NEAR(car->transform().position().x, 4, 1e-3f);
  EXPECT_NEAR(car->transform().position().z, 2, 1e-3f);
  EXPECT_NEAR(car->transform().position().y, 0.3f, 1e-4f) << "it keeps its own height";
}

TEST(PathfindingAgentTest, WithoutItsGraphItStaysAndSaysWhy) {
  Engine engine;
  registerPlatformTypes(engine.registry());
  SceneObject* car = engine.createObject("Car");
  auto* agent = car->addComponent<PathfindingAgent>();
  agent->setEnabled(false);
  agent->graphName = "ExitPath";
  agent->destinationName = "End";
  agent->setEnabled(true);
  engine.runFor(0.5);
  EXPECT_TRUE(agent->route().empty());
  EXPECT_EQ(car->transform().position(), (Vec3{0, 0, 0}));
  EXPECT_TRUE(engine.log().contains("PathfindingAgent on Car: no active object 'ExitPath' holding the waypoints"));
}

}  // namespace
