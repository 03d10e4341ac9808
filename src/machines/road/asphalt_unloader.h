// The supply truck beside the paver, pouring asphalt mix into the hopper through its pipe. The bar's
// first key (M) swings the pipe out, the second (N) tilts the upper pipe down; then the mix flows by
// itself: the hopper heap spreads and rises while the truck's load sinks and the progress fills. The
// controls go away, a celebration camera shows, and the level completes 17.5 s after the tilt ends.
#pragma once

#include "core/event_channels.h"
#include "core/progress.h"

namespace road {

class UnloadbtnSequence;

class AsphaltUnloader : public platform::Component {
  ROADCREW_TYPE(AsphaltUnloader)
 public:
  platform::Ref<platform::SceneObject> basePipe;
  platform::Ref<platform::SceneObject> upperPipe;
  platform::Ref<platform::SceneObject> asphaltFiller;    // the heap in the paver's hopper
  platform::Ref<platform::SceneObject> asphaltUnloader;  // the load in the truck
  platform::Ref<platform::SceneObject> asphaltEffect;
  platform::Ref<UnloadbtnSequence> UnloadbtnSequenceObj;  // looked up before the first frame when not set
  platform::Ref<core::LevelCompleted> levelCompleted;
  platform::Ref<core::InputScritableObject> AsphaltUnloaderControlls;
  platform::Ref<core::InputScritableObject> DisableAllControls;
  platform::Ref<core::Progress> progressBar;           // optional
  platform::Ref<platform::SceneObject> Moving;         // optional: motion sound
  platform::Ref<platform::SceneObject> FinalCamMove;   // optional: celebration camera
  bool OneTimeM = true;
  bool OneTimeN = true;

  static constexpr const char* kSwingKey = "M";
  static constexpr const char* kTiltKey = "N";
  static constexpr float kPipeSeconds = 3;
  static constexpr float kPourDelay = 1;
  static constexpr float kSpreadSeconds = 6;
  static constexpr float kRiseSeconds = 6;
  static constexpr float kEmptySeconds = 12;
  static constexpr float kProgressSeconds = 12;
  static constexpr float kVoiceDelay = 1;
  static constexpr float kCompleteDelay = 4.5f;

  static void reflect(platform::TypeBuilder<AsphaltUnloader>& t);
  void onEnable() override;
  void start() override;
  void update() override;

  void AsphaltUnloaderStart();
  void ScaleYAsphalt();
  void UnloadComplete();
  void complete();
  void VoiceOnSuccess();
  void MoveSoundOff();

 private:
  void swingPipe();
  void tiltPipe();
  void setMoving(bool on) const;
  void setFinalCamera(bool on) const;
};

}  // namespace road
