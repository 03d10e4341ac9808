// The excavator's step bar, shared by the road mode's `ExcavatorBtn` and the transport mode's
// `ExcavatorBtnTransportMode`: six step buttons of which exactly one is pressable, and the current
// step's fill circle. The road bar alone plays an encouragement voice every second step
// (`afterStep`).
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace platform {
class Image;
}

namespace road {

class DigSequence;

class DigStepBar : public platform::Component {
  ROADCREW_TYPE(DigStepBar)
 public:
  // The dump is the sixth step: the bar wraps after it.
  static constexpr int kStepCount = 6;

  std::vector<platform::Ref<platform::SceneObject>> inputBtns;  // required: the step buttons in step order
  std::vector<platform::Ref<platform::Image>> fillcircles;      // required: one per button, same order
  platform::Ref<platform::SceneObject> MainBar;                 // optional
  int btnIndex = 0;
  bool Stopbtntweenchek = true;  // the current button still pulses

  void start() override;

  void ExecutionCompleted();
  void stopCurrBtnTween();
  void completeAllTask();
  void ActiveFirstBtn();

  template <class T>
  static void reflectShared(platform::TypeBuilder<T>& t);

 protected:
  // The scene's excavator of the bar's own kind.
  virtual void findSequence() = 0;
  virtual DigSequence* sequence() const = 0;
  // After a step, before the bar moves on.
  virtual void afterStep() {}

 private:
  platform::SceneObject* button(int index) const;
  platform::Image* fillCircle(int index) const;
  // Makes button btnIndex the pressable one, with an empty fill circle the excavator fills.
  void offerCurrentStep();
};

template <class T>
void DigStepBar::reflectShared(platform::TypeBuilder<T>& t) {
  t.template base<DigStepBar>()
      .field("inputBtns", &T::inputBtns).required()
      .field("fillcircles", &T::fillcircles).required()
      .field("MainBar", &T::MainBar)
      .field("btnIndex", &T::btnIndex)
      .field("eventSequencer", &T::eventSequencer)
      .field("Stopbtntweenchek", &T::Stopbtntweenchek)
      .method("ExecutionCompleted", &T::ExecutionCompleted)
      .method("stopCurrBtnTween", &T::stopCurrBtnTween)
      .method("completeAllTask", &T::completeAllTask)
      .method("ActiveFirstBtn", &T::ActiveFirstBtn);
}

}  // namespace road
