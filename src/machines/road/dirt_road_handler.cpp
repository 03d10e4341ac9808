/*
 * Answers a trigger entry by an object tagged "dirSensor": isTexture decides whether the tile's
 * mesh renderer takes roadTexture or is switched on. No flag marks a visit, so a second entry
 * simply sets the same state again.
 */
#include "machines/road/dirt_road_handler.h"

#include "platform/physics/collider.h"
#include "platform/ui/render.h"

namespace road {

void DirtRoadHandler::reflect(platform::TypeBuilder<DirtRoadHandler>& t) {
  t.field("isTexture", &DirtRoadHandler::isTexture)
      .field("meshRenderer", &DirtRoadHandler::meshRenderer)
      .field("roadTexture", &DirtRoadHandler::roadTexture)
      .method("changeTexture", &DirtRoadHandler::changeTexture)
      .method("OnRoadEventChangScale", &DirtRoadHandler::OnRoadEventChangScale);
}

// Replaces whatever the reflected field held. On a tile without a mesh renderer the reference
// stays empty, and both reactions skip their work.
void DirtRoadHandler::start() { meshRenderer = getComponent<platform::MeshRenderer>(); }

void DirtRoadHandler::onTriggerEnter(platform::Collider& other) {
  if (!other.object().compareTag("dirSensor")) return;
  if (isTexture) {
    changeTexture();
  } else {
    OnRoadEventChangScale();
  }
}

void DirtRoadHandler::changeTexture() {
  platform::logInfo("acsd");
  if (meshRenderer) meshRenderer->setMainTexture(roadTexture);
}

void DirtRoadHandler::OnRoadEventChangScale() {
  if (meshRenderer) meshRenderer->setEnabled(true);
}

}  // namespace road
