/*
 * Writes the same metallic value on every contact and leaves the collider on, so passing a tile
 * twice changes nothing further.
 */
#include "machines/road/roller_sensor.h"

#include "machines/road/road_tile.h"
#include "platform/physics/collider.h"

namespace road {

void RollerSensor::reflect(platform::TypeBuilder<RollerSensor>& t) {
  t.field("valueDrakness", &RollerSensor::valueDrakness);
}

void RollerSensor::onTriggerEnter(platform::Collider& other) {
  if (other.object().compareTag("stone")) tile::setMetallic(other.object(), valueDrakness);
}

}  // namespace road
