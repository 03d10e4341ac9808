// A panel that fills a bar over a set time and then hides itself: `panelDelay2` on scaled time (it stops
// while paused), `panelDelayUNSCALE` on real time.
#pragma once

#include "platform/engine/engine.h"

namespace platform {
class Image;
}

namespace core {

class SelfHidingBar : public platform::Component {
 public:
  bool check = false;                  // the bar is full and the panel has hidden itself
  platform::Ref<platform::Image> Bar;  // drawn by its fill amount
  float TimeDelay = 1;                 // seconds to fill; must be above 0

  void onEnable() override;
  void update() override;

 protected:
  virtual float frameTime() const = 0;
};

class panelDelay2 : public SelfHidingBar {
  ROADCREW_TYPE(panelDelay2)
 public:
  static void reflect(platform::TypeBuilder<panelDelay2>& t);

 protected:
  float frameTime() const override { return engine().time().deltaTime; }
};

class panelDelayUNSCALE : public SelfHidingBar {
  ROADCREW_TYPE(panelDelayUNSCALE)
 public:
  static void reflect(platform::TypeBuilder<panelDelayUNSCALE>& t);

 protected:
  float frameTime() const override { return engine().time().unscaledDeltaTime; }
};

}  // namespace core
