// Shows one of several objects and steps through them (for next/previous buttons).
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace core {

class GeneralSelection : public platform::Component {
  ROADCREW_TYPE(GeneralSelection)
 public:
  std::vector<platform::Ref<platform::SceneObject>> items;
  int currentIndex = 0;

  static void reflect(platform::TypeBuilder<GeneralSelection>& t);
  void start() override { UpdateSelection(); }
  void Next();
  void Previous();
  void UpdateSelection();
};

}  // namespace core
