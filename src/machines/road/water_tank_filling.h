// The water tank's filling set-up at the plant: one press of the fill button (key F) fills the tank by
// itself over `movementTime` while water pours in; 2 s after it is full the screen wipes, the scene's
// follow-up actions run and driving comes back.
#pragma once

#include "core/event_channels.h"
#include "core/progress.h"

namespace platform {
class Animator;
}
namespace core {
class UIFadeing;
}

namespace road {

class disableanimfillingbtn;

class WaterTankFilling : public platform::Component {
  ROADCREW_TYPE(WaterTankFilling)
 public:
  platform::Ref<platform::Animator> TankLid;
  platform::Ref<platform::SceneObject> waterEffect;
  platform::Ref<core::InputScritableObject> WaterFillingControl;  // optional: shows the filling panel
  platform::Ref<core::InputScritableObject> CarControll;          // optional: gives driving back
  bool oneCheck = true;                                           // filling not yet complete
  bool oneCheckForParticals = false;                              // filling is running
  platform::Ref<core::Progress> progressBar;                      // optional
  float movementTime = 5;
  float lerpValue = 0;
  platform::Ref<disableanimfillingbtn> disableanimforbtn;  // looked up before the first frame
  platform::Ref<core::UIFadeing> uIFadeing;                // looked up before the first frame
  platform::ResponseList WaterFilingCompletion;

  static constexpr const char* kFillKey = "F";
  static constexpr float kCompletionDelay = 2;
  static constexpr float kPouringStopDelay = 0.5f;

  static void reflect(platform::TypeBuilder<WaterTankFilling>& t);
  void onEnable() override;
  void start() override;
  void update() override;

  void ActiveWaterFillingControl();
  void StartFillingWater();
  void OnWaterFillingCompletion();
  void offParticals();
};

}  // namespace road
