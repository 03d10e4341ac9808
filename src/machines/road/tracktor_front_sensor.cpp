/*
 * Turns contacts with objects tagged dirt into passes over the strip. Each contact goes through
 * the shared tile rule; a counted one shrinks the current heap, updates progress and lets
 * CheckUpdate open the next pass. With a limit of 10 and counterDirt at 1, contacts 1 to 20 count
 * in two passes and contact 21 completes.
 */
#include "machines/road/tracktor_front_sensor.h"

#include "core/ui_fadeing.h"
#include "machines/road/road_tile.h"
#include "platform/physics/collider.h"

namespace road {

void TracktorFrontSensor::reflect(platform::TypeBuilder<TracktorFrontSensor>& t) {
  using S = TracktorFrontSensor;
  t.field("OnMudLevelComplete", &S::OnMudLevelComplete)
      .field("progress", &S::progress).required()
      .field("frontMaterial", &S::frontMaterial).required()
      .field("dirt", &S::dirt)
      .field("tilesLimit", &S::tilesLimit)
      .field("size", &S::size)
      .field("size2nd", &S::size2nd)
      .field("secondFrontMaterial", &S::secondFrontMaterial).required()
      .field("tilesCounter", &S::tilesCounter)
      .field("frontMain", &S::frontMain).required()
      .field("counterDirt", &S::counterDirt)
      .field("oneTimeCheck", &S::oneTimeCheck)
      .field("uIFadeing", &S::uIFadeing)
      .method("CheckUpdate", &S::CheckUpdate);
}

void TracktorFrontSensor::start() {
  tilesCounter = 0;
  oneTimeCheck = true;
  // Shrinking acts on dirt, so it must point at the first heap before any tile is counted.
  dirt = frontMaterial;
  uIFadeing = engine().findObjectOfType<core::UIFadeing>();
}

void TracktorFrontSensor::onTriggerEnter(platform::Collider& other) {
  if (!other.object().compareTag("dirt")) return;
  switch (tile::next(tilesCounter, tilesLimit, oneTimeCheck)) {
    case tile::Step::Counted: countTile(); break;
    case tile::Step::Completed: complete(); break;
    case tile::Step::Ignored: break;
  }
}

void TracktorFrontSensor::countTile() {
  platform::logInfo("as");
  if (dirt) {
    platform::Transform& heap = dirt->transform();
    platform::Vec3 scale = heap.localScale();
    scale.y -= size;
    heap.setLocalScale(scale);
  }
  // Set before CheckUpdate can clear the counter, so the last tile of a pass reads 1; with a limit
  // of 10 the third tile reads 0.3. A limit of 0 does not reach this division, because the first
  // contact already completes.
  if (progress) progress->progressvalue = static_cast<float>(tilesCounter) / static_cast<float>(tilesLimit);
  CheckUpdate();
}

void TracktorFrontSensor::complete() {
  platform::logInfo("as");
  OnMudLevelComplete.invoke();
  if (uIFadeing) uIFadeing->setEnabled(true);
  tile::logCompleted(tilesCounter);
}

void TracktorFrontSensor::CheckUpdate() {
  // When no pass is left the counter stays at the limit, which is what makes the next contact
  // complete the task.
  if (tilesCounter != tilesLimit || counterDirt <= 0) return;
  tilesCounter = 0;
  if (frontMain) frontMain->setActive(false);
  dirt = secondFrontMaterial;
  size = size2nd;
  --counterDirt;
}

}  // namespace road
