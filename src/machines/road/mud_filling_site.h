// The excavator's dig site: the two mud piles its bucket takes, one per dig cycle.
#pragma once

#include "platform/engine/engine.h"

namespace road {

class MudFillingSite : public platform::Component {
  ROADCREW_TYPE(MudFillingSite)
 public:
  // The dig site of the running scene, set before its first frame.
  static inline platform::Ref<MudFillingSite> instance;

  platform::Ref<platform::SceneObject> FirstMud;   // optional
  platform::Ref<platform::SceneObject> SecondMud;  // optional

  static void reflect(platform::TypeBuilder<MudFillingSite>& t);
  void awake() override { instance = this; }

  void PickFirstMud();
  void PickSecondMud();
};

}  // namespace road
