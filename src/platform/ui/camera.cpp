/*
 * Converts screen points to world rays and world points to screen points, and gives the draw
 * distance per layer. Both conversions use the same perspective, built from fieldOfView,
 * AppModule's screen size and the transform, with +z ahead. Enabling and disabling are reported to
 * RenderModule, which main() asks for the camera in use.
 */
#include "platform/ui/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/app.h"
#include "platform/ui/render.h"

namespace platform {

void Camera::reflect(TypeBuilder<Camera>& t) {
  t.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("depth", &Camera::depth)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("layerCullDistances", &Camera::layerCullDistances);
}

Camera* Camera::main() {
  Engine* e = Engine::current();
  return e ? e->module<RenderModule>().mainCamera() : nullptr;
}

void Camera::setLayerCullDistances(const std::vector<float>& distances) {
  layerCullDistances.assign(kLayerCount, 0.0f);
  std::copy_n(distances.begin(), std::min<size_t>(distances.size(), kLayerCount), layerCullDistances.begin());
}

// The list is a public field and may hold fewer than 32 entries, hence the size test; a negative
// distance also means the far plane.
float Camera::cullDistance(int layer) const {
  if (layer < 0 || layer >= kLayerCount || static_cast<size_t>(layer) >= layerCullDistances.size())
    return farClipPlane;
  const float d = layerCullDistances[static_cast<size_t>(layer)];
  return d > 0 ? d : farClipPlane;
}

float Camera::aspect() const {
  const Vec2 s = engine().module<AppModule>().screenSize();
  return s.x / s.y;
}

Ray Camera::screenPointToRay(Vec2 p) const {
  const Vec2 s = engine().module<AppModule>().screenSize();
  const float tanHalf = std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
  // On an 800 x 600 screen with a 60 degree view, the top right corner gives ndc (1, 1) and local
  // (0.77, 0.58, 1).
  const Vec2 ndc{2 * p.x / s.x - 1, 2 * p.y / s.y - 1};
  // Through the point on the plane one unit ahead, in camera space.
  const Vec3 local{ndc.x * tanHalf * (s.x / s.y), ndc.y * tanHalf, 1};
  const Quat rot = transform().rotation();
  Ray r;
  r.direction = glm::normalize(rot * local);
  // local is used unnormalized: its z is 1, so scaling by nearClipPlane lands exactly on the near
  // plane.
  r.origin = transform().position() + rot * (local * nearClipPlane);
  return r;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  const Vec2 s = engine().module<AppModule>().screenSize();
  const Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  // A point level with the camera would divide by zero, so it gets the screen centre at depth 0.
  // Behind the camera the negative z mirrors x and y, so callers need to check the depth first.
  if (local.z == 0) return {s.x * 0.5f, s.y * 0.5f, 0};
  const float tanHalf = std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
  const Vec2 ndc{local.x / (local.z * tanHalf * (s.x / s.y)), local.y / (local.z * tanHalf)};
  return {(ndc.x + 1) * 0.5f * s.x, (ndc.y + 1) * 0.5f * s.y, local.z};
}

void Camera::onEnable() { engine().module<RenderModule>().cameraEnabled(*this); }
void Camera::onDisable() { engine().module<RenderModule>().cameraDisabled(*this); }

}  // namespace platform
