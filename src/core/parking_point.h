// The end of a sub-level: a trigger the player's vehicle drives into. A sub-level point swaps in the
// next sub-level 2 s after arrival; a final point wins the level 6 s after it.
#pragma once

#include "core/event_channels.h"

namespace world {
class TraficScaleManage;
}

namespace core {

class UIFadeing;

class ParkingPoint : public platform::Component {
  ROADCREW_TYPE(ParkingPoint)
 public:
  platform::Ref<platform::SceneObject> confetti;  // optional
  bool isparked = false;
  bool isfinalparking = false;
  platform::Ref<LevelCompleted> gameEvent;
  platform::Ref<SubLevelCompleted> subLevelEvent;        // optional
  platform::Ref<InputScritableObject> disablecontrolls;  // optional: the channel announcing `disable`
  platform::Ref<platform::SceneObject> nextLevel;
  platform::Ref<platform::SceneObject> HideCurrentLevel;
  platform::ResponseList OnParkingCompletion;
  platform::Ref<UIFadeing> uIFadeing;  // looked up when needed
  bool IsTocallUIfading = false;
  bool ifScale = false;
  platform::Ref<world::TraficScaleManage> TraficScale;  // looked up when enabled
  bool ifShowAd = false;
  platform::Ref<platform::SceneObject> OffFinalArrow;    // optional
  platform::Ref<platform::SceneObject> FinalCameRotate;  // optional

  static void reflect(platform::TypeBuilder<ParkingPoint>& t);
  void onEnable() override;
  void onTriggerEnter(platform::Collider& other) override;

  void OnFinalParking();
  void OnSublevelParking();
  void VoiceOnSuccess();
  void ShowAdWithLoadingPanel();

 private:
  void raiseDisableControls();
};

}  // namespace core
