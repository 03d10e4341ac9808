/*
 * Resets the PlayerControl of a vehicle that hits this box and plays a sound; other colliders are
 * ignored.
 */
#include "parkingjam/block_box.h"

#include "parkingjam/player_control.h"
#include "platform/physics/collider.h"
#include "platform/ui/audio.h"

namespace parkingjam {

void BlockBox::awake() {
  // If no object has this name, audio_ stays empty and vehicles are still reset, just without
  // sound.
  if (platform::SceneObject* holder = engine().findObject(kAudioObjectName))
    audio_ = holder->getComponent<platform::AudioSource>();
}

void BlockBox::onCollisionEnter(platform::Collider& other) {
  platform::SceneObject* vehicle = vehicleOf(other);
  if (!vehicle) return;
  if (auto* control = vehicle->getComponent<PlayerControl>()) control->Reset();
  if (audio_) audio_->play();
}

}  // namespace parkingjam
