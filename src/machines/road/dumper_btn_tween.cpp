#include "machines/road/dumper_btn_tween.h"

#include "machines/road/step_button.h"
#include "platform/ui/widgets.h"

namespace road {

void Dumperbtntween::reflect(platform::TypeBuilder<Dumperbtntween>& t) {
  t.field("Dumperbtn", &Dumperbtntween::Dumperbtn)
      .field("fillImage", &Dumperbtntween::fillImage).required()
      .method("StartTween", &Dumperbtntween::StartTween)
      .method("stoptween", &Dumperbtntween::stoptween);
}

void Dumperbtntween::onEnable() {
  if (!Dumperbtn) return;
  setPulse(Dumperbtn.get(), false);
  setUnlocked(Dumperbtn.get(), false);
  // Shown again before the delay ran out: the wait starts over instead of ending early.
  cancelInvoke("StartTween");
  invoke("StartTween", kUnlockDelay);
}

void Dumperbtntween::StartTween() {
  setPulse(Dumperbtn.get(), true);
  setUnlocked(Dumperbtn.get(), true);
}

void Dumperbtntween::stoptween() { setPulse(Dumperbtn.get(), false); }

}  // namespace road
