/*
 * Reveals and counts stone tiles on a counter common to all sensors of this type, then runs the
 * success sequence once the limit is reached. A contact shows the tile, switches off its collider
 * and raises the counter; the contact that makes it 28 calls startSuccess. That raises the
 * controls event, swaps cameras and schedules the voice and the completion by method name.
 */
#include "machines/road/roller_sensor_transport.h"

#include <string>

#include "machines/road/road_tile.h"
#include "machines/road/task_feedback.h"
#include "platform/physics/collider.h"
#include "platform/ui/camera.h"
#include "platform/ui/render.h"

namespace road {

namespace {
constexpr float kVoiceDelay = 1.5f;
constexpr float kSuccessDelay = 6;
}  // namespace

void RollerSensorTransport::reflect(platform::TypeBuilder<RollerSensorTransport>& t) {
  t.field("FinalCameRotate", &RollerSensorTransport::FinalCameRotate)
      .field("InnerCam", &RollerSensorTransport::InnerCam).required()
      .field("DisableAllControls", &RollerSensorTransport::DisableAllControls)
      .field("SuccessEvent", &RollerSensorTransport::SuccessEvent).required()
      .field("onetimecheck", &RollerSensorTransport::onetimecheck)
      .method("VoiceOnSuccess", &RollerSensorTransport::VoiceOnSuccess)
      .method("SuccessCall", &RollerSensorTransport::SuccessCall);
}

void RollerSensorTransport::start() {
  // The counter is static and outlives a scene, so without this reset a replayed level would begin
  // at the old count. It also means a sensor started in mid-task clears what the others have
  // counted.
  counter = 0;
  onetimecheck = true;
}

void RollerSensorTransport::onTriggerEnter(platform::Collider& other) {
  platform::SceneObject& tileObj = other.object();
  if (!tileObj.compareTag("stone")) return;
  // The tile was hidden by its renderer alone; its collider has to be live beforehand or this
  // contact would not happen.
  if (auto* renderer = tileObj.getComponent<platform::MeshRenderer>()) renderer->setEnabled(true);
  // Counted tiles go quiet, so the sensors of one roller count each tile once between them.
  tile::disableBoxCollider(tileObj);
  ++counter;
  platform::logInfo(std::to_string(counter));
  // Only the tile that brings the count to the limit starts the sequence, in the sensor that counted it.
  if (counter == kTilesLimit && onetimecheck) startSuccess();
}

// The flag belongs to one sensor while the counter is shared, so it is the equality test that
// holds back the other sensors: a 29th tile no longer matches 28.
void RollerSensorTransport::startSuccess() {
  onetimecheck = false;
  if (DisableAllControls) DisableAllControls->OnRaise();
  if (FinalCameRotate) {
    FinalCameRotate->setActive(true);
    if (InnerCam)
      if (auto* cam = InnerCam->getComponent<platform::Camera>()) cam->setEnabled(false);
  }
  invoke("VoiceOnSuccess", kVoiceDelay);
  invoke("SuccessCall", kSuccessDelay);
  platform::logInfo("Yahoooo");
}

void RollerSensorTransport::VoiceOnSuccess() { voiceOnSuccess(); }

void RollerSensorTransport::SuccessCall() {
  if (SuccessEvent) SuccessEvent->OnRaise();
  if (FinalCameRotate) FinalCameRotate->setActive(false);
}

}  // namespace road
