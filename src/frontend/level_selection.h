// The level selection of "LevelSelection": the eleven level buttons of the chosen mode, open ones
// pressable without their lock, won ones marked, the level to play next glowing with its list scrolled to it; a press
// stores the level, covers the screen with the loading panel, asks for an interstitial and loads the
// gameplay scene.
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/engine.h"

namespace platform {
class Animator;
class AudioSource;
class Scrollbar;
}  // namespace platform

namespace core {
class panelDelay;
}

namespace frontend {

class LevelSelection : public platform::Component {
  ROADCREW_TYPE(LevelSelection)
 public:
  using ObjectRef = platform::Ref<platform::SceneObject>;

  platform::Ref<platform::AudioSource> ClickSound;  // optional
  ObjectRef loadingPannel;
  ObjectRef Mode1LevelPanel;
  ObjectRef Mode2LevelPanel;
  ObjectRef Mode4LevelPanel;
  ObjectRef BackLoading;
  // Level buttons in level order; child 0 of each is its lock icon, child 2 its glow, the child "Won" the
  // mark of a won level.
  std::vector<ObjectRef> Levels;
  std::vector<ObjectRef> Mode2Levels;
  std::vector<ObjectRef> Mode4Levels;
  platform::Ref<platform::Scrollbar> Mode1LevelSlider;
  platform::Ref<platform::Scrollbar> Mode2LevelSlider;
  platform::Ref<platform::Scrollbar> Mode4LevelSlider;
  int GlowLevelno = 0;
  platform::Ref<platform::Animator> AnimEngee;  // optional
  platform::Ref<platform::Animator> FillBar;    // optional
  platform::Ref<core::panelDelay> panelDelay;

  static void reflect(platform::TypeBuilder<LevelSelection>& t);
  void awake() override;
  void start() override;

  void Leveling(int n);
  void back();
  void BackToMain();

  // Where a list scrolls to for its glowing level: the road list's table, or the one the bridge and
  // transport lists share; none for an index without a row.
  static std::optional<float> scrollFor(bool roadList, int glowLevel);

 private:
  platform::Routine AdsAndgotoGamePlay();
  void loadGamePlayScene();
};

}  // namespace frontend
