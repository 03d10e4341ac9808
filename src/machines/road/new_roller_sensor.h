// The roller's tile sensor on the stone road: each stone tile it presses takes the rolled look; the
// tile after the last one completes the task.
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace road {

class NewRollerSensor : public platform::Component {
  ROADCREW_TYPE(NewRollerSensor)
 public:
  float valueDrakness = 0;  // the pressed tile's metallic value
  std::string asphaltTexture;
  bool oneTimeCheck = true;
  int tilesCounter = 0;
  int tilesLimit = 132;
  platform::ResponseList OnLevelComplete;

  static void reflect(platform::TypeBuilder<NewRollerSensor>& t);
  void start() override;
  void onTriggerEnter(platform::Collider& other) override;

 private:
  void press(platform::SceneObject& tile) const;
};

}  // namespace road
