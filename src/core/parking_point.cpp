/*
 * Reacts once to the player's vehicle entering a trigger and carries the level on, either to its
 * win or to its next sub-level. Both paths take the controls away at once and leave the rest to
 * delayed calls, so the confetti has time on screen. A final point stops the engine, plays a voice
 * and then raises gameEvent; any other point swaps the level objects, tells its listeners and may
 * end with an ad break. The HUD, the level and the vehicle are looked up when needed, and a
 * missing one skips its step.
 */
#include "core/parking_point.h"

#include "core/game_hud_controller.h"
#include "core/level.h"
#include "core/ui_fadeing.h"
#include "platform/physics/collider.h"
#include "platform/ui/audio.h"
#include "platform/vehicle/vehicle_controller.h"
#include "world/trafic_scale_manage.h"

namespace core {

void ParkingPoint::reflect(platform::TypeBuilder<ParkingPoint>& t) {
  // Which references a point needs depends on its kind, so the scene file's required marks can't say it.
  t.loadCheck([](const ParkingPoint& p) -> std::string {
     // Only the references that would block progress are checked; the others are tested for null
     // where they are used.
     if (p.isfinalparking && !p.gameEvent.get()) return "a final parking point without gameEvent: the level can never be won";
     if (!p.isfinalparking && (!p.nextLevel.get() || !p.HideCurrentLevel.get()))
       return "a sub-level parking point without nextLevel or HideCurrentLevel: the next sub-level never shows";
     return {};
   })
      .field("confetti", &ParkingPoint::confetti)
      .field("isparked", &ParkingPoint::isparked)
      .field("isfinalparking", &ParkingPoint::isfinalparking)
      .field("gameEvent", &ParkingPoint::gameEvent)
      .field("subLevelEvent", &ParkingPoint::subLevelEvent)
      .field("disablecontrolls", &ParkingPoint::disablecontrolls)
      .field("nextLevel", &ParkingPoint::nextLevel)
      .field("HideCurrentLevel", &ParkingPoint::HideCurrentLevel)
      .field("OnParkingCompletion", &ParkingPoint::OnParkingCompletion)
      .field("uIFadeing", &ParkingPoint::uIFadeing)
      .field("IsTocallUIfading", &ParkingPoint::IsTocallUIfading)
      .field("ifScale", &ParkingPoint::ifScale)
      .field("TraficScale", &ParkingPoint::TraficScale)
      .field("ifShowAd", &ParkingPoint::ifShowAd)
      .field("OffFinalArrow", &ParkingPoint::OffFinalArrow)
      .field("FinalCameRotate", &ParkingPoint::FinalCameRotate)
      .method("OnFinalParking", &ParkingPoint::OnFinalParking)
      .method("OnSublevelParking", &ParkingPoint::OnSublevelParking)
      .method("VoiceOnSuccess", &ParkingPoint::VoiceOnSuccess)
      .method("ShowAdWithLoadingPanel", &ParkingPoint::ShowAdWithLoadingPanel);
}

void ParkingPoint::onEnable() {
  // With ifScale set, the search result replaces whatever the scene assigned to TraficScale.
  if (ifScale) TraficScale = engine().findObjectOfType<world::TraficScaleManage>();
  if (FinalCameRotate) FinalCameRotate->setActive(false);
}

void ParkingPoint::raiseDisableControls() {
  if (disablecontrolls) {
    disablecontrolls->OnRaise();
  } else {
    platform::logInfo("disablecontrolls not Assign");
  }
}

void ParkingPoint::onTriggerEnter(platform::Collider& other) {
  // isparked is set on the first entry and not cleared here, so a second player collider or a
  // return to the spot can't schedule the completion twice. A point saved with isparked true never
  // reacts.
  if (!other.object().compareTag("Player") || isparked) return;
  isparked = true;
  if (confetti) confetti->setActive(true);
  if (isfinalparking) {
    raiseDisableControls();
    if (auto* vehicle = platform::VehicleController::activePlayerVehicle(engine())) vehicle->killEngine();
    if (OffFinalArrow) OffFinalArrow->setActive(false);
    if (FinalCameRotate) {
      FinalCameRotate->setActive(true);
      // The vehicle camera goes off while the final shot is on.
      if (Level* level = Level::LevelInstance.get()) level->setVehicleCameraOn(false);
    }
    // Both delays count from the moment of parking: the voice comes at 1.5 seconds and the win at
    // 6, which is 4.5 seconds after the voice starts.
    invoke("VoiceOnSuccess", 1.5f);
    invoke("OnFinalParking", 6);
  } else {
    raiseDisableControls();
    if (OffFinalArrow) OffFinalArrow->setActive(false);
    invoke("OnSublevelParking", 2);
  }
}

void ParkingPoint::VoiceOnSuccess() {
  if (GameHudController* hud = GameHudController::instance.get()) hud->VoiceSoundOnSuccess();
}

void ParkingPoint::OnFinalParking() {
  if (gameEvent) gameEvent->OnRaise();
  if (FinalCameRotate) FinalCameRotate->setActive(false);
}

// The swap comes first, so listeners of subLevelEvent and OnParkingCompletion already find the
// next sub-level active. The ad break is asked for last, once the new state is in place.
void ParkingPoint::OnSublevelParking() {
  if (HideCurrentLevel) HideCurrentLevel->setActive(false);
  if (nextLevel) nextLevel->setActive(true);
  if (IsTocallUIfading) {
    // Looked up at each use, replacing any assigned reference; enabling the component is what this
    // point does to start the wipe.
    uIFadeing = engine().findObjectOfType<UIFadeing>();
    if (uIFadeing) {
      uIFadeing->setEnabled(true);
    } else {
      platform::logWarning("No UIFadeing in the scene: the screen wipe is skipped");
    }
  }
  if (subLevelEvent) subLevelEvent->OnRaise();
  OnParkingCompletion.invoke();
  if (ifScale && TraficScale) TraficScale->resetTraficScale();
  if (ifShowAd) ShowAdWithLoadingPanel();
}

void ParkingPoint::ShowAdWithLoadingPanel() {
  GameHudController* hud = GameHudController::instance.get();
  if (!hud) {
    platform::logWarning("No GameHudController in the scene: the ad break between sub-levels is skipped");
    return;
  }
  hud->ShowAdWithLoadingPanel();
}

}  // namespace core
