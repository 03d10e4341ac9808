// A stretch of the lot's edge a vehicle cannot leave by: it stops there with a thud.
#pragma once

#include "platform/engine/engine.h"

namespace platform {
class AudioSource;
class Collider;
}  // namespace platform

namespace parkingjam {

class BlockBox : public platform::Component {
  ROADCREW_TYPE(BlockBox)
 public:
  static constexpr const char* kAudioObjectName = "AudioManager2";

  static void reflect(platform::TypeBuilder<BlockBox>&) {}
  void awake() override;
  void onCollisionEnter(platform::Collider& other) override;

 private:
  platform::Ref<platform::AudioSource> audio_;  // on the scene object named "AudioManager2"
};

}  // namespace parkingjam
