#include "machines/road/water_sprae_sensor.h"

#include <string>

#include "platform/physics/collider.h"
#include "platform/ui/render.h"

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
  platform::SceneObject& tile = other.object();
  if (!tile.compareTag("dirt")) return;
  auto* renderer = tile.getComponent<platform::MeshRenderer>();
  if (tilesCounter != tilesLimit) {
    ++tilesCounter;
    if (renderer) renderer->setFloat("_Metallic", 0.5f);
    other.setEnabled(false);
    return;
  }
  if (!oneTimeCheck) return;
  oneTimeCheck = false;
  OnMudLevelComplete.invoke();
  if (renderer) renderer->setFloat("_Metallic", 0.5f);
  platform::logInfo("level is completed+==" + std::to_string(tilesCounter));
}

}  // namespace road
