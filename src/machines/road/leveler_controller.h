// The leveler's task behaviour: it shows its controls when it starts, loses its momentum at each "Stop"
// mark on the strip and stops dead at its parking point.
#pragma once

#include "core/event_channels.h"

namespace platform {
class Rigidbody;
}

namespace road {

class LevelerController : public platform::Component {
  ROADCREW_TYPE(LevelerController)
 public:
  platform::Ref<core::InputScritableObject> leveler;  // required: announces the leveler controls
  platform::Ref<platform::Rigidbody> rigidbody;        // the own body, taken at creation

  static constexpr float kStopSeconds = 0.1f;

  static void reflect(platform::TypeBuilder<LevelerController>& t);
  void awake() override;
  void start() override;
  void onTriggerEnter(platform::Collider& other) override;

  // Lets the body move freely again after a "Stop" mark.
  void OnAgain();

 private:
  void setKinematic(bool kinematic) const;
};

}  // namespace road
