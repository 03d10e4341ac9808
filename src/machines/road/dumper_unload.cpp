/*
 * Swaps the approach set-up for the unload set-up after the player arrives. The trigger handler
 * latches isparked, asks for an ad if ifShowAds is set, and schedules OnUnloadSpot, which does the
 * swap. The fade object is looked up again on each enabling.
 */
#include "machines/road/dumper_unload.h"

#include "core/game_hud_controller.h"
#include "core/ui_fadeing.h"
#include "platform/physics/collider.h"

namespace road {

void DumperUnload::reflect(platform::TypeBuilder<DumperUnload>& t) {
  t.field("isparked", &DumperUnload::isparked)
      .field("UnloadObjects", &DumperUnload::UnloadObjects).required()
      .field("Part_1Objects", &DumperUnload::Part_1Objects).required()
      .field("uIFadeing", &DumperUnload::uIFadeing)
      .field("nextParkingPoint", &DumperUnload::nextParkingPoint)
      .field("currtParkingPoint", &DumperUnload::currtParkingPoint)
      .field("ifShowAds", &DumperUnload::ifShowAds)
      .method("OnUnloadSpot", &DumperUnload::OnUnloadSpot);
}

void DumperUnload::onEnable() { uIFadeing = engine().findObjectOfType<core::UIFadeing>(); }

void DumperUnload::onTriggerEnter(platform::Collider& other) {
  if (!other.object().compareTag("Player") || isparked) return;
  // Set before anything is scheduled, and not cleared in this class, so a second collider or a
  // return to the spot can't queue another swap.
  isparked = true;
  if (!ifShowAds) {
    invoke("OnUnloadSpot", kSwapDelay);
    return;
  }
  if (core::GameHudController* hud = core::GameHudController::instance.get()) {
    hud->ShowAdWithLoadingPanel();
  } else {
    platform::logWarning("No GameHudController in the scene: the ad break at the unload spot is skipped");
  }
  // The longer wait holds even when no HUD was found: the swap then comes 4 seconds after arrival,
  // without an ad.
  invoke("OnUnloadSpot", kSwapDelayWithAd);
}

// Each reference is checked on its own, so a missing parking point doesn't hold up the rest of the
// swap.
void DumperUnload::OnUnloadSpot() {
  if (uIFadeing) uIFadeing->setEnabled(true);
  if (UnloadObjects) UnloadObjects->setActive(true);
  if (Part_1Objects) Part_1Objects->setActive(false);
  if (currtParkingPoint) currtParkingPoint->setActive(false);
  if (nextParkingPoint) nextParkingPoint->setActive(true);
}

}  // namespace road
