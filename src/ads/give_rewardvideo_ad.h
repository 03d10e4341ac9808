// A rewarded-video panel: when shown it pays the stored cash reward and offers three times as much for a
// video, with a countdown from 8 while the video is asked for; at most one reward each time it is shown.
#pragma once

#include "platform/engine/engine.h"

namespace platform {
class Text;
class Button;
}  // namespace platform

namespace ads {

class GiveRewardvideoAd : public platform::Component {
  ROADCREW_TYPE(GiveRewardvideoAd)
 public:
  platform::Ref<platform::SceneObject> LoadingPanel;
  platform::Ref<platform::SceneObject> loadCircle;
  platform::Ref<platform::SceneObject> internetprob;
  platform::Ref<platform::SceneObject> loadingVideoText;
  platform::Ref<platform::SceneObject> videoLoadingFailed;
  platform::Ref<platform::Text> LoadingCounterText;
  platform::Ref<platform::Text> currRewardText;
  platform::Ref<platform::Text> NewRewardText;
  platform::Ref<platform::Text> TotalCash;
  platform::Ref<platform::SceneObject> LevelReward;
  platform::Ref<platform::SceneObject> NewReward;
  platform::Ref<platform::Button> RewardButton;
  bool OneTimeReward = true;

  static void reflect(platform::TypeBuilder<GiveRewardvideoAd>& t);
  void onEnable() override;
  void WatchRevardVideo();
  void GiveReward();

 private:
  platform::Routine videoReward();
  void requestVideo();
};

}  // namespace ads
