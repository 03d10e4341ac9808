/*
 * Turns trigger contacts with objects tagged "dirt" into task progress. tile::next() judges each
 * one from the counter, the limit and the one-time flag, and its answer selects the effect.
 * start() resets the counter and flag but keeps the limit from the scene.
 */
#include "machines/road/water_sprae_sensor.h"

#include "machines/road/road_tile.h"
#include "platform/physics/collider.h"

namespace road {

void WaterSpraeSensor::reflect(platform::TypeBuilder<WaterSpraeSensor>& t) {
  t.field("tilesCounter", &WaterSpraeSensor::tilesCounter)
      .field("tilesLimit", &WaterSpraeSensor::tilesLimit)
      .field("oneTimeCheck", &WaterSpraeSensor::oneTimeCheck)
      .field("OnMudLevelComplete", &WaterSpraeSensor::OnMudLevelComplete);
}

void WaterSpraeSensor::start() {
  tilesCounter = 0;
  oneTimeCheck = true;
}

void WaterSpraeSensor::onTriggerEnter(platform::Collider& other) {
  platform::SceneObject& tileObj = other.object();
  if (!tileObj.compareTag("dirt")) return;
  switch (tile::next(tilesCounter, tilesLimit, oneTimeCheck)) {
    case tile::Step::Counted:
      tile::setMetallic(tileObj, kWetMetallic);
      // With its collider off, a counted tile cannot enter the trigger again and be counted twice.
      other.setEnabled(false);
      break;
    case tile::Step::Completed:
      OnMudLevelComplete.invoke();
      tile::setMetallic(tileObj, kWetMetallic);
      tile::logCompleted(tilesCounter);
      break;
    case tile::Step::Ignored: break;
  }
}

}  // namespace road
