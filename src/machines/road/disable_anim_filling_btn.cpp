/*
 * Locks two filling buttons on each enabling and releases them kUnlockDelay seconds later through
 * a delayed StartTween. The enabling also re-arms two one-shot flags, which stoptween uses up so
 * that a caller may repeat it on every frame.
 */
#include "machines/road/disable_anim_filling_btn.h"

#include "machines/road/step_button.h"

namespace road {

void disableanimfillingbtn::reflect(platform::TypeBuilder<disableanimfillingbtn>& t) {
  using D = disableanimfillingbtn;
  t.field("watterfillbtn", &D::watterfillbtn)
      .field("dumperfillbtn", &D::dumperfillbtn)
      .field("onetimewatercheck", &D::onetimewatercheck)
      .field("onetinedumppercheck", &D::onetinedumppercheck)
      .method("StartTween", &D::StartTween)
      .method("stoptween", &D::stoptween);
}

void disableanimfillingbtn::onEnable() {
  onetimewatercheck = true;
  onetinedumppercheck = true;
  // Shown again before the delay ran out: the wait starts over instead of ending early.
  cancelInvoke("StartTween");
  // The delayed call is queued after the empty check, so with neither button set no StartTween is
  // scheduled.
  for (const platform::Ref<platform::SceneObject>* b : {&watterfillbtn, &dumperfillbtn}) {
    if (!*b) continue;
    setPulse(b->get(), false);
    setUnlocked(b->get(), false);
    invoke("StartTween", kUnlockDelay);
  }
}

void disableanimfillingbtn::StartTween() {
  for (const platform::Ref<platform::SceneObject>* b : {&dumperfillbtn, &watterfillbtn}) {
    setPulse(b->get(), true);
    setUnlocked(b->get(), true);
  }
}

// Ends only the pulse and leaves the buttons' unlocked state alone. Each flag then stays false
// until the next onEnable.
void disableanimfillingbtn::stoptween() {
  if (onetinedumppercheck) {
    onetinedumppercheck = false;
    setPulse(dumperfillbtn.get(), false);
  }
  if (onetimewatercheck) {
    onetimewatercheck = false;
    setPulse(watterfillbtn.get(), false);
  }
}

}  // namespace road
