/*
 * Runs the filling as a small state machine in update(), with oneCheck meaning there is still
 * filling to do and oneCheckForParticals meaning it has started. Each running frame calls
 * StartFillingWater(), which advances lerpValue until it reaches 1 and then schedules the two
 * closing steps. Those stop the water, and later play the wipe and give driving back.
 */
#include "machines/road/water_tank_filling.h"

#include "core/ui_fadeing.h"
#include "machines/road/disable_anim_filling_btn.h"
#include "machines/road/task_feedback.h"
#include "machines/road/value_tweens.h"
#include "platform/input/input.h"
#include "platform/ui/animator.h"

namespace road {

void WaterTankFilling::reflect(platform::TypeBuilder<WaterTankFilling>& t) {
  t.field("TankLid", &WaterTankFilling::TankLid).required()
      .field("waterEffect", &WaterTankFilling::waterEffect).required()
      .field("WaterFillingControl", &WaterTankFilling::WaterFillingControl)
      .field("CarControll", &WaterTankFilling::CarControll)
      .field("oneCheck", &WaterTankFilling::oneCheck)
      .field("oneCheckForParticals", &WaterTankFilling::oneCheckForParticals)
      .field("progressBar", &WaterTankFilling::progressBar)
      .field("movementTime", &WaterTankFilling::movementTime)
      .field("lerpValue", &WaterTankFilling::lerpValue)
      .field("disableanimforbtn", &WaterTankFilling::disableanimforbtn)
      .field("uIFadeing", &WaterTankFilling::uIFadeing)
      .field("WaterFilingCompletion", &WaterTankFilling::WaterFilingCompletion)
      .method("ActiveWaterFillingControl", &WaterTankFilling::ActiveWaterFillingControl)
      .method("StartFillingWater", &WaterTankFilling::StartFillingWater)
      .method("OnWaterFillingCompletion", &WaterTankFilling::OnWaterFillingCompletion)
      .method("offParticals", &WaterTankFilling::offParticals);
}

void WaterTankFilling::onEnable() {
  // Clearing the flag makes filling wait for a key press after the component is enabled; lerpValue
  // is not touched, so a partial fill continues from where it stood.
  oneCheckForParticals = false;
  ActiveWaterFillingControl();
}

void WaterTankFilling::start() {
  oneCheck = true;
  uIFadeing = engine().findObjectOfType<core::UIFadeing>();
  if (TankLid) TankLid->setEnabled(true);
  disableanimforbtn = engine().findObjectOfType<disableanimfillingbtn>();
  if (!disableanimforbtn) platform::logWarning("No disableanimfillingbtn in the scene: the fill button keeps pulsing");
}

void WaterTankFilling::update() {
  // One press is enough: once filling runs it goes on, key or not, until the tank is full.
  if (!engine().module<platform::InputModule>().isHeld(kFillKey) && !oneCheckForParticals) return;
  if (oneCheck) {
    StartFillingWater();
    oneCheckForParticals = true;
    if (disableanimforbtn) disableanimforbtn->stoptween();
  } else {
    // On the completing frame StartFillingWater() clears this flag, but update() sets it again
    // straight afterwards. The following frame arrives here and clears it for good, after which
    // update() returns early unless the key is held.
    oneCheckForParticals = false;
  }
}

void WaterTankFilling::ActiveWaterFillingControl() {
  if (WaterFillingControl) WaterFillingControl->OnRaise();
}

void WaterTankFilling::StartFillingWater() {
  // The test comes before the step, so completion is handled one frame after lerpValue reaches 1.
  // With a movementTime of 5 and 0.02 s frames, that is about 250 steps and then one more frame.
  if (lerpValue < 1) {
    advanceTimedFill(lerpValue, engine().time().deltaTime, movementTime, progressBar.get());
    if (TankLid) TankLid->setEnabled(false);
    if (waterEffect) waterEffect->setActive(true);
  } else if (oneCheck) {
    oneCheckForParticals = false;
    invoke("OnWaterFillingCompletion", kCompletionDelay);
    // Although scheduled second, this runs first: the water stops after 0.5 s and the completion
    // follows at 2 s.
    invoke("offParticals", kPouringStopDelay);
    oneCheck = false;
  }
}

void WaterTankFilling::OnWaterFillingCompletion() {
  playWipe(uIFadeing.get(), "filling");
  WaterFilingCompletion.invoke();
  if (CarControll) CarControll->OnRaise();
}

void WaterTankFilling::offParticals() {
  if (waterEffect) waterEffect->setActive(false);
}

}  // namespace road
