// What the renderer reads: mesh renderers and their materials, lights, particle systems, and the
// render settings (quality level, shadow distance, ambient light, colour grading).
//
// Materials are shared named assets. A renderer's material is its own copy from the first change made
// through the renderer, and that change touches that renderer alone; a change to the asset reaches
// every renderer still using it; assigning an asset replaces the renderer's material, copy included.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"

namespace platform {

class Camera;

// The properties a material carries. Shader property names map onto them: "_MainTex" the texture (and
// its offset and scale), "_Metallic" the metallic value; any other float is kept by its name.
struct MaterialProperties {
  Color color{1, 1, 1, 1};
  std::string mainTexture;  // a named procedural texture or a picture in content/assets
  float metallic = 0;
  Vec2 textureOffset{0, 0};
  Vec2 textureScale{1, 1};
  std::vector<std::pair<std::string, float>> floats;

  void setFloat(std::string_view name, float v);
  float getFloat(std::string_view name) const;
};

class Material : public Asset {
  ROADCREW_TYPE(Material)
 public:
  Color color{1, 1, 1, 1};
  std::string mainTexture;
  float metallic = 0;
  Vec2 textureOffset{0, 0};
  Vec2 textureScale{1, 1};

  static void reflect(TypeBuilder<Material>& t);

  MaterialProperties properties() const;

  void setColor(Color c) { color = c; }
  void setMetallic(float v) { metallic = v; }
  void setTexture(std::string_view property, std::string texture);
  void setFloat(std::string_view property, float v);
  float getFloat(std::string_view property) const;
  void setTextureOffset(Vec2 offset) { textureOffset = offset; }

 private:
  std::vector<std::pair<std::string, float>> floats_;
};

enum class Primitive { Box, Cylinder, Sphere, Plane, Ring, Arrow };

class MeshRenderer : public Component {
  ROADCREW_TYPE(MeshRenderer)
 public:
  Primitive primitive = Primitive::Box;
  // The look without a material.
  Color color{1, 1, 1, 1};
  std::string texture;
  bool castShadows = true;

  static void reflect(TypeBuilder<MeshRenderer>& t);

  // --- the material --------------------------------------------------------------------------------
  Material* sharedMaterial() const { return material_.get(); }
  // Replaces the material, dropping the renderer's own copy.
  void setSharedMaterial(Material* m);
  void setMaterial(Material* m) { setSharedMaterial(m); }
  bool hasOwnMaterial() const { return own_.has_value(); }

  // What is drawn: the own copy, else the shared asset, else the renderer's colour and texture.
  Color materialColor() const;
  const std::string& mainTexture() const;
  float metallic() const;
  Vec2 textureOffset() const;
  Vec2 textureScale() const;
  float getFloat(std::string_view property) const;

  // Changes through the renderer: the first one makes the renderer's own copy.
  void setColor(Color c);
  void setTexture(std::string_view property, std::string texture);
  void setMainTexture(std::string texture) { setTexture("_MainTex", std::move(texture)); }
  void setFloat(std::string_view property, float v);
  void setMetallic(float v) { setFloat("_Metallic", v); }
  void setTextureOffset(Vec2 offset);

 private:
  MaterialProperties& own();

  Ref<Material> material_;
  std::optional<MaterialProperties> own_;
};

class Light : public Component {
  ROADCREW_TYPE(Light)
 public:
  enum class Kind { Directional, Point, Spot };

  Kind kind = Kind::Directional;
  float intensity = 1;
  Color color{1, 0.96f, 0.88f, 1};
  float range = 10;       // point and spot
  float spotAngle = 30;   // degrees
  bool shadows = true;

  static void reflect(TypeBuilder<Light>& t);
  void setIntensity(float v) { intensity = v; }
};

// Emits while playing; the client draws the particles. Enabling plays when playOnEnable is set,
// disabling or hiding stops.
class ParticleSystem : public Component {
  ROADCREW_TYPE(ParticleSystem)
 public:
  bool playOnEnable = true;
  bool loop = true;
  float duration = 5;  // seconds of scaled time a non-looping system plays
  float emissionRate = 10;
  Color color{1, 1, 1, 1};

  static void reflect(TypeBuilder<ParticleSystem>& t);

  void play();
  void stop();
  bool isPlaying() const;

  void onEnable() override;
  void onDisable() override;

 private:
  bool playing_ = false;
  double startedAt_ = 0;
};

struct RenderSettings {
  static constexpr int kQualityLevels = 4;  // 0 lowest .. 3 highest
  int qualityLevel = 2;
  float shadowDistance = 150;
  Color ambientLight{0.45f, 0.47f, 0.52f, 1};
  bool colorGrading = true;
};

// Render settings and the camera book-keeping.
class RenderModule : public EngineModule {
 public:
  explicit RenderModule(Engine& engine) : engine_(engine) {}

  const RenderSettings& settings() const { return settings_; }
  int qualityLevel() const { return settings_.qualityLevel; }
  // Clamped to 0..3. The desktop applies every change at once, so applyExpensiveChanges only names
  // the intent. The shadow distance is its own setting and stays as it is.
  void setQualityLevel(int level, bool applyExpensiveChanges = true);
  // Sets the level (clamped) and keeps it for the rest of the run: later setQualityLevel calls leave it
  // as it is. A developer's or a benchmark's choice that the game's own tuning must not undo.
  void pinQualityLevel(int level);
  bool qualityLevelPinned() const { return pinned_; }
  // The player's own choice (the settings panel): while there is one, the level is that and the game's
  // tuning leaves it alone; none gives the level back to the tuning, at what it last asked for. A pin
  // wins over both.
  void setPlayerQualityChoice(std::optional<int> level);
  std::optional<int> playerQualityChoice() const { return choice_; }
  static const char* qualityLevelName(int level);
  float shadowDistance() const { return settings_.shadowDistance; }
  void setShadowDistance(float d) { settings_.shadowDistance = d < 0 ? 0 : d; }
  Color ambientLight() const { return settings_.ambientLight; }
  void setAmbientLight(Color c) { settings_.ambientLight = c; }
  bool colorGrading() const { return settings_.colorGrading; }
  void setColorGrading(bool on) { settings_.colorGrading = on; }

  // The main camera: highest depth, then the most recently enabled.
  Camera* mainCamera() const;
  const std::vector<Camera*>& enabledCameras() const { return cameras_; }

  void onComponentDestroyed(Component& c) override;

 private:
  friend class Camera;
  void cameraEnabled(Camera& c);
  void cameraDisabled(Camera& c);

  Engine& engine_;
  RenderSettings settings_;
  bool pinned_ = false;
  std::optional<int> choice_;
  int tuned_ = RenderSettings{}.qualityLevel;  // what the game's tuning last asked for
  std::vector<Camera*> cameras_;
  uint64_t enableCounter_ = 0;
};

RenderModule& rendering();

}  // namespace platform
