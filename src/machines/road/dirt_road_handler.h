// A road tile's own reaction to the machine that shapes it (a "dirSensor" trigger): it takes the road
// texture, or, when it starts hidden, appears.
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace platform {
class MeshRenderer;
}

namespace road {

class DirtRoadHandler : public platform::Component {
  ROADCREW_TYPE(DirtRoadHandler)
 public:
  bool isTexture = false;  // true: re-texture the tile; false: show it
  platform::Ref<platform::MeshRenderer> meshRenderer;  // the tile's own, taken before the first frame
  std::string roadTexture;

  static void reflect(platform::TypeBuilder<DirtRoadHandler>& t);
  void start() override;
  void onTriggerEnter(platform::Collider& other) override;

  void changeTexture();
  void OnRoadEventChangScale();
};

}  // namespace road
