// Draws the 3D scene as the main camera sees it: every mesh renderer on an active object as its
// primitive, lit by the first directional light (or a default sun), the nearest point and spot lights
// and the ambient light of the render settings, with sun shadows within the shadow distance, particles,
// and a ground grid that the scene's own ground covers. How much of that is drawn follows the quality
// level (render_quality.h). Reads the scene only.
//
// A frame: collect what is drawn → the sun's shadow maps → opaque things nearest first → particles →
// the grid where nothing covers it → transparent things back to front → (smoothed edges) the pass that
// smooths them, band by band of the picture copied out of the window and back into it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>

#include "app/client/render_quality.h"
#include "app/client/scene_shaders.h"
#include "platform/engine/engine.h"
#include "platform/ui/render.h"

namespace app {

class TextureCache;

// A rectangle of the framebuffer in pixels, origin bottom left as OpenGL counts.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

class SceneRenderer {
 public:
  explicit SceneRenderer(TextureCache& textures) : textures_(textures) {}
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  // Deletes the GL objects: the context must still be current.
  ~SceneRenderer();

  // Builds the shaders, the primitive meshes and the grid; needs a current OpenGL 3.3 context.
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
    float distance;        // from the camera, for the drawing order
    uint32_t program = 0;  // litKey()
    unsigned texture = 0;  // its picture, if it has one
  };
  struct Sun {
    platform::Vec3 direction;  // the way the light travels
    platform::Vec3 color;
    bool shadows;
  };
  struct PointLight {
    platform::Vec3 position;
    float range;
    platform::Vec3 color;       // times its intensity
    float cone;                 // cosine of the outer half angle; -2 for a point light
    platform::Vec3 direction;   // spot lights
    float distance;             // from the camera
  };
  struct View {
    glm::mat4 viewProjection;
    platform::Vec3 position;
    platform::Quat rotation;
    float fov, aspect, nearPlane, farPlane;
    const platform::Camera* camera = nullptr;  // null: the fallback view
  };
  // The shadow map: a depth texture and the framebuffer that draws into it.
  struct Target {
    unsigned fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool filtered = false;
  };

  View viewFor(const platform::Camera* camera, float aspect) const;
  // Fills the frame's lists and orders the items for drawing; where the see-through ones begin.
  std::vector<Item>::iterator gather(platform::Engine& engine, const View& view, int level,
                                     const RenderQuality& quality);
  // Clears the picture's part of the window, colour and depth, and keeps drawing to it; true when its
  // edges are to be smoothed, which endPicture then does.
  bool beginPicture(PixelRect picture, const RenderQuality& quality, platform::Color sky);
  void endPicture(PixelRect picture, bool smoothed);
  void smoothBand(PixelRect picture, int band, int bands);
  void collect(platform::SceneObject& obj, const glm::mat4& parent, const View& view);
  Sun sun() const;
  // Programs are built the first time something needs them; null when they don't build.
  static uint32_t litKey(int level, const LitVariant& variant);
  LitProgram* litProgram(uint32_t key, std::string* error);
  const GridProgram* gridProgram(int level, std::string* error);

  bool shadowPass(const View& view, const Sun& sun, const RenderQuality& quality, float shadowDistance);
  glm::mat4 sunViewProjection(const View& view, platform::Vec3 direction, float distance, int size) const;
  void prepareShadowMap(int width, int height, bool filtered);
  void prepareSmoothing(int width);

  template <class Uniforms>
  void setShadowUniforms(const Uniforms& u, bool shadows, float shadowDistance) const;
  // What every lit program of the frame is given once, the first time it draws in the frame.
  void setFrameUniforms(const LitProgram& p, int lights);
  // The items `drawn` accepts, into depth only, with the depth program bound, as the sun sees them.
  template <class Filter>
  void drawDepth(const Filter& drawn);
  void cullFor(const Item& item, bool mirroredView);
  void drawItems(std::vector<Item>::const_iterator first, std::vector<Item>::const_iterator last);
  void drawParticles(const View& view, const platform::Engine& engine);
  void drawGrid(const GridProgram& p, const View& view, const Sun& sun, bool shadows, float shadowDistance);

  TextureCache& textures_;
  std::map<uint32_t, LitProgram> lit_;  // by litKey()
  std::array<GridProgram, 4> grid_{};    // by quality level
  uint64_t frame_ = 0;
  bool culling_ = false, clockwise_ = false;  // the face-culling state as last set
  struct FrameState {
    View view;
    Sun sun;
    platform::Color ambient;
    bool shadows;
    float shadowDistance;
  } frameState_{};
  UnlitProgram unlit_;
  DepthProgram depth_;
  SmoothProgram smooth_;
  std::array<Mesh, 6> meshes_{};  // by Primitive
  Target shadow_;
  // Smoothing reads the picture a band of rows at a time, copied out of the window into one texture
  // while the band before it is smoothed from the other: two textures of a few rows each in place of a
  // whole offscreen picture and its depth buffer, so Ultra holds no more buffers than High.
  static constexpr int kBandRows = 128;
  static constexpr int kBandReach = 8;  // rows beyond its own a band's taps read, each way
  std::array<unsigned, 2> band_{};
  std::array<int, 2> bandFrom_{}, bandRows_{};  // the window row each band texture starts at; rows it holds
  int bandWidth_ = 0;
  static constexpr int kMaxCascades = 2;
  int cascades_ = 1;
  std::array<glm::mat4, kMaxCascades> sunViewProjection_{glm::mat4(1), glm::mat4(1)};
  std::array<float, kMaxCascades> shadowTexel_{};  // world units a texel of each cascade covers
  std::array<int, kMaxCascades> cascadeSize_{};    // texels a side of each cascade's map
  std::array<glm::vec4, kMaxCascades> cascadeRect_{};  // where each lies in the map: offset, size (0-1)
  std::array<glm::vec2, kMaxCascades> cascadeFold_{};  // a folded one's: where its upper half starts, its shift
  // Rows both halves of a folded cascade repeat beyond its middle, so a filtered lookup's four texels lie
  // in one half.
  static constexpr int kFoldOverlap = 2;
  float cascadeSplit_ = 0;                         // camera distance where the near cascade ends
  bool ready_ = false;

  // Filled every frame, kept so the frame allocates nothing once they have grown.
  std::vector<Item> items_;
  std::vector<std::pair<glm::mat4, const platform::ParticleSystem*>> particles_;
  std::vector<PointLight> lights_;
  const platform::Light* light_ = nullptr;
};

// The pattern a named procedural texture draws ("asphalt", "dirt", "water", ...); 0 for none or a name
// the client does not know, which leaves the plain colour.
int proceduralPattern(std::string_view textureName);

}  // namespace app
