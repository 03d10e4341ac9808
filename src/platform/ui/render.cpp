/*
 * Holds the drawing state that game code changes: material values, particle playback, the quality
 * level and the enabled cameras. A renderer reads through its shared material until something is
 * set on it; it then gets a private copy that answers every later read until another shared
 * material is assigned. Particle playback is a flag and a start time, checked against the engine
 * clock when asked. The render module settles competing quality requests and picks the main camera
 * from a list that cameras join and leave.
 */
#include "platform/ui/render.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/camera.h"

namespace platform {

namespace {

constexpr std::string_view kMainTex = "_MainTex";
constexpr std::string_view kMetallic = "_Metallic";

// Overwrites an existing entry or appends one, so a name occurs once and the first match in
// namedFloat is the only one.
void setNamedFloat(std::vector<std::pair<std::string, float>>& floats, std::string_view name, float v) {
  for (auto& f : floats)
    if (f.first == name) {
      f.second = v;
      return;
    }
  floats.emplace_back(std::string(name), v);
}

float namedFloat(const std::vector<std::pair<std::string, float>>& floats, std::string_view name) {
  for (const auto& f : floats)
    if (f.first == name) return f.second;
  // A name that was never set reads as 0.
  return 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// materials
// ---------------------------------------------------------------------------------------------------------

void MaterialProperties::setFloat(std::string_view name, float v) {
  // Metallic has its own field and must not enter the list; getFloat branches on the same name, so
  // the two have to stay in step.
  if (name == kMetallic) metallic = v;
  else setNamedFloat(floats, name, v);
}

float MaterialProperties::getFloat(std::string_view name) const {
  return name == kMetallic ? metallic : namedFloat(floats, name);
}

void Material::reflect(TypeBuilder<Material>& t) {
  t.field("color", &Material::color)
      .field("mainTexture", &Material::mainTexture)
      .field("metallic", &Material::metallic)
      .field("textureOffset", &Material::textureOffset)
      .field("textureScale", &Material::textureScale)
      .method("setMetallic", &Material::setMetallic);
}

// A snapshot: later changes to the material don't reach it. The values are positional, so their
// order must follow the members of MaterialProperties.
MaterialProperties Material::properties() const {
  return {color, mainTexture, metallic, textureOffset, textureScale, floats_};
}

void Material::setTexture(std::string_view property, std::string texture) {
  if (property == kMainTex) mainTexture = std::move(texture);
}

void Material::setFloat(std::string_view property, float v) {
  if (property == kMetallic) metallic = v;
  else setNamedFloat(floats_, property, v);
}

float Material::getFloat(std::string_view property) const {
  return property == kMetallic ? metallic : namedFloat(floats_, property);
}

// ---------------------------------------------------------------------------------------------------------
// MeshRenderer
// ---------------------------------------------------------------------------------------------------------

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) {
  t.field("primitive", &MeshRenderer::primitive)
      .field("color", &MeshRenderer::color)
      .field("texture", &MeshRenderer::texture)
      .field("castShadows", &MeshRenderer::castShadows)
      .field("material", &MeshRenderer::material_);
}

void MeshRenderer::setSharedMaterial(Material* m) {
  // Dropping the private copy is what makes the new material visible, since the getters look at
  // own_ first. Values set on this renderer are lost.
  material_ = Ref<Material>(m);
  own_.reset();
}

// Copy on first write. With a red shared material, setColor(blue) copies it and turns only this
// renderer blue; later edits to the shared material no longer show here.
MaterialProperties& MeshRenderer::own() {
  if (!own_) {
    if (const Material* m = material_.get()) {
      own_ = m->properties();
    } else {
      own_.emplace();
      own_->color = color;
      own_->mainTexture = texture;
    }
  }
  return *own_;
}

Color MeshRenderer::materialColor() const {
  if (own_) return own_->color;
  if (const Material* m = material_.get()) return m->color;
  return color;
}

// The reference may point into own_, so don't keep it across setSharedMaterial, which destroys
// that copy.
const std::string& MeshRenderer::mainTexture() const {
  if (own_) return own_->mainTexture;
  if (const Material* m = material_.get()) return m->mainTexture;
  return texture;
}

float MeshRenderer::metallic() const {
  if (own_) return own_->metallic;
  if (const Material* m = material_.get()) return m->metallic;
  return 0;
}

Vec2 MeshRenderer::textureOffset() const {
  if (own_) return own_->textureOffset;
  if (const Material* m = material_.get()) return m->textureOffset;
  return {0, 0};
}

Vec2 MeshRenderer::textureScale() const {
  if (own_) return own_->textureScale;
  if (const Material* m = material_.get()) return m->textureScale;
  return {1, 1};
}

float MeshRenderer::getFloat(std::string_view property) const {
  if (own_) return own_->getFloat(property);
  if (const Material* m = material_.get()) return m->getFloat(property);
  return 0;
}

void MeshRenderer::setColor(Color c) { own().color = c; }

void MeshRenderer::setTexture(std::string_view property, std::string tex) {
  // The name is tested before own() is called, so an unknown property doesn't detach the renderer
  // from its shared material.
  if (property == kMainTex) own().mainTexture = std::move(tex);
}

void MeshRenderer::setFloat(std::string_view property, float v) { own().setFloat(property, v); }

void MeshRenderer::setTextureOffset(Vec2 offset) { own().textureOffset = offset; }

// ---------------------------------------------------------------------------------------------------------
// Light, ParticleSystem
// ---------------------------------------------------------------------------------------------------------

void Light::reflect(TypeBuilder<Light>& t) {
  t.field("kind", &Light::kind)
      .field("intensity", &Light::intensity)
      .field("color", &Light::color)
      .field("range", &Light::range)
      .field("spotAngle", &Light::spotAngle)
      .field("shadows", &Light::shadows)
      .method("setIntensity", &Light::setIntensity);
}

void ParticleSystem::reflect(TypeBuilder<ParticleSystem>& t) {
  t.field("playOnEnable", &ParticleSystem::playOnEnable)
      .field("loop", &ParticleSystem::loop)
      .field("duration", &ParticleSystem::duration)
      .field("emissionRate", &ParticleSystem::emissionRate)
      .field("color", &ParticleSystem::color)
      .method("play", &ParticleSystem::play)
      .method("stop", &ParticleSystem::stop);
}

// Calling it while playing restarts the duration from now.
void ParticleSystem::play() {
  if (!isActiveAndEnabled() || isDestroying()) return;
  playing_ = true;
  startedAt_ = engine().time().time;
}

void ParticleSystem::stop() { playing_ = false; }

bool ParticleSystem::isPlaying() const {
  if (!playing_ || !isActiveAndEnabled()) return false;
  // playing_ stays set after a one-time effect ends; the end comes from the clock. Started at 10
  // with duration 2, it plays at 11.9 and not at 12.
  return loop || engine().time().time - startedAt_ < duration;
}

void ParticleSystem::onEnable() {
  if (playOnEnable) play();
}

// Clearing the flag keeps a re-enabled system from resuming; it starts again only through
// playOnEnable or play().
void ParticleSystem::onDisable() { playing_ = false; }

// ---------------------------------------------------------------------------------------------------------
// RenderModule
// ---------------------------------------------------------------------------------------------------------

void RenderModule::setQualityLevel(int level, bool) {
  // Recorded even while a pin or a player choice hides it, so that clearing the choice falls back
  // to the latest value.
  tuned_ = std::clamp(level, 0, RenderSettings::kQualityLevels - 1);
  if (!pinned_ && !choice_) settings_.qualityLevel = tuned_;
}

// An empty level withdraws the choice. With tuned 1, choosing 3 gives 3; setQualityLevel(0) leaves
// 3; withdrawing then gives 0.
void RenderModule::setPlayerQualityChoice(std::optional<int> level) {
  if (level) level = std::clamp(*level, 0, RenderSettings::kQualityLevels - 1);
  choice_ = level;
  if (!pinned_) settings_.qualityLevel = choice_ ? *choice_ : tuned_;
}

// A pin outranks both other sources: they are still stored, but no longer reach the settings.
void RenderModule::pinQualityLevel(int level) {
  settings_.qualityLevel = std::clamp(level, 0, RenderSettings::kQualityLevels - 1);
  pinned_ = true;
}

const char* RenderModule::qualityLevelName(int level) {
  // Raising kQualityLevels without adding a name leaves a null entry here.
  static const char* const kNames[RenderSettings::kQualityLevels] = {"Low", "Medium", "High", "Ultra"};
  return kNames[std::clamp(level, 0, RenderSettings::kQualityLevels - 1)];
}

void RenderModule::cameraEnabled(Camera& c) {
  // Renumbered on every enable, even if already listed, so the latest enabled wins a depth tie
  // whatever its place in the list.
  c.enableOrder_ = ++enableCounter_;
  if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}

void RenderModule::cameraDisabled(Camera& c) { std::erase(cameras_, &c); }

// The list holds plain pointers, so an entry must go before mainCamera could read a destroyed
// camera. Comparing as Component pointers lets any component be passed.
void RenderModule::onComponentDestroyed(Component& c) {
  std::erase_if(cameras_, [&](const Camera* cam) { return static_cast<const Component*>(cam) == &c; });
}

Camera* RenderModule::mainCamera() const {
  Camera* best = nullptr;
  for (Camera* c : cameras_) {
    if (c->isDestroying()) continue;
    // Depths 0, 0 and -1 with enable orders 5, 7 and 9 pick order 7: depth decides first, order
    // only between equals.
    if (!best || c->depth > best->depth || (c->depth == best->depth && c->enableOrder() > best->enableOrder()))
      best = c;
  }
  return best;
}

RenderModule& rendering() { return Engine::current()->module<RenderModule>(); }

}  // namespace platform
