// The task bar for work a person reads off a strip of tiles rather than a count (the roller smoothing the
// carpet): each frame the shared progress becomes the share of the strip's tiles whose look (texture,
// metallic) has changed since the strip came into play.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace platform {
class MeshRenderer;
}

namespace core {

class Progress;

class StripLookProgress : public platform::Component {
  ROADCREW_TYPE(StripLookProgress)
 public:
  platform::Ref<Progress> progress;            // required
  platform::Ref<platform::SceneObject> strip;  // required: the tiles are its children

  static void reflect(platform::TypeBuilder<StripLookProgress>& t);
  void start() override;
  void update() override;

  // The share of tiles changed, 0..1; 0 for a strip without tiles.
  float share() const;

 private:
  struct Tile {
    platform::Ref<platform::MeshRenderer> renderer;
    std::string texture;
    float metallic;
  };
  std::vector<Tile> tiles_;
};

}  // namespace core
