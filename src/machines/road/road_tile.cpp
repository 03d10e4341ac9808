/*
 * Holds the counting rule and the tile changes for the sensors, keeping no state: the caller owns
 * the counter and the flag, and next changes them in place.
 */
#include "machines/road/road_tile.h"

#include "platform/physics/collider.h"
#include "platform/ui/render.h"

namespace road::tile {

Step next(int& tilesCounter, int tilesLimit, bool& oneTimeCheck) {
  // With a limit of 2, four calls give Counted, Counted, Completed and Ignored. A caller that
  // resets its counter at the limit gets another round before completion.
  if (tilesCounter != tilesLimit) {
    ++tilesCounter;
    return Step::Counted;
  }
  if (!oneTimeCheck) return Step::Ignored;
  oneTimeCheck = false;
  return Step::Completed;
}

void setMainTexture(platform::SceneObject& tile, const std::string& texture) {
  if (auto* renderer = tile.getComponent<platform::MeshRenderer>()) renderer->setMainTexture(texture);
}

void setMetallic(platform::SceneObject& tile, float metallic) {
  if (auto* renderer = tile.getComponent<platform::MeshRenderer>()) renderer->setMetallic(metallic);
}

void disableBoxCollider(platform::SceneObject& tile) {
  if (auto* box = tile.getComponent<platform::BoxCollider>()) box->setEnabled(false);
}

void logCompleted(int tilesCounter) { platform::logInfo("level is completed+==" + std::to_string(tilesCounter)); }

}  // namespace road::tile
