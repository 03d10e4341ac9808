/*
 * Runs the opening of a level as a chain of timed calls. Enabling the level publishes it as
 * LevelInstance and soon stops the vehicle's engine; StartShowCam then leads through SecondCam to
 * OnCompleteCamRotation, which raises the first controls and restarts the engine.
 */
#include "core/level.h"

#include "platform/ui/camera.h"
#include "platform/vehicle/vehicle_controller.h"

namespace core {

using platform::Ref;
using platform::SceneObject;

void Level::reflect(platform::TypeBuilder<Level>& t) {
  // A level root shrunk to nothing or turned inside out can't be played.
  t.needsPositiveScale()
      .field("waitTimeToStart", &Level::waitTimeToStart)
      .field("StartPoint", &Level::StartPoint)
      .field("secondCam", &Level::secondCam)
      .field("thingsToHide", &Level::thingsToHide)
      .field("inputScritable", &Level::inputScritable)
      .field("VehicleMainCam", &Level::VehicleMainCam)
      .method("StartShowCam", &Level::StartShowCam)
      .method("SecondCam", &Level::SecondCam)
      .method("OnCompleteCamRotation", &Level::OnCompleteCamRotation)
      .method("offEngine", &Level::offEngine);
}

void Level::awake() {
  if (StartPoint) StartPoint->setActive(false);
}

void Level::onEnable() {
  LevelInstance = this;
  invoke("offEngine", 0.1f);
}

void Level::offEngine() {
  // The vehicle stays still while the mission statement is read.
  if (auto* vehicle = platform::VehicleController::activePlayerVehicle(engine())) vehicle->killEngine();
}

// The wait runs even without a StartPoint. With both shots and the default wait, control arrives
// after 6 + 6 = 12 seconds.
void Level::StartShowCam() {
  if (StartPoint) {
    StartPoint->setActive(true);
    setVehicleCameraOn(false);
  }
  invoke("SecondCam", waitTimeToStart);
}

void Level::SecondCam() {
  // Without a second shot the handover happens at once, not 6 seconds later.
  if (!secondCam) {
    OnCompleteCamRotation();
    return;
  }
  secondCam->setActive(true);
  invoke("OnCompleteCamRotation", 6);
}

void Level::OnCompleteCamRotation() {
  for (const Ref<SceneObject>& thing : thingsToHide)
    if (thing) thing->setActive(false);
  if (inputScritable) inputScritable->OnRaise();
  setVehicleCameraOn(true);
  if (secondCam) secondCam->setActive(false);
  // Undoes offEngine; without an active player vehicle both calls do nothing.
  if (auto* vehicle = platform::VehicleController::activePlayerVehicle(engine())) vehicle->startEngine();
  platform::logInfo("Start Engine");
}

void Level::setVehicleCameraOn(bool on) {
  if (!VehicleMainCam) return;
  if (auto* cam = VehicleMainCam->getComponentInChildren<platform::Camera>(true)) cam->setEnabled(on);
}

}  // namespace core
