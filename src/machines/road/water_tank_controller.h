// The water tank's spraying set-up on the truck. With the truck parked the pipe-up key (P) unfolds the
// spray pipes in two animated stages; the end of each stage comes back from the pipes' clips as
// OnAnimationEnded("mid") and OnAnimationEnded("main"). After the second stage the bar opens its
// set-and-unload button; its key (V) steps the valves, switches the spray on and hands driving back.
#pragma once

#include <string>
#include <vector>

#include "core/event_channels.h"
#include "core/progress.h"

namespace platform {
class Animator;
}

namespace road {

class UnloadbtnSequence;
class WaterSpraeSensor;

class WaterTankController : public platform::Component {
  ROADCREW_TYPE(WaterTankController)
 public:
  platform::Ref<platform::Animator> midpipeLeft, midpipeRight;    // first stage
  platform::Ref<platform::Animator> mainPipeLeft, mainPipeRight;  // second stage
  std::vector<platform::Ref<platform::SceneObject>> waterVovles;
  bool isInputAllow = false;  // the pipe-up key may still be taken
  bool watervloves = false;   // the valve key may still be taken
  platform::Vec3 myTargetPosition{0, 0, 0};
  float speed = 0;  // valve blend speed of the single valve step
  platform::Ref<core::InputScritableObject> WaterSprayControl;  // optional: shows the spray panel
  platform::Ref<core::InputScritableObject> CarControll;        // optional: gives driving back
  platform::Ref<WaterSpraeSensor> WaterSpraySensor;             // optional; its first child is the spray
  platform::Ref<UnloadbtnSequence> btnSequence;                 // looked up before the first frame
  platform::Ref<core::Progress> progressBar;

  static constexpr const char* kPipeUpKey = "P";
  static constexpr const char* kValveKey = "V";
  static constexpr float kValveOpenY = -0.21f;
  static constexpr float kPipeUpProgressSeconds = 8;
  static constexpr float kDrivingDelay = 0.5f;

  static void reflect(platform::TypeBuilder<WaterTankController>& t);
  void onEnable() override;
  void start() override;
  void update() override;

  void OpenVolves();
  void WaterOn();
  void WaterOff();
  void carControlActive();
  void OnAnimationEnded(const std::string& value);

 private:
  void setPipeSpeed(float pipeSpeed) const;
  void setSprayOn(bool on) const;
};

}  // namespace road
