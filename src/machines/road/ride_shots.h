// The transport rig's ride to the site, as the player watches it: the HUD's coins and pause come back
// up (nobody drives, but the player may pause), and the ride's camera shots take over one from another
// at set times, so a ride shows the rig from more than one side as its route turns.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace road {

class RideShots : public platform::Component {
  ROADCREW_TYPE(RideShots)
 public:
  std::vector<platform::Ref<platform::SceneObject>> shots;  // each holds a camera; shown one at a time
  std::vector<float> shotTimes;  // seconds into the ride at which each shot comes on, one per shot, rising

  static void reflect(platform::TypeBuilder<RideShots>& t);
  void onEnable() override;
  void update() override;

  // The shot on screen `seconds` into the ride: the last whose time has come (0 before the first).
  size_t shotAt(float seconds) const;

 private:
  void show(size_t index);
  float seconds_ = 0;
  size_t current_ = 0;
};

}  // namespace road
