// A loading panel that, when shown, hides the small banners, asks for an interstitial ("Complete" in
// gameplay, "Selection" elsewhere) and closes itself after its animation.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace platform {
class Animator;
class Button;
}  // namespace platform

namespace core {
class panelDelay;
}

namespace ads {

// The lock and unlock of the buttons a loading panel keeps from being pressed.
void setButtonsInteractable(const std::vector<platform::Ref<platform::Button>>& buttons, bool interactable);

class ShowAds : public platform::Component {
  ROADCREW_TYPE(ShowAds)
 public:
  bool AnimatedPanel = false;
  platform::Ref<platform::SceneObject> Panel;
  platform::Ref<platform::SceneObject> Loading;
  platform::Ref<core::panelDelay> AdsLoading;
  bool UseInterstitial = true;
  bool ShowBigBanner = false;
  bool UseIntractableButtons = false;
  float WaitTimeForIntractableButtons = 1.5f;
  std::vector<platform::Ref<platform::Button>> UsedButtons;
  bool ifCallBigBannerOnLoadingPanel = false;
  bool ShowSmallBanner = false;
  platform::Ref<platform::Animator> AnimEngee;
  platform::Ref<platform::Animator> FillBar;

  static void reflect(platform::TypeBuilder<ShowAds>& t);
  void onEnable() override;
  void onDisable() override;

  void showbigBanner();
  void showSmalBanner();
  void HideSmalBanner();
  void CloseLoadingPanel();
  void EnableButtons();
  void ShowInterstitialAds() {}

 private:
  platform::Routine StartingShowAdsRoutine();
};

}  // namespace ads
