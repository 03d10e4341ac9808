// An on-screen touch button whose press binding holds a virtual key.
//
// The key is held while the button is pressed, its press binding is enabled and the button is enabled
// on an active object. Locking the binding only suspends the hold: re-enabling it under a press still
// going holds the key again. Hiding or disabling the button, or ending its touches, ends the press, and
// an ended press does not count again until a new press starts.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/engine.h"

namespace platform {

class TouchButton : public Component {
  ROADCREW_TYPE(TouchButton)
 public:
  std::string key;                 // the virtual key this button's press binding holds
  bool pressBindingEnabled = true;  // unlocked
  std::string label;               // drawn on the button; no effect on input

  static void reflect(TypeBuilder<TouchButton>& t);

  // A touch goes down on the button; ignored while it is disabled or its object hidden.
  void press(int touch = 0);
  // That touch lifts.
  void release(int touch = 0);
  // Every touch on the button ends (also what hiding or disabling it does).
  void endTouches();

  void setPressBindingEnabled(bool enabled) { pressBindingEnabled = enabled; }
  void enablePressBinding() { pressBindingEnabled = true; }
  void disablePressBinding() { pressBindingEnabled = false; }

  // A press is going on, whatever the binding says.
  bool isPressed() const { return touches_ != 0; }
  // This button holds its key now.
  bool isHolding() const;

  void onEnable() override;
  void onDisable() override;

 private:
  static uint32_t touchBit(int touch) { return 1u << (static_cast<unsigned>(touch) & 31u); }

  uint32_t touches_ = 0;
  bool registered_ = false;
};

}  // namespace platform
