// The delay panel shown before an interstitial: counts down in real time with a bar, then asks the
// interstitial module to show the pending ad and hides itself a second later.
#pragma once

#include "platform/engine/engine.h"

namespace platform {
class Slider;
}

namespace core {

class panelDelay : public platform::Component {
  ROADCREW_TYPE(panelDelay)
 public:
  platform::Ref<platform::Slider> Bar;  // optional countdown bar, 0..1
  float TimeDelay = 1.5f;               // seconds of real time
  bool gameplayCheck = false;           // true: hiding the panel leaves the MRec banner as it is

  static void reflect(platform::TypeBuilder<panelDelay>& t);
  void onEnable() override;
  void onDisable() override;

 private:
  platform::Routine ProcessDelay();
  void setBar(float value);
};

}  // namespace core
