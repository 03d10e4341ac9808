// The level root: keeps the vehicle's engine off while the mission statement is read, plays the intro
// shots when the player starts, then hands over the first controls.
#pragma once

#include <vector>

#include "core/event_channels.h"

namespace core {

class Level : public platform::Component {
  ROADCREW_TYPE(Level)
 public:
  float waitTimeToStart = 6;                        // seconds the first intro shot lasts
  platform::Ref<platform::SceneObject> StartPoint;  // optional: the first intro shot
  platform::Ref<platform::SceneObject> secondCam;   // optional: the second intro shot
  std::vector<platform::Ref<platform::SceneObject>> thingsToHide;
  platform::Ref<InputScritableObject> inputScritable;  // optional: the level's first controls
  platform::Ref<platform::SceneObject> VehicleMainCam;  // optional: holds the vehicle camera

  // The level being played: the last one enabled.
  static inline platform::Ref<Level> LevelInstance;

  static void reflect(platform::TypeBuilder<Level>& t);
  void awake() override;
  void onEnable() override;

  void StartShowCam();
  void SecondCam();
  void OnCompleteCamRotation();
  void offEngine();

  // Switches the camera held by VehicleMainCam on or off, when there is one.
  void setVehicleCameraOn(bool on);
};

}  // namespace core
