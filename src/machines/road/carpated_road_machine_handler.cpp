/*
 * Turns trigger contacts with "dirt" tiles into paving progress. Each contact goes through
 * tile::next, which sorts it by the counter, the limit and the one-time flag; a counted tile
 * lowers the hopper and is carpeted, while the completing tile is carpeted and fires the response
 * list without lowering the hopper.
 */
#include "machines/road/carpated_road_machine_handler.h"

#include "machines/road/road_tile.h"
#include "platform/physics/collider.h"

namespace road {

void CarpatedRoadMachineHandler::reflect(platform::TypeBuilder<CarpatedRoadMachineHandler>& t) {
  using C = CarpatedRoadMachineHandler;
  t.field("asphalt", &C::asphalt).required()
      .field("asphaltTexture", &C::asphaltTexture)
      .field("rateOfReduction", &C::rateOfReduction)
      .field("tilesCounter", &C::tilesCounter)
      .field("tilesLimit", &C::tilesLimit)
      .field("oneTimeCheck", &C::oneTimeCheck)
      .field("OnMudLevelComplete", &C::OnMudLevelComplete);
}

void CarpatedRoadMachineHandler::start() {
  // Saved values of these two fields are overwritten here; tilesLimit keeps what the scene gives
  // it.
  tilesCounter = 0;
  oneTimeCheck = true;
}

void CarpatedRoadMachineHandler::carpet(platform::SceneObject& tile) const {
  tile::setMainTexture(tile, asphaltTexture);
  tile::setMetallic(tile, 1);
  // A carpeted tile must not meet the sensor again.
  tile::disableBoxCollider(tile);
}

void CarpatedRoadMachineHandler::onTriggerEnter(platform::Collider& other) {
  platform::SceneObject& tileObj = other.object();
  if (!tileObj.compareTag("dirt")) return;
  switch (tile::next(tilesCounter, tilesLimit, oneTimeCheck)) {
    case tile::Step::Counted:
      if (asphalt) {
        platform::Transform& hopper = asphalt->transform();
        platform::Vec3 scale = hopper.localScale();
        // The loss is a fixed amount, not a share, so the rate has to suit the tile count: 67
        // counted tiles at 0.01 take 0.67 off the height.
        scale.y -= rateOfReduction;
        hopper.setLocalScale(scale);
      }
      carpet(tileObj);
      break;
    case tile::Step::Completed:
      carpet(tileObj);
      OnMudLevelComplete.invoke();
      tile::logCompleted(tilesCounter);
      break;
    case tile::Step::Ignored: break;
  }
}

}  // namespace road
