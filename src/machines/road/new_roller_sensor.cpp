/*
 * Passes each contact with an object tagged stone to the shared tile rule, and gives the tile its
 * rolled look on both the counted and the completing step. With the default limit of 132, contacts
 * 1 to 132 count and contact 133 completes with the counter still at 132.
 */
#include "machines/road/new_roller_sensor.h"

#include "machines/road/road_tile.h"
#include "platform/physics/collider.h"

namespace road {

void NewRollerSensor::reflect(platform::TypeBuilder<NewRollerSensor>& t) {
  t.field("valueDrakness", &NewRollerSensor::valueDrakness)
      .field("asphaltTexture", &NewRollerSensor::asphaltTexture)
      .field("oneTimeCheck", &NewRollerSensor::oneTimeCheck)
      .field("tilesCounter", &NewRollerSensor::tilesCounter)
      .field("tilesLimit", &NewRollerSensor::tilesLimit)
      .field("OnLevelComplete", &NewRollerSensor::OnLevelComplete);
}

void NewRollerSensor::start() {
  tilesCounter = 0;
  oneTimeCheck = true;
}

void NewRollerSensor::press(platform::SceneObject& tile) const {
  tile::setMainTexture(tile, asphaltTexture);
  tile::setMetallic(tile, valueDrakness);
  // With its box collider off, a pressed tile cannot be counted again when the roller drives back
  // over it.
  tile::disableBoxCollider(tile);
}

void NewRollerSensor::onTriggerEnter(platform::Collider& other) {
  platform::SceneObject& tileObj = other.object();
  if (!tileObj.compareTag("stone")) return;
  switch (tile::next(tilesCounter, tilesLimit, oneTimeCheck)) {
    case tile::Step::Counted: press(tileObj); break;
    case tile::Step::Completed:
      press(tileObj);
      OnLevelComplete.invoke();
      tile::logCompleted(tilesCounter);
      break;
    case tile::Step::Ignored: break;
  }
}

}  // namespace road
