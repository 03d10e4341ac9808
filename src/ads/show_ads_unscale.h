// The pause panel's loading panel: as ShowAds, on real time so it runs while the game is paused, asking
// for the "pause" interstitial and leaving the small banners as they are.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace platform {
class Animator;
class Button;
}  // namespace platform

namespace ads {

class ShowAdsUnScale : public platform::Component {
  ROADCREW_TYPE(ShowAdsUnScale)
 public:
  bool AnimatedPanel = false;
  platform::Ref<platform::SceneObject> Panel;
  platform::Ref<platform::SceneObject> Loading;
  bool UseInterstitial = true;
  bool ShowBigBanner = false;
  bool UseIntractableButtons = false;
  float WaitTimeForIntractableButtons = 1.5f;
  std::vector<platform::Ref<platform::Button>> UsedButtons;
  platform::Ref<platform::Animator> AnimEngee;
  platform::Ref<platform::Animator> FillBar;

  static void reflect(platform::TypeBuilder<ShowAdsUnScale>& t);
  void onEnable() override;
  void onDisable() override;

  void CloseLoadingPanel();
  void EnableButtons();
  void ShowInterstitialAds() {}

 private:
  platform::Routine StartingSingleRoutine();
};

}  // namespace ads
