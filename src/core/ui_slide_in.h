// Slides a panel in from a screen edge when it is shown. The blend runs once a frame with a constant
// factor, so the panel closes in fast at first and then slowly, at a speed that depends on the frame rate.
#pragma once

#include "platform/engine/engine.h"

namespace platform {
class RectTransform;
}

namespace core {

enum class SlideType : int { FromBottom = 0, FromTop = 1, FromLeft = 2, FromRight = 3 };

class UI_SlideIn : public platform::Component {
  ROADCREW_TYPE(UI_SlideIn)
 public:
  SlideType slideType = SlideType::FromBottom;
  platform::Ref<platform::RectTransform> rectObject;  // own, taken at creation
  platform::Vec2 anchoredPosition{0, 0};             // target position
  platform::Vec2 startingPosition{0, 0};             // the animated position
  float smooth = 0.1f;                               // blend factor per frame
  bool ifWait = false;
  float Time = 0.5f;  // seconds of real time to wait when ifWait
  bool start = false;

  static void reflect(platform::TypeBuilder<UI_SlideIn>& t);
  void awake() override;
  void onEnable() override;
  void update() override;

  void OpenWindow();
  void CloseWindow();

 private:
  platform::Routine waitThenOpen();
  void place();
};

}  // namespace core
