// The load-filling and water-filling buttons: locked and still for a moment each time their panel is
// shown, then pulsing and pressable; the machine stops each pulse once, on its first frame of filling.
#pragma once

#include "platform/engine/engine.h"

namespace road {

class disableanimfillingbtn : public platform::Component {
  ROADCREW_TYPE(disableanimfillingbtn)
 public:
  static constexpr float kUnlockDelay = 2.5f;

  platform::Ref<platform::SceneObject> watterfillbtn;  // optional
  platform::Ref<platform::SceneObject> dumperfillbtn;  // optional
  bool onetimewatercheck = true;    // the water button's pulse may still be stopped
  bool onetinedumppercheck = true;  // the load button's pulse may still be stopped

  static void reflect(platform::TypeBuilder<disableanimfillingbtn>& t);
  void onEnable() override;

  void StartTween();
  // Called on every frame of filling; acts once per button.
  void stoptween();
};

}  // namespace road
