// Draws the 3D scene as the main camera sees it: every mesh renderer on an active object as its
// primitive, lit by the first directional light (or a default sun) and the ambient light of the render
// settings, with particles, over a ground grid that the scene's own ground covers. Reads the scene only.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/engine/engine.h"
#include "platform/ui/render.h"

namespace app {

// A rectangle of the framebuffer in pixels, origin bottom left as OpenGL counts.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

class SceneRenderer {
 public:
  SceneRenderer() = default;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  // Deletes the GL objects: the context must still be current.
  ~SceneRenderer();

  // Builds the shader, the primitive meshes and the grid; needs a current OpenGL 3.3 context.
  bool init(std::string& error);

  // Clears the framebuffer (bars black, the picture in the camera's background) and draws the scene
  // into `picture`.
  void draw(platform::Engine& engine, PixelRect framebuffer, PixelRect picture);

 private:
  struct Mesh {
    unsigned vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;
  };
  struct Item {
    glm::mat4 model;
    const platform::MeshRenderer* renderer;
  };
  struct Sun {
    platform::Vec3 direction;  // the way the light travels
    platform::Vec3 color;
  };
  struct View {
    glm::mat4 viewProjection;
    platform::Vec3 position;
    const platform::Camera* camera = nullptr;  // null: the fallback view
  };

  View viewFor(const platform::Camera* camera, float aspect) const;
  void collect(platform::SceneObject& obj, const glm::mat4& parent, const View& view);
  Sun sun() const;
  void drawGrid(const View& view);
  void drawItems(bool transparent);
  void drawParticles(const platform::Engine& engine);
  void drawMesh(const Mesh& mesh, const glm::mat4& model, platform::Color color, int pattern,
                platform::Vec2 uvOffset, platform::Vec2 uvScale, float metallic);

  unsigned program_ = 0;
  struct Uniforms {
    int model, viewProjection, normalMatrix, color, lightDirection, lightColor, ambient, cameraPosition,
        metallic, pattern, uvOffset, uvScale, shading, fadeCenter, fadeRadius, gridSpacing,
        size;
  } u_{};
  std::array<Mesh, 6> meshes_{};  // by Primitive
  bool ready_ = false;

  // Filled every frame, kept so the frame allocates nothing once they have grown.
  std::vector<Item> items_;
  std::vector<std::pair<glm::mat4, const platform::ParticleSystem*>> particles_;
  const platform::Light* light_ = nullptr;
};

// The pattern a named procedural texture draws ("asphalt", "dirt", "water", ...); 0 for none or a name
// the client does not know, which leaves the plain colour.
int proceduralPattern(std::string_view textureName);

}  // namespace app
