// Where the two driving bridge levels can be failed: the river off the quay's edge for the crane truck,
// everywhere but the gangway and the barge; the banks for the barge. The way a careful player takes (the
// quay, the gangway's whole width, the barge's deck, the channel the barge sails) stays clear of them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "support/content_engine.h"

using namespace platform;

namespace {

struct ZoneCase {
  const char* name;
  const char* level;  // the template
  Vec3 point;         // a machine's side or nose there, a metre over the ground
  bool fails;
};

void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }

// Every trigger box tagged "Fail" below `o`.
void failZones(SceneObject& o, std::vector<BoxCollider*>& out) {
  if (o.compareTag("Fail"))
    for (BoxCollider* box : o.getComponents<BoxCollider>())
      if (box->isTrigger()) out.push_back(box);
  for (const Transform* child : o.transform().children()) failZones(child->object(), out);
}

bool inside(const BoxCollider& box, Vec3 world) {
  const Vec3 local = box.object().transform().inverseTransformPoint(world) - box.center();
  const Vec3 half = box.size() * 0.5f;
  return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

class BridgeFailZones : public ::testing::TestWithParam<ZoneCase>, protected testing_support::ContentEngine {};

TEST_P(BridgeFailZones, FailWhereTheMachinePlainlyGoesWrongAndNowhereOnItsWay) {
  const ZoneCase& c = GetParam();
  // Built inactive: only where the zones lie is looked at, nothing runs.
  SceneObject* level = instantiateInactive(c.level);
  ASSERT_NE(level, nullptr);
  std::vector<BoxCollider*> zones;
  failZones(*level, zones);
  ASSERT_FALSE(zones.empty()) << c.level << " has no fail zone";
  bool hit = false;
  for (const BoxCollider* box : zones) hit = hit || inside(*box, c.point);
  EXPECT_EQ(hit, c.fails) << c.name;
}

// The crane truck (2.8 wide, 6.6 long) crosses a 12-unit gangway at z -78 from the quay (x up to 245) to
// the barge (x 259 to 271, z -93 to -67); the barge (12 by 26) sails from z -80 to z 42 between banks at
// x 245 and 285.
INSTANTIATE_TEST_SUITE_P(
    Levels, BridgeFailZones,
    ::testing::Values(
        ZoneCase{"TruckInTheRiverNorthOfTheGangway", "Levels/Mode2Level1", {252, 1, -68}, true},
        ZoneCase{"TruckInTheRiverSouthOfTheGangway", "Levels/Mode2Level1", {252, 1, -88}, true},
        ZoneCase{"TruckOffTheQuayDownstream", "Levels/Mode2Level1", {250, 1, -150}, true},
        ZoneCase{"TruckPastTheBargesFarSide", "Levels/Mode2Level1", {278, 1, -80}, true},
        ZoneCase{"TruckOnTheQuay", "Levels/Mode2Level1", {241, 1, -80}, false},
        ZoneCase{"TruckOnTheGangwaysMiddle", "Levels/Mode2Level1", {252, 1, -78}, false},
        ZoneCase{"TruckAlongTheGangwaysSouthEdge", "Levels/Mode2Level1", {252, 1, -83.5f}, false},
        ZoneCase{"TruckAlongTheGangwaysNorthEdge", "Levels/Mode2Level1", {252, 1, -72.5f}, false},
        ZoneCase{"TruckParkedOnTheBargeItsNose", "Levels/Mode2Level1", {267.5f, 1, -73}, false},
        ZoneCase{"BargeOnTheWestBank", "Levels/Mode2Level2", {244, 1, -10}, true},
        ZoneCase{"BargeOnTheEastBank", "Levels/Mode2Level2", {286, 1, 20}, true},
        ZoneCase{"BargeAtTheQuayItsWestSide", "Levels/Mode2Level2", {259, 1, -80}, false},
        ZoneCase{"BargeInTheChannelItsEastSide", "Levels/Mode2Level2", {271, 1, -10}, false},
        ZoneCase{"BargeAtTheBridgeSiteItsBow", "Levels/Mode2Level2", {265, 1, 57}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
