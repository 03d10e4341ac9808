// The task progress: a shared value (0..1) machines write, and the bar that shows it.
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace core {

class Progress : public platform::Asset {
  ROADCREW_TYPE(Progress)
 public:
  float progressvalue = 0;  // above 1 reads as complete

  static void reflect(platform::TypeBuilder<Progress>& t) { t.field("progressvalue", &Progress::progressvalue); }
};

class ProgressBarHandler : public platform::Component {
  ROADCREW_TYPE(ProgressBarHandler)
 public:
  platform::Ref<Progress> progress;  // required
  platform::Ref<platform::Image> filler;
  platform::Ref<platform::Text> text;  // optional: the percentage
  float LastValue = 0;
  // A task that ends shows it before the next task's bar starts over: once the value has been complete,
  // a drop holds the full bar with `doneText` for `doneSeconds`. Empty: the bar follows the value at once.
  std::string doneText;
  float doneSeconds = 1.5f;

  static void reflect(platform::TypeBuilder<ProgressBarHandler>& t);
  void onEnable() override { resetProgress(); }
  void onDisable() override { resetProgress(); }
  void onDestroy() override { resetProgress(); }
  void update() override;

 private:
  void resetProgress();
  void updateLabel();
  void show(float fill, const std::string& label);

  bool wasComplete_ = false;
  float holdLeft_ = 0;
};

}  // namespace core
