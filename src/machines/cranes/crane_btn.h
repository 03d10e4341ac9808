// The crane control panel's step bar: the step buttons of every crane, one unlocked and pulsing at a
// time. A crane tells the bar which button comes next when a press ends; the bar lays itself out for the
// bridge level being played (which buttons show, their icons, their places) and plays an encouragement
// voice after every second button.
//
// A button shows its state as a player reads it: the next one lit ("Ready", the frame round it), the
// others dimmed under a lock ("Locked"), and the caption of what its step does beside the icon the layout
// gives it ("Caption", from `AllCaptions`). The bar waits under the mission briefing and shows once the
// briefing is closed, so nothing of it sits under the briefing's PLAY.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace platform {
class Image;
}

namespace cranes {

class CraneBtn : public platform::Component {
  ROADCREW_TYPE(CraneBtn)
 public:
  // Button i holds the i-th key of M, N, B, V, C, X; a seventh button only lends its place.
  std::vector<platform::Ref<platform::SceneObject>> inputBtns;  // required
  platform::Ref<platform::SceneObject> MainBar;                 // not read
  int btnIndex = 0;
  std::vector<std::string> AllSprite;                           // the icons a layout assigns
  std::vector<std::string> AllCaptions;                         // what each icon's step does, same order
  std::vector<platform::Ref<platform::Image>> fillcircles;      // one per button, same order

  static void reflect(platform::TypeBuilder<CraneBtn>& t);
  void awake() override;
  void start() override;
  void update() override;

  void ExecutionCompleted(int index);
  void completeAllTask();
  void ActiveFirstBtn();
  void SetButons();
  void EncourageSoundPlay();
  void DisableBtnAnimation();
  void fillImage() {}
  void AllFillamountZero() {}

 private:
  platform::SceneObject* button(int index) const;
  platform::Image* fillCircle(int index) const;
  void emptyFill(int index) const;
  // Lock and pulse off, or unlock and pulse on.
  void offer(int index, bool on) const;
  // The button's look for its state: lit and unlocked, or dimmed and locked.
  void showState(int index, bool on) const;
  void setIcon(int index, int sprite) const;
  // Button `index` goes where button `place` is now.
  void takePlace(int index, int place) const;
};

}  // namespace cranes
