// The player's judgement of a parking lot: which way, if any, a vehicle has a clear run to the edge.
#include <gtest/gtest.h>

#include "app/autoplay_parking_jam.h"

using app::LotBox;
using app::LotVehicle;
using platform::Vec3;

namespace {

// A lot 4.8 across and up, its edge at +-2.4; a vehicle 1.4 long and 0.6 wide at the centre.
const LotBox kEdge{{-2.4f, -2.4f}, {2.4f, 2.4f}};

LotBox box(float x, float z, float halfX, float halfZ) { return {{x - halfX, z - halfZ}, {x + halfX, z + halfZ}}; }

LotVehicle upright(float x, float z) { return {{x, 0, z}, {0, 0, 1}, box(x, z, 0.28f, 0.68f), {x, 0.5f, z}}; }
LotVehicle across(float x, float z) { return {{x, 0, z}, {1, 0, 0}, box(x, z, 0.68f, 0.28f), {x, 0.5f, z}}; }

struct Case {
  const char* name;
  LotVehicle vehicle;
  std::vector<LotBox> others;
  std::optional<int> way;
};

class ClearWayOut : public ::testing::TestWithParam<Case> {};

TEST_P(ClearWayOut, IsTheFirstRunToTheEdgeThatMeetsNothing) {
  EXPECT_EQ(app::clearWayOut(GetParam().vehicle, GetParam().others, kEdge), GetParam().way);
}

INSTANTIATE_TEST_SUITE_P(
    Lots, ClearWayOut,
    ::testing::Values(
        Case{"EmptyLotForwards", upright(0, 0), {}, 1},
        Case{"BlockedAheadGoesBack", upright(0, 0), {box(0, 1.6f, 0.3f, 0.3f)}, -1},
        Case{"BlockedBothWays", upright(0, 0), {box(0, 1.6f, 0.3f, 0.3f), box(0, -2.0f, 0.3f, 0.3f)}, std::nullopt},
        Case{"NeighbourInTheNextLaneIsNoObstacle", upright(0, 0), {box(0.8f, 1.6f, 0.28f, 0.68f)}, 1},
        Case{"BarrierJustPastTheEdge", upright(0, 0), {box(0, 2.55f, 0.38f, 0.08f)}, -1},
        Case{"RoadBeyondTheBarrierLineDoesNotCount", upright(0, 0), {box(0, 3.3f, 0.68f, 0.28f)}, 1},
        Case{"AcrossTheLotRight", across(0, 0), {box(-1.6f, 0, 0.3f, 0.3f)}, 1},
        Case{"AcrossTheLotLeft", across(0, 0), {box(1.6f, 0, 0.3f, 0.3f)}, -1},
        Case{"ClearBehindTheVehicleOnly", across(0, 0), {box(2.2f, 0, 0.3f, 0.3f)}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
