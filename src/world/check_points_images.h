// A checkpoint's picture: one of its first two looks, picked at random when the scene starts.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace platform {
class MeshRenderer;
class Material;
}  // namespace platform

namespace world {

class CheckPointsImages : public platform::Component {
  ROADCREW_TYPE(CheckPointsImages)
 public:
  platform::Ref<platform::MeshRenderer> CheckPointSprite;
  std::vector<platform::Ref<platform::Material>> Materials;
  int CandiesCount = 0;  // the look picked: 0 or 1

  static void reflect(platform::TypeBuilder<CheckPointsImages>& t);
  void start() override { ChangeCandies(); }
  void ChangeCandies();
};

}  // namespace world
