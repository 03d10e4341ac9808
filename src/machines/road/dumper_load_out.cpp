/*
 * Runs one unload of the dumper as a chain of timed steps. Enabling the component arms two
 * one-shot flags, update() spends one of them on the unload key, and from there each stage is
 * started by the end of the previous tween: the tip leads to LoadOutMaterial(), the shrinking load
 * to LoadOutComplete(). The button's fill ring runs beside this chain and drives none of it.
 * SetTruckPosition() stands apart and only places a truck.
 */
#include "machines/road/dumper_load_out.h"

#include "core/progress_keys.h"
#include "core/ui_fadeing.h"
#include "machines/road/dumper_btn_tween.h"
#include "machines/road/step_button.h"
#include "machines/road/value_tweens.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween.h"
#include "platform/ui/widgets.h"

namespace road {

platform::Image* DumperLoadOut::fillRing() const { return dumperbtnfill ? dumperbtnfill->fillImage.get() : nullptr; }

// Both flags are set again on every enable, so a dumper that is shown again can unload again.
void DumperLoadOut::onEnable() {
  uIFadeing = engine().findObjectOfType<core::UIFadeing>();
  if (dumpercontrolls) dumpercontrolls->OnRaise();
  oneTimeCheck = true;
  U_buttonPressed = true;
}

void DumperLoadOut::start() {
  dumperbtnfill = engine().findObjectOfType<Dumperbtntween>();
  showFill(fillRing(), false);
}

void DumperLoadOut::update() {
  if (!U_buttonPressed || !engine().module<platform::InputModule>().isHeld(kUnloadKey)) return;
  // isHeld() stays true while the key is down; without clearing the flag first, every such frame
  // would start the tip again.
  U_buttonPressed = false;
  LoadOutDumper();
  if (Moving) Moving->setActive(true);
}

void DumperLoadOut::LoadOutDumper() {
  if (dumperbtnfill) {
    if (platform::Image* ring = fillRing()) {
      resetFill(ring, true);
      tweenFill(*ring, 1, kFillSeconds).owner(this);
    }
  } else {
    platform::logInfo("Dumbper fill did no find");
  }
  // The rule is tested before the store, so a row without it never reads the saved mode. With the
  // road row, a saved Transport mode gives a yaw of 180, any other -103.
  const bool transportMode =
      rules_.tipYawFollowsSelectedMode &&
      core::storedProgress(core::keys::SelectedMode) ==
          static_cast<int>(core::GameMode::Transport);
  const float yaw = transportMode ? kTipYawTransportMode : kTipYaw;
  if (LoadOut) {
    platform::tween::rotate(*LoadOut, platform::Vec3{kTipPitch, yaw, 0}, kTipSeconds)
        .owner(this)
        .onComplete([this] { LoadOutMaterial(); });
  }
  if (dumperbtnfill) dumperbtnfill->stoptween();
}

void DumperLoadOut::LoadOutMaterial() {
  if (dustParticles) dustParticles->setActive(true);
  for (const ObjectRef& piece : dustLoadOut) {
    if (!piece) continue;
    // Each piece reports its own end, so LoadOutComplete() runs once per piece present;
    // oneTimeCheck keeps the wipe to the first.
    platform::tween::scale(*piece, dustScaleOut, kLoadOutSeconds)
        .owner(this)
        .onComplete([this] { LoadOutComplete(); });
  }
  for (const ObjectRef& piece : dustOnGround)
    if (piece) platform::tween::scale(*piece, dustScaleIn, kLoadOutSeconds).owner(this);
  if (Moving) Moving->setActive(false);
}

void DumperLoadOut::LoadOutComplete() {
  if (uIFadeing && oneTimeCheck) {
    uIFadeing->setEnabled(true);
    oneTimeCheck = false;
  }
  showFill(fillRing(), false);
  actionEvent.invoke();
  if (dustParticles) dustParticles->setActive(false);
  if (CarControll) CarControll->OnRaise();
  if (rules_.logsLoadOutComplete) platform::logInfo("LoadOutComplete ka function chal giya he");
}

void DumperLoadOut::SetTruckPosition(platform::SceneObject* Truck) {
  if (!Truck || !PositionForTruck) return;
  const platform::Transform& spot = PositionForTruck->transform();
  auto* body = rules_.placesTruckThroughItsBody ? Truck->getComponent<platform::Rigidbody>() : nullptr;
  if (body) {
    body->setPosition(spot.position());
    body->setRotation(spot.rotation());
  } else {
    Truck->transform().setPositionAndRotation(spot.position(), spot.rotation());
  }
}

}  // namespace road
