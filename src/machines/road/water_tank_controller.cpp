/*
 * Takes the spray set-up through two key presses, each guarded by its own flag. The first starts
 * the pipe animators and the progress tween, and the clips report back through OnAnimationEnded(),
 * which moves the button panel on. The second moves the valves, turns the spray on and schedules
 * the return of driving. onEnable() arms both flags, while start() holds the pipes still and looks
 * up the panel.
 */
#include "machines/road/water_tank_controller.h"

#include "machines/road/step_button.h"
#include "machines/road/unload_btn_sequence.h"
#include "machines/road/value_tweens.h"
#include "machines/road/water_sprae_sensor.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/ui/animator.h"

namespace road {

void WaterTankController::reflect(platform::TypeBuilder<WaterTankController>& t) {
  t.field("midpipeLeft", &WaterTankController::midpipeLeft).required()
      .field("midpipeRight", &WaterTankController::midpipeRight).required()
      .field("mainPipeLeft", &WaterTankController::mainPipeLeft).required()
      .field("mainPipeRight", &WaterTankController::mainPipeRight).required()
      .field("waterVovles", &WaterTankController::waterVovles).required()
      .field("isInputAllow", &WaterTankController::isInputAllow)
      .field("watervloves", &WaterTankController::watervloves)
      .field("myTargetPosition", &WaterTankController::myTargetPosition)
      .field("speed", &WaterTankController::speed)
      .field("WaterSprayControl", &WaterTankController::WaterSprayControl)
      .field("CarControll", &WaterTankController::CarControll)
      .field("WaterSpraySensor", &WaterTankController::WaterSpraySensor)
      .field("btnSequence", &WaterTankController::btnSequence)
      .field("progressBar", &WaterTankController::progressBar).required()
      .method("OpenVolves", &WaterTankController::OpenVolves)
      .method("WaterOn", &WaterTankController::WaterOn)
      .method("WaterOff", &WaterTankController::WaterOff)
      .method("carControlActive", &WaterTankController::carControlActive)
      .method("OnAnimationEnded", &WaterTankController::OnAnimationEnded);
}

void WaterTankController::onEnable() {
  // Without this channel the method ends early, so both key flags keep the values they had.
  if (!WaterSprayControl) return;
  WaterSprayControl->OnRaise();
  isInputAllow = true;
  watervloves = true;
}

void WaterTankController::start() {
  // Holds the pipe animations at speed 0 until the pipe-up key sets it to 1.
  setPipeSpeed(0);
  btnSequence = engine().findObjectOfType<UnloadbtnSequence>();
  if (!btnSequence) platform::logWarning("No UnloadbtnSequence in the scene: the spray bar will not move on");
}

void WaterTankController::update() {
  const platform::InputModule& input = engine().module<platform::InputModule>();
  if (isInputAllow && input.isHeld(kPipeUpKey)) {
    setPipeSpeed(1);
    // isHeld() stays true for as long as the key is down, so clearing the flag keeps the next
    // frame from starting the tween again.
    isInputAllow = false;
    if (btnSequence) setPulse(btnSequence->pipeUpButton.get(), false);
    if (progressBar) tweenProgress(*progressBar, 1, kPipeUpProgressSeconds).owner(this);
    platform::logInfo("isInputAllow true ");
  }
  if (watervloves && input.isHeld(kValveKey)) {
    // The step uses the speed the scene set; only then does the valve speed become 1.
    OpenVolves();
    speed = 1;
    WaterOn();
    watervloves = false;
    if (btnSequence) setPulse(btnSequence->SetAndUnload.get(), false);
  }
}

void WaterTankController::OpenVolves() {
  // The clamp keeps the blend from passing the target: a speed of 100 with a 0.02 s frame gives 2,
  // which becomes 1 and lands exactly on kValveOpenY. A speed of 2 gives 0.04, which moves a valve
  // from y 0 to -0.0084.
  const float t = platform::math::clamp01(speed * engine().time().deltaTime);
  for (const platform::Ref<platform::SceneObject>& valve : waterVovles) {
    if (!valve) continue;
    platform::Transform& tr = valve->transform();
    // Starting from the valve's own position leaves x and z unchanged by the blend, so only the
    // height moves.
    myTargetPosition = tr.localPosition();
    myTargetPosition.y = kValveOpenY;
    tr.setLocalPosition(platform::math::lerp(tr.localPosition(), myTargetPosition, t));
  }
}

void WaterTankController::WaterOn() {
  setSprayOn(true);
  // The string is the name reflect() registers for the method, so renaming one means renaming the
  // other. The call is scheduled even when no spray sensor is set.
  invoke("carControlActive", kDrivingDelay);
}

void WaterTankController::WaterOff() { setSprayOn(false); }

void WaterTankController::carControlActive() {
  if (CarControll) CarControll->OnRaise();
}

void WaterTankController::OnAnimationEnded(const std::string& value) {
  if (value == "mid") {
    // The main pair already received its speed together with the middle pair, so enabling the
    // animators is all this stage has to do.
    if (mainPipeLeft) mainPipeLeft->setEnabled(true);
    if (mainPipeRight) mainPipeRight->setEnabled(true);
  } else if (value == "main") {
    platform::logInfo("start driving");
    if (btnSequence) {
      btnSequence->PipeUpComplete();
      btnSequence->offBar();
    }
  }
}

void WaterTankController::setPipeSpeed(float pipeSpeed) const {
  // The list holds addresses of the four references, and each reference is tested before use, so
  // an empty one is skipped.
  for (const auto* pipe : {&midpipeLeft, &midpipeRight, &mainPipeLeft, &mainPipeRight})
    if (*pipe) (*pipe)->setSpeed(pipeSpeed);
}

void WaterTankController::setSprayOn(bool on) const {
  WaterSpraeSensor* sensor = WaterSpraySensor.get();
  if (!sensor) return;
  platform::SceneObject& spray = sensor->object();
  // The collider detects tiles and the first child is the visible water; they switch together so
  // that tiles are wetted only while the spray shows.
  if (auto* box = spray.getComponent<platform::BoxCollider>()) box->setEnabled(on);
  if (spray.transform().childCount() > 0) spray.transform().child(0).object().setActive(on);
}

}  // namespace road
