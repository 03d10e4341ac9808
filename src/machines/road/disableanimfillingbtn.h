// The filling panels' button (water or load): locked and still for a moment after the panel shows,
// then pulsing and pressable until the machine starts filling.
#pragma once

#include "platform/engine/engine.h"

namespace road {

class disableanimfillingbtn : public platform::Component {
  ROADCREW_TYPE(disableanimfillingbtn)
 public:
  platform::Ref<platform::SceneObject> watterfillbtn;  // optional
  platform::Ref<platform::SceneObject> dumperfillbtn;  // optional
  bool onetimewatercheck = true;
  bool onetinedumppercheck = true;

  static constexpr float kUnlockDelay = 2.5f;

  static void reflect(platform::TypeBuilder<disableanimfillingbtn>& t);
  void onEnable() override;

  void StartTween();
  // Machines call this on every frame of filling; it acts once per button.
  void stoptween();
};

}  // namespace road
