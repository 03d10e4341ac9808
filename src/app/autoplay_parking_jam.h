// Clearing a parking jam. The player looks at the lot as a person does: the lot's edge, the vehicles
// parked inside it, the obstacles and the barriers on the edge. Once nothing in the lot moves, it picks a
// vehicle whose way to the edge is clear along its own axis, forwards or backwards, and swipes it that
// way, starting the swipe on the vehicle. Taking a vehicle out never shuts another in, so swiping free
// vehicles one at a time empties every lot that can be emptied.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/autoplay.h"

namespace app {

// A box lying flat on the lot, axis-aligned: what the player makes of a vehicle or an obstacle.
struct LotBox {
  platform::Vec2 min{0, 0}, max{0, 0};  // ground plane (x, z)
  bool overlaps(const LotBox& other) const;
};

struct LotVehicle {
  platform::Vec3 position{0, 0, 0};
  platform::Vec3 forward{0, 0, 1};  // along the ground, unit length
  LotBox box;
  platform::Vec3 touch{0, 0, 0};  // where a swipe on it starts
};

// The way out of a vehicle, +1 forwards or -1 backwards, that meets nothing in `others` (other
// vehicles, obstacles) before it has passed `edge` (the lot's edge, where the border stands); none
// when both are shut.
std::optional<int> clearWayOut(const LotVehicle& vehicle, const std::vector<LotBox>& others, const LotBox& edge);

std::unique_ptr<Behaviour> clearTheParkingLot();

}  // namespace app
