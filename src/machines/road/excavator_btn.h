// The excavator's step bar: six step buttons of which exactly one is pressable, the current step's fill
// circle, and an encouragement voice every second step.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace platform {
class Image;
}

namespace road {

class EventSequencer;

class ExcavatorBtn : public platform::Component {
  ROADCREW_TYPE(ExcavatorBtn)
 public:
  // The dump is the sixth step: the bar wraps after it.
  static constexpr int kStepCount = 6;

  std::vector<platform::Ref<platform::SceneObject>> inputBtns;  // required: the step buttons in step order
  std::vector<platform::Ref<platform::Image>> fillcircles;      // required: one per button, same order
  platform::Ref<platform::SceneObject> MainBar;                 // optional
  int btnIndex = 0;
  platform::Ref<EventSequencer> eventSequencer;  // found when the bar starts
  bool Stopbtntweenchek = true;  // the current button still pulses

  static void reflect(platform::TypeBuilder<ExcavatorBtn>& t);
  void start() override;

  void ExecutionCompleted();
  void stopCurrBtnTween();
  void completeAllTask();
  void ActiveFirstBtn();
  void EncourageSoundPlay();

 private:
  platform::SceneObject* button(int index) const;
  platform::Image* fillCircle(int index) const;
  // Makes button btnIndex the pressable one, with an empty fill circle the excavator fills.
  void offerCurrentStep();
};

}  // namespace road
