// Cameras. Among the cameras enabled on active objects, the one with the highest depth renders and is
// the main camera; cameras of equal depth (all of them, unless a scene sets one) give way to the most
// recently enabled. Each has 32 per-layer cull distances, 0 meaning its far plane.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/engine.h"

namespace platform {

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};  // unit length
  Vec3 at(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
  ROADCREW_TYPE(Camera)
 public:
  static constexpr int kLayerCount = 32;

  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  Color backgroundColor{0.45f, 0.62f, 0.82f, 1};
  std::vector<float> layerCullDistances = std::vector<float>(kLayerCount, 0.0f);

  static void reflect(TypeBuilder<Camera>& t);

  // The camera that renders now; null when none is enabled on an active object.
  static Camera* main();

  // Takes up to 32 distances; layers past the end of `distances` get 0 (the far plane).
  void setLayerCullDistances(const std::vector<float>& distances);
  // How far the camera draws objects of this layer.
  float cullDistance(int layer) const;

  // Width over height of the screen.
  float aspect() const;
  // The ray from the near plane through a screen point (reference units, origin bottom left).
  Ray screenPointToRay(Vec2 screenPoint) const;
  // Screen x, y of a world point and its depth along the view; depth <= 0 lies behind the camera.
  Vec3 worldToScreenPoint(Vec3 world) const;

  uint64_t enableOrder() const { return enableOrder_; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class RenderModule;
  uint64_t enableOrder_ = 0;
};

}  // namespace platform
