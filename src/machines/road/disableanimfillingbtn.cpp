/*
 * Holds two filling buttons locked and still after each enabling, then lets a delayed StartTween
 * unlock them and start their pulse. The two flags raised in onEnable are spent by stoptween,
 * which makes its repeated calls cheap.
 */
#include "machines/road/disableanimfillingbtn.h"

#include "machines/road/step_button.h"

namespace road {

void disableanimfillingbtn::reflect(platform::TypeBuilder<disableanimfillingbtn>& t) {
  t.field("watterfillbtn", &disableanimfillingbtn::watterfillbtn)
      .field("dumperfillbtn", &disableanimfillingbtn::dumperfillbtn)
      .field("onetimewatercheck", &disableanimfillingbtn::onetimewatercheck)
      .field("onetinedumppercheck", &disableanimfillingbtn::onetinedumppercheck)
      .method("StartTween", &disableanimfillingbtn::StartTween)
      .method("stoptween", &disableanimfillingbtn::stoptween);
}

void disableanimfillingbtn::onEnable() {
  onetimewatercheck = true;
  onetinedumppercheck = true;
  // An empty button is skipped before invoke is reached, so a panel with no buttons set schedules
  // nothing.
  for (platform::SceneObject* button : {watterfillbtn.get(), dumperfillbtn.get()}) {
    if (!button) continue;
    setStepButtonPulse(button, false);
    setStepButtonUnlocked(button, false);
    invoke("StartTween", kUnlockDelay);
  }
}

void disableanimfillingbtn::StartTween() {
  for (platform::SceneObject* button : {dumperfillbtn.get(), watterfillbtn.get()}) {
    setStepButtonPulse(button, true);
    setStepButtonUnlocked(button, true);
  }
}

// Each button has its own flag, cleared before its pulse is stopped, so later calls fall through
// both checks until onEnable raises the flags again.
void disableanimfillingbtn::stoptween() {
  if (onetinedumppercheck) {
    onetinedumppercheck = false;
    setStepButtonPulse(dumperfillbtn.get(), false);
  }
  if (onetimewatercheck) {
    onetimewatercheck = false;
    setStepButtonPulse(watterfillbtn.get(), false);
  }
}

}  // namespace road
