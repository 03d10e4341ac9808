// The paver's tile sensor: each earth tile it passes is carpeted with asphalt while the hopper empties;
// the tile after the last one completes the task.
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace road {

class CarpatedRoadMachineHandler : public platform::Component {
  ROADCREW_TYPE(CarpatedRoadMachineHandler)
 public:
  platform::Ref<platform::SceneObject> asphalt;  // required: the asphalt in the hopper
  std::string asphaltTexture;
  float rateOfReduction = 0;  // hopper height lost per tile
  int tilesCounter = 0;
  int tilesLimit = 67;
  bool oneTimeCheck = true;
  platform::ResponseList OnMudLevelComplete;

  static void reflect(platform::TypeBuilder<CarpatedRoadMachineHandler>& t);
  void start() override;
  void onTriggerEnter(platform::Collider& other) override;

 private:
  void carpet(platform::SceneObject& tile) const;
};

}  // namespace road
