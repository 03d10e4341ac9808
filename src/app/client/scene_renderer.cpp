#include "app/client/scene_renderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/client/name_match.h"
#include "app/client/primitive_meshes.h"
#include "app/client/texture_cache.h"
#include "platform/ui/camera.h"

namespace app {

using platform::Color;
using platform::Vec2;
using platform::Vec3;

namespace {

template <class Mesh>
Mesh upload(const MeshData& data) {
  Mesh m;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ebo);
  // The vertex array records the attribute layout and the element buffer bound while it is
  // current, so it is bound before both. Afterwards a draw needs nothing but this one binding.
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  // Locations 0, 1 and 2 are position, normal and uv; the vertex shaders have to declare their
  // inputs to match.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glBindVertexArray(0);
  m.indexCount = static_cast<int>(data.indices.size());
  return m;
}

constexpr float kGridSpacing = 5;
// Half the side of the grid's square, and also the radius handed to its shader for fading.
constexpr float kGridRadius = 400;

// A point is scaled first, then turned, then moved. Another order would let the scale stretch the
// offset or skew the rotation.
glm::mat4 localMatrix(const platform::Transform& t) {
  glm::mat4 m = glm::translate(glm::mat4(1), t.localPosition());
  m *= glm::mat4_cast(t.localRotation());
  return glm::scale(m, t.localScale());
}

}  // namespace

// A word counts wherever it stands in the name, in any case: "AsphaltRoad" gives 2 because
// "asphalt" comes before "road" in the table. Values must stay within 0 to 15, the four bits
// litKey() keeps for them.
int proceduralPattern(std::string_view name) {
  if (name.empty()) return 0;
  struct Entry {
    std::string_view word;
    int value;
  };
  // First match wins: "road" before "asphalt" would paint lane lines on every asphalt tile.
  static constexpr Entry kEntries[] = {
      {"checker", 1}, {"asphalt", 2}, {"tar", 2},    {"road", 3},   {"dirt", 4},  {"mud", 4},
      {"soil", 4},    {"sand", 4},    {"stone", 5},  {"gravel", 5}, {"rock", 5},  {"concrete", 5},
      {"water", 6},   {"sea", 6},     {"grass", 7},  {"arrow", 8},  {"stripe", 8},
  };
  return firstMatch(name, kEntries, 0);
}

// ---------------------------------------------------------------------------------------------------------
// set-up
// ---------------------------------------------------------------------------------------------------------

namespace {

// The bound texture's lookups: blended from the nearest texels or the nearest alone, clamped at its edges.
void setSampling(GLint filter) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

SceneRenderer::~SceneRenderer() {
  if (!ready_) return;
  for (Mesh& m : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }
  for (const auto& [key, p] : lit_)
    if (p.id) glDeleteProgram(p.id);
  for (const GridProgram& p : grid_)
    if (p.id) glDeleteProgram(p.id);
  for (const unsigned id : {unlit_.id, depth_.id, smooth_.id})
    if (id) glDeleteProgram(id);
  if (shadow_.depth) glDeleteTextures(1, &shadow_.depth);
  if (shadow_.fbo) glDeleteFramebuffers(1, &shadow_.fbo);
  for (const unsigned band : band_)
    if (band) glDeleteTextures(1, &band);
}

bool SceneRenderer::init(std::string& error) {
  unlit_ = buildUnlitProgram(error);
  depth_ = buildDepthProgram(error);
  smooth_ = buildSmoothProgram(error);
  if (!unlit_.id || !depth_.id || !smooth_.id) return false;
  for (size_t i = 0; i < meshes_.size(); ++i)
    meshes_[i] = upload<Mesh>(buildPrimitive(static_cast<platform::Primitive>(i)));
  items_.reserve(256);
  ready_ = true;
  // The default level's commonest programs now, so a broken shader shows at start-up and not in the
  // first frame.
  const int level = platform::RenderSettings{}.qualityLevel;
  return litProgram(litKey(level, {}), &error) && gridProgram(level, &error);
}

// Level, pattern, picture and light count packed into one number.
uint32_t SceneRenderer::litKey(int level, const LitVariant& v) {
  // Bits 0-1 hold the level, 2-5 the pattern, 6 the picture flag and 7-10 the light count. Level
  // 2, pattern 3, no picture and 4 lights make 2 + 12 + 0 + 512 = 526. litProgram() unpacks the
  // same layout and drawItems() reads the light count from it, so the three must change together.
  return static_cast<uint32_t>(std::clamp(level, 0, 3)) | static_cast<uint32_t>(v.pattern & 15) << 2 |
         static_cast<uint32_t>(v.textured) << 6 | static_cast<uint32_t>(std::clamp(v.lights, 0, 15)) << 7;
}

LitProgram* SceneRenderer::litProgram(uint32_t key, std::string* error) {
  // A remembered failure gives null here and leaves `error` as it was.
  if (const auto it = lit_.find(key); it != lit_.end()) return it->second.id ? &it->second : nullptr;
  const int level = static_cast<int>(key & 3);
  const LitVariant variant{static_cast<int>(key >> 2 & 15), (key >> 6 & 1) != 0, static_cast<int>(key >> 7 & 15)};
  std::string why;
  // A program that fails to build is remembered as failed, so it is not tried again every frame.
  LitProgram& p = lit_[key] = buildLitProgram(renderQuality(level).lit, variant, why);
  if (error) *error = why;
  return p.id ? &p : nullptr;
}

const GridProgram* SceneRenderer::gridProgram(int level, std::string* error) {
  GridProgram& p = grid_[static_cast<size_t>(std::clamp(level, 0, 3))];
  std::string why;
  if (!p.id) p = buildGridProgram(renderQuality(level).lit, why);
  if (error && !p.id) *error = why;
  return p.id ? &p : nullptr;
}

void SceneRenderer::prepareShadowMap(int width, int height, bool filtered) {
  const bool sized = shadow_.fbo && shadow_.width == width && shadow_.height == height;
  if (sized && shadow_.filtered == filtered) return;
  if (!sized) {
    if (shadow_.depth) glDeleteTextures(1, &shadow_.depth);
    if (shadow_.fbo) glDeleteFramebuffers(1, &shadow_.fbo);
    glGenTextures(1, &shadow_.depth);
    glBindTexture(GL_TEXTURE_2D, shadow_.depth);
    // Sixteen bits hold a depth to a few millimetres over the sun's whole view, closer than its texels
    // place a shadow; a map of them is half the memory to write and read of one of 24.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadow_.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_.depth, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    shadow_.width = width;
    shadow_.height = height;
  }
  glBindTexture(GL_TEXTURE_2D, shadow_.depth);
  setSampling(filtered ? GL_LINEAR : GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  shadow_.filtered = filtered;
}

void SceneRenderer::prepareSmoothing(int width) {
  if (band_[0] && bandWidth_ == width) return;
  for (unsigned& band : band_) {
    if (!band) glGenTextures(1, &band);
    glBindTexture(GL_TEXTURE_2D, band);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, kBandRows + 2 * kBandReach, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    setSampling(GL_LINEAR);  // the taps along an edge fall between pixels
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  bandWidth_ = width;
}

// ---------------------------------------------------------------------------------------------------------
// what is drawn
// ---------------------------------------------------------------------------------------------------------

SceneRenderer::View SceneRenderer::viewFor(const platform::Camera* camera, float aspect) const {
  View v;
  v.camera = camera;
  // The view used when the scene has no camera: 12 up and 20 back from the origin, where a pitch
  // of about 31 degrees (the arctangent of 12/20) aims at it.
  v.position = {0, 12, -20};
  v.rotation = platform::math::euler(31, 0, 0);  // looking at the origin
  v.fov = 60, v.nearPlane = 0.3f, v.farPlane = 1000;
  v.aspect = aspect > 0 ? aspect : 16.0f / 9.0f;
  if (camera) {
    v.position = camera->transform().position();
    v.rotation = camera->transform().rotation();
    v.fov = camera->fieldOfView;
    // A near plane of 0 would break the perspective division, and far must lie beyond near. With
    // near 0.3 and far 0.2, far becomes 0.6.
    v.nearPlane = std::max(camera->nearClipPlane, 0.001f);
    v.farPlane = std::max(camera->farClipPlane, v.nearPlane * 2);
  }
  // The engine is left-handed (+Z forward), OpenGL's eye space looks down -Z: flip Z after the view.
  const glm::mat4 flipZ = glm::scale(glm::mat4(1), Vec3{1, 1, -1});
  // The inverse of the camera's placement: move the camera to the origin, undo its rotation, then
  // flip Z. The flip also reverses how triangles wind on screen, which cullFor() has to allow for.
  const glm::mat4 view = flipZ * glm::mat4_cast(glm::inverse(v.rotation)) * glm::translate(glm::mat4(1), -v.position);
  const glm::mat4 projection = glm::perspective(v.fov * platform::math::kDeg2Rad, v.aspect, v.nearPlane, v.farPlane);
  v.viewProjection = projection * view;
  return v;
}

// Walks the tree depth first, passing down the parent's world matrix, and sorts enabled components
// into the frame's lists. An inactive object ends the walk for its whole subtree.
void SceneRenderer::collect(platform::SceneObject& obj, const glm::mat4& parent, const View& view) {
  if (!obj.activeInHierarchy()) return;
  const glm::mat4 world = parent * localMatrix(obj.transform());
  const Vec3 at{world[3]};
  const float distance = glm::distance(at, view.position);
  // Measured to the object's origin, not its edge. It holds back this object's meshes and
  // particles, while its lights and children are still visited; without a camera nothing is
  // culled.
  const bool culled = view.camera && distance > view.camera->cullDistance(obj.layer());
  for (const auto& c : obj.components()) {
    if (!c->enabled()) continue;
    if (const auto* r = dynamic_cast<const platform::MeshRenderer*>(c.get())) {
      if (!culled) items_.push_back({world, r, distance});
    } else if (const auto* p = dynamic_cast<const platform::ParticleSystem*>(c.get())) {
      if (!culled && p->isPlaying()) particles_.emplace_back(world, p);
    } else if (const auto* l = dynamic_cast<const platform::Light*>(c.get())) {
      if (l->kind == platform::Light::Kind::Directional) {
        // The first enabled directional light in tree order becomes the sun; later ones are
        // ignored.
        if (!light_) light_ = l;
      } else if (l->intensity > 0 && l->range > 0) {
        const Color k = l->color;
        const bool spot = l->kind == platform::Light::Kind::Spot;
        // The cosine of half the opening angle: 90 degrees gives about 0.707. Other lights get -2,
        // which lies below every cosine and so can't be mistaken for a cone.
        const float cone = spot ? std::cos(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * platform::math::kDeg2Rad) : -2;
        // The matrix's third column is the object's +Z axis in the world; normalizing takes out
        // the scale.
        lights_.push_back({at, l->range, Vec3{k.r, k.g, k.b} * l->intensity, cone,
                           glm::normalize(Vec3{world[2]}), distance});
      }
    }
  }
  for (const platform::Transform* child : obj.transform().children()) collect(child->object(), world, view);
}

SceneRenderer::Sun SceneRenderer::sun() const {
  // A scene without a directional light gets a slightly warm sun from above that casts shadows.
  if (!light_) return {platform::math::euler(50, -30, 0) * platform::math::kForward, Vec3{1.0f, 0.96f, 0.88f}, true};
  const Color c = light_->color;
  // A negative intensity becomes 0, and shadowPass() then skips a sun that gives no light.
  return {light_->transform().forward(), Vec3{c.r, c.g, c.b} * std::max(light_->intensity, 0.0f), light_->shadows};
}

// ---------------------------------------------------------------------------------------------------------
// the sun's shadow map
// ---------------------------------------------------------------------------------------------------------

namespace {

// Casters this far beyond the shadowed part of the view, towards the sun, still cast into it.
constexpr float kCasterReach = 60;

}  // namespace

// An orthographic view from the sun that holds the part of the camera's view within the shadow
// distance. It is fitted to a sphere round that part, so it keeps its size as the camera turns, and
// moved in whole texels, so shadow edges stand still instead of crawling as the camera moves.
glm::mat4 SceneRenderer::sunViewProjection(const View& view, Vec3 direction, float distance, int size) const {
  // No use in covering what lies beyond the far plane, so the smaller distance sets the fit.
  const float far = std::min(distance, view.farPlane);
  const float tanHalf = std::tan(view.fov * 0.5f * platform::math::kDeg2Rad);
  const Vec3 forward = view.rotation * platform::math::kForward;
  const Vec3 right = view.rotation * Vec3{1, 0, 0};
  const Vec3 up = view.rotation * Vec3{0, 1, 0};
  std::array<Vec3, 8> corners{};
  size_t n = 0;
  for (const float d : {view.nearPlane, far}) {
    // Half the height and width of the view at depth d. With a 60 degree view at 16:9, d = 100
    // gives about 57.7 and 102.6.
    const float h = d * tanHalf, w = h * view.aspect;
    for (const float sx : {-1.0f, 1.0f})
      for (const float sy : {-1.0f, 1.0f}) corners[n++] = view.position + forward * d + right * (w * sx) + up * (h * sy);
  }
  Vec3 centre{0, 0, 0};
  for (const Vec3& c : corners) centre += c / 8.0f;
  float radius = 1;
  for (const Vec3& c : corners) radius = std::max(radius, glm::distance(c, centre));
  // Rounded up to a whole unit, so tiny rounding differences between frames don't change the size
  // of a texel and make the edges shimmer.
  radius = std::ceil(radius);

  const Vec3 d = glm::normalize(direction);
  // lookAt needs an up vector that isn't parallel to the view direction, so a sun almost straight
  // overhead takes the x axis instead.
  const Vec3 upHint = std::fabs(d.y) > 0.99f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
  // The eye stands the sphere's radius plus the caster reach before the centre, and the depth
  // range ends at the sphere's far side. With radius 50 the eye is 110 away and the range is 160,
  // so it ends 50 past the centre.
  const glm::mat4 lightView = glm::lookAt(centre - d * (radius + kCasterReach), centre, upHint);
  glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, 2 * radius + kCasterReach);
  // Finds where the world's origin falls in texels and shifts the projection to put it on a whole
  // one. At size 1024, an x of 0.1 is texel 51.2; it rounds to 51, and the shift is -0.2 texels,
  // or about -0.00039 in clip units.
  const glm::vec4 origin = projection * lightView * glm::vec4(0, 0, 0, 1) * (static_cast<float>(size) * 0.5f);
  const glm::vec2 snap = (glm::round(glm::vec2(origin)) - glm::vec2(origin)) * (2.0f / static_cast<float>(size));
  projection[3][0] += snap.x;
  projection[3][1] += snap.y;
  return projection * lightView;
}

bool SceneRenderer::shadowPass(const View& view, const Sun& sun, const RenderQuality& quality, float shadowDistance) {
  if (quality.shadowMapSize <= 0 || !sun.shadows || shadowDistance <= 0 || glm::length(sun.color) <= 0) return false;
  // The cascades side by side, the near one first, each map as large as its level says. A far map of at
  // most half the near one's size is folded in two under it, its halves side by side: the near map's
  // width holds both, and no texel of the whole lies unused.
  cascadeSize_ = {quality.shadowMapSize, cascades_ > 1 ? std::max(quality.farShadowMapSize, 1) : 0};
  const int nearSize = cascadeSize_[0], farSize = cascadeSize_[1];
  const bool folded = farSize > 0 && 2 * farSize <= nearSize;
  const int halfRows = farSize / 2 + kFoldOverlap;  // the rows each half of a folded map holds
  const int width = folded ? nearSize : nearSize + farSize;
  const int height = folded ? nearSize + halfRows : std::max(nearSize, farSize);
  prepareShadowMap(width, height, quality.shadowFiltered);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  cascadeRect_[0] = {0, 0, static_cast<float>(nearSize) / w, static_cast<float>(nearSize) / h};
  cascadeFold_[0] = cascadeFold_[1] = {2, 0};  // whole
  if (farSize > 0) {
    const auto far = static_cast<float>(farSize);
    if (folded) {
      cascadeRect_[1] = {0, static_cast<float>(nearSize) / h, far / w, far / h};
      cascadeFold_[1] = {0.5f, static_cast<float>(farSize - halfRows) / far};
    } else {
      cascadeRect_[1] = {static_cast<float>(nearSize) / w, 0, far / w, far / h};
    }
  }
  // The near cascade holds the first fifth of the shadow distance, where shadows are looked at closely.
  cascadeSplit_ = cascades_ > 1 ? shadowDistance * 0.2f : shadowDistance;
  for (int i = 0; i < cascades_; ++i) {
    const float reach = i + 1 < cascades_ ? cascadeSplit_ : shadowDistance;
    glm::mat4& m = sunViewProjection_[static_cast<size_t>(i)];
    const int size = cascadeSize_[static_cast<size_t>(i)];
    m = sunViewProjection(view, sun.direction, reach, size);
    // The orthographic half width: the matrix's first row is the sun's right axis over it.
    const float halfWidth = 1 / glm::length(glm::vec3(m[0][0], m[1][0], m[2][0]));
    shadowTexel_[static_cast<size_t>(i)] = 2 * halfWidth / static_cast<float>(size);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, shadow_.fbo);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, shadow_.width, shadow_.height);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Slope-scaled offset against acne on surfaces the sun grazes.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  glUseProgram(depth_.id);
  const auto drawCascade = [&](int x, int y, int size, int rows, const glm::mat4& viewProjection) {
    glViewport(x, y, size, rows);
    glUniformMatrix4fv(depth_.u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    drawDepth([](const platform::MeshRenderer& r) { return r.castShadows && r.materialColor().a >= 0.999f; });
  };
  drawCascade(0, 0, nearSize, nearSize, sunViewProjection_[0]);
  if (farSize > 0 && !folded) drawCascade(nearSize, 0, farSize, farSize, sunViewProjection_[1]);
  if (farSize > 0 && folded) {
    // Each half is the sun's view stretched upright so its rows fill the half's viewport: the lower
    // half's rows from the map's bottom edge, the upper half's up to its top edge.
    const float stretch = static_cast<float>(farSize) / static_cast<float>(halfRows);
    for (const float edge : {-1.0f, 1.0f}) {
      glm::mat4 rows(1);
      rows[1][1] = stretch;
      rows[3][1] = edge * (1 - stretch);
      drawCascade(edge < 0 ? 0 : farSize, nearSize, farSize, halfRows, rows * sunViewProjection_[1]);
    }
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

// ---------------------------------------------------------------------------------------------------------
// the frame
// ---------------------------------------------------------------------------------------------------------

void SceneRenderer::draw(platform::Engine& engine, PixelRect framebuffer, PixelRect picture) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glViewport(framebuffer.x, framebuffer.y, framebuffer.width, framebuffer.height);
  // The bars beside a picture of the reference shape; a picture that fills the window is cleared once,
  // by beginPicture, in its sky colour.
  const bool filled = ready_ && picture.x <= framebuffer.x && picture.y <= framebuffer.y &&
                      picture.x + picture.width >= framebuffer.x + framebuffer.width &&
                      picture.y + picture.height >= framebuffer.y + framebuffer.height;
  if (!filled) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // The clear above has already run, so before init() succeeds the window is plain black.
  if (!ready_ || picture.width <= 0 || picture.height <= 0) return;

  const auto& render = engine.module<platform::RenderModule>();
  const int level = render.qualityLevel();
  const RenderQuality quality = renderQuality(level);
  const GridProgram* grid = gridProgram(level, nullptr);
  if (!grid) return;
  // Makes the uniforms of every lit program stale: drawItems() compares this number with the one
  // stored in the program.
  ++frame_;

  const platform::Camera* camera = render.mainCamera();
  const View view = viewFor(camera, static_cast<float>(picture.width) / static_cast<float>(picture.height));
  // Has to come before sun(), which reads the directional light found during the walk.
  const auto firstSeeThrough = gather(engine, view, level, quality);
  const Sun s = sun();
  // Set before the shadow pass, and read again when the uniforms are uploaded, so both agree on
  // how many matrices there are.
  cascades_ = std::clamp(quality.lit.cascades, 1, kMaxCascades);
  const bool shadows = shadowPass(view, s, quality, render.shadowDistance());
  // Kept for setFrameUniforms(), which runs later, when a program is first bound in this frame.
  frameState_ = {view, s, render.ambientLight(), shadows, render.shadowDistance()};

  const bool smoothed = beginPicture(picture, quality, camera ? camera->backgroundColor : Color{0.45f, 0.62f, 0.82f, 1});
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  // No depth-only pass first: with each program compiled for what it draws, shading the pixels that are
  // later covered costs less than rasterizing every opaque thing twice.
  drawItems(items_.begin(), firstSeeThrough);
  drawParticles(view, engine);

  // After the opaque things, pushed back a little: a scene's own ground at height 0 hides it, and what
  // it hides costs nothing.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // From here on surfaces are tested against depth but don't write it, so a see-through thing
  // can't cut out another one behind it.
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.0f, 8.0f);
  drawGrid(*grid, view, s, shadows, render.shadowDistance());
  glDisable(GL_POLYGON_OFFSET_FILL);

  drawItems(firstSeeThrough, items_.end());
  // Depth writes must be back on before the next depth clear, which would otherwise do nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  endPicture(picture, smoothed);
}

std::vector<SceneRenderer::Item>::iterator SceneRenderer::gather(platform::Engine& engine, const View& view, int level,
                                                                 const RenderQuality& quality) {
  items_.clear();
  particles_.clear();
  lights_.clear();
  light_ = nullptr;
  for (platform::SceneObject* root : engine.roots()) collect(*root, glm::mat4(1), view);
  if (lights_.size() > static_cast<size_t>(quality.lit.maxLights)) {
    const auto keep = lights_.begin() + quality.lit.maxLights;
    std::partial_sort(lights_.begin(), keep, lights_.end(),
                      [](const PointLight& a, const PointLight& b) { return a.distance < b.distance; });
    lights_.erase(keep, lights_.end());
  }
  const auto lights = static_cast<int>(lights_.size());
  for (Item& item : items_) {
    const platform::MeshRenderer& r = *item.renderer;
    item.texture = textures_.get(r.mainTexture()).id;
    item.program = litKey(level, {item.texture ? 0 : proceduralPattern(r.mainTexture()), item.texture != 0, lights});
  }
  // Opaque things nearest first, so what they cover fails the depth test before it is shaded (a river
  // drawn before the grass under it, a hill's near slope before its ground); sharing a program breaks a
  // tie, and switching programs costs far less than shading a pixel twice. See-through ones after them,
  // far ones first so near ones blend over them.
  const auto firstSeeThrough = std::partition(items_.begin(), items_.end(), [](const Item& i) {
    return i.renderer->materialColor().a >= 0.999f;
  });
  std::sort(items_.begin(), firstSeeThrough, [](const Item& a, const Item& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.program < b.program;
  });
  std::sort(firstSeeThrough, items_.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
  return firstSeeThrough;
}

bool SceneRenderer::beginPicture(PixelRect picture, const RenderQuality& quality, Color sky) {
  if (quality.smoothEdges) prepareSmoothing(picture.width);
  glViewport(picture.x, picture.y, picture.width, picture.height);
  glScissor(picture.x, picture.y, picture.width, picture.height);
  glEnable(GL_SCISSOR_TEST);
  glClearColor(sky.r, sky.g, sky.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return quality.smoothEdges;
}

// Bands from the bottom up. Band k+1 is copied out before band k is written back, so every band reads
// the picture as drawn, its neighbours' rows included, never a row already smoothed.
void SceneRenderer::endPicture(PixelRect picture, bool smoothed) {
  if (smoothed) {
    const int bands = (picture.height + kBandRows - 1) / kBandRows;
    glUseProgram(smooth_.id);
    glUniform2f(smooth_.u.texel, 1.0f / static_cast<float>(bandWidth_), 1.0f / static_cast<float>(kBandRows + 2 * kBandReach));
    glActiveTexture(GL_TEXTURE0);
    // The triangle makes its own corners; a core context still wants a vertex array bound.
    glBindVertexArray(meshes_[0].vao);
    glReadBuffer(GL_BACK);
    for (int k = 0; k < std::min(bands, 2); ++k) smoothBand(picture, k, -1);
    for (int k = 0; k < bands; ++k) smoothBand(picture, k, bands);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glUseProgram(0);
}

// With `bands` < 0 copies band k out of the window; else smooths band k back into it and copies out the
// band two on, into the texture band k leaves free.
void SceneRenderer::smoothBand(PixelRect picture, int band, int bands) {
  const int top = picture.y + picture.height;
  const auto copy = [&](int k) {
    const int first = picture.y + k * kBandRows;
    const int from = std::max(picture.y, first - kBandReach), to = std::min(top, first + kBandRows + kBandReach);
    const auto slot = static_cast<size_t>(k & 1);
    glBindTexture(GL_TEXTURE_2D, band_[slot]);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture.x, from, picture.width, to - from);
    bandFrom_[slot] = from;
    bandRows_[slot] = to - from;
  };
  if (bands < 0) {
    copy(band);
    return;
  }
  const auto slot = static_cast<size_t>(band & 1);
  const int first = picture.y + band * kBandRows;
  glScissor(picture.x, first, picture.width, std::min(kBandRows, top - first));
  glBindTexture(GL_TEXTURE_2D, band_[slot]);
  glUniform2f(smooth_.u.origin, static_cast<float>(picture.x), static_cast<float>(bandFrom_[slot]));
  glUniform4f(smooth_.u.bounds, 0, 0, static_cast<float>(picture.width - 1), static_cast<float>(bandRows_[slot] - 1));
  glDrawArrays(GL_TRIANGLES, 0, 3);
  if (band + 2 < bands) copy(band + 2);
}

template <class Uniforms>
void SceneRenderer::setShadowUniforms(const Uniforms& u, bool shadows, float shadowDistance) const {
  if (u.shadowMap < 0) return;  // a level without shadows
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadow_.depth : 0);
  glActiveTexture(GL_TEXTURE0);
  // The programs are built for as many cascades as their level draws.
  glUniformMatrix4fv(u.lightViewProjection, cascades_, GL_FALSE, glm::value_ptr(sunViewProjection_[0]));
  // Without a map this frame the fade range is empty, so every pixel reads as lit.
  const float fadeEnd = shadows ? shadowDistance : 0;
  glUniform2f(u.shadowFade, fadeEnd * 0.8f, fadeEnd);
  const std::array<float, kMaxCascades> offsets{shadowTexel_[0] * 1.5f, shadowTexel_[1] * 1.5f};
  glUniform1fv(u.normalOffset, cascades_, offsets.data());
  glUniform2f(u.shadowTexel, shadow_.width > 0 ? 1.0f / static_cast<float>(shadow_.width) : 0,
              shadow_.height > 0 ? 1.0f / static_cast<float>(shadow_.height) : 0);
  glUniform1f(u.cascadeSplit, cascadeSplit_);
  glUniform4fv(u.cascadeRect, cascades_, glm::value_ptr(cascadeRect_[0]));
  glUniform2fv(u.cascadeFold, cascades_, glm::value_ptr(cascadeFold_[0]));
}

// Uploads what stays the same for a program during a frame. Its program must already be in use,
// since glUniform calls write to the current one.
void SceneRenderer::setFrameUniforms(const LitProgram& p, int lights) {
  const View& view = frameState_.view;
  const Sun& s = frameState_.sun;
  const Color ambient = frameState_.ambient;
  const bool shadows = frameState_.shadows;
  const float shadowDistance = frameState_.shadowDistance;
  glUniformMatrix4fv(p.u.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform3fv(p.u.lightDirection, 1, glm::value_ptr(glm::normalize(s.direction)));
  glUniform3fv(p.u.lightColor, 1, glm::value_ptr(s.color));
  glUniform3f(p.u.ambient, ambient.r, ambient.g, ambient.b);
  glUniform3fv(p.u.cameraPosition, 1, glm::value_ptr(view.position));
  setShadowUniforms(p.u, shadows, shadowDistance);
  if (lights > 0) {
    // The arrays below hold eight lights, the highest limit among the quality levels. Raising that
    // limit means enlarging them too.
    const auto count = static_cast<int>(std::min(lights_.size(), static_cast<size_t>(lights)));
    std::array<glm::vec4, 8> positionRange{}, colorCone{};
    std::array<Vec3, 8> spot{};
    for (int i = 0; i < count && i < 8; ++i) {
      const PointLight& l = lights_[static_cast<size_t>(i)];
      positionRange[static_cast<size_t>(i)] = {l.position, l.range};
      colorCone[static_cast<size_t>(i)] = {l.color, l.cone};
      spot[static_cast<size_t>(i)] = l.direction;
    }
    glUniform4fv(p.u.lightPositionRange, count, glm::value_ptr(positionRange[0]));
    glUniform4fv(p.u.lightColorCone, count, glm::value_ptr(colorCone[0]));
    glUniform3fv(p.u.lightSpot, count, glm::value_ptr(spot[0]));
  }
}

// Boxes, cylinders and spheres are closed: their far faces never show, so they are not drawn (a hill's
// sphere, half of it under the ground, would shade its far side first and then cover it). Flat shapes
// show both sides. Which way round a front face winds depends on the view (the camera's flips Z, the
// sun's does not) and on whether the object's scale mirrors it.
void SceneRenderer::cullFor(const Item& item, bool mirroredView) {
  const platform::Primitive shape = item.renderer->primitive;
  const bool closed = shape == platform::Primitive::Box || shape == platform::Primitive::Cylinder ||
                      shape == platform::Primitive::Sphere;
  if (closed != culling_) {
    if (closed) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    culling_ = closed;
  }
  if (!closed) return;
  const bool clockwise = (glm::determinant(glm::mat3(item.model)) < 0) != mirroredView;
  if (clockwise != clockwise_) {
    glFrontFace(clockwise ? GL_CW : GL_CCW);
    clockwise_ = clockwise;
  }
}

template <class Filter>
void SceneRenderer::drawDepth(const Filter& drawn) {
  for (const Item& item : items_) {
    const platform::MeshRenderer& r = *item.renderer;
    if (!drawn(r)) continue;
    const auto index = static_cast<size_t>(r.primitive);
    // A primitive number past the table is drawn as the first mesh instead of reading outside it.
    const Mesh& mesh = meshes_[index < meshes_.size() ? index : 0];
    cullFor(item, false);
    glUniformMatrix4fv(depth_.u.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glDisable(GL_CULL_FACE);
  culling_ = false;
}

void SceneRenderer::drawItems(std::vector<Item>::const_iterator first, std::vector<Item>::const_iterator last) {
  // No key can equal this, as keys use just the low 11 bits, so the first item binds its program.
  uint32_t bound = ~0u;
  LitProgram* p = nullptr;
  for (auto it = first; it != last; ++it) {
    const Item& item = *it;
    if (item.program != bound) {
      bound = item.program;
      if ((p = litProgram(bound, nullptr))) {
        glUseProgram(p->id);
        // The opaque and see-through runs can share a program; the second one finds its frame
        // uniforms already set.
        if (p->frame != frame_) {
          setFrameUniforms(*p, static_cast<int>(bound >> 7 & 15));
          p->frame = frame_;
        }
      }
    }
    if (!p) continue;  // its program doesn't build: left out rather than drawn wrong
    const platform::MeshRenderer& r = *item.renderer;
    const Color color = r.materialColor();
    const auto index = static_cast<size_t>(r.primitive);
    const Mesh& mesh = meshes_[index < meshes_.size() ? index : 0];
    const glm::mat4& model = item.model;
    // The inverse transpose keeps normals at right angles to the surface under uneven scale: a
    // scale of (2, 1, 1) gives factors 0.5, 1, 1.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    const Vec2 offset = r.textureOffset(), scale = r.textureScale();
    glUniformMatrix4fv(p->u.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(p->u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(p->u.color, color.r, color.g, color.b, color.a);
    // An item without a picture may leave the previous one bound; its key selects an untextured
    // program.
    if (item.texture) glBindTexture(GL_TEXTURE_2D, item.texture);
    glUniform2f(p->u.uvOffset, offset.x, offset.y);
    glUniform2f(p->u.uvScale, scale.x, scale.y);
    // The primitives' uv run along local x and then z (or y): their scale is the surface's size.
    glUniform2f(p->u.size, glm::length(Vec3{model[0]}), glm::length(Vec3{model[2]}));
    glUniform1f(p->u.metallic, std::clamp(r.metallic(), 0.0f, 1.0f));
    // True because viewFor() flips Z; the depth pass gives false for the sun's view.
    cullFor(item, true);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glDisable(GL_CULL_FACE);
  culling_ = false;
}

void SceneRenderer::drawParticles(const View& view, const platform::Engine& engine) {
  if (particles_.empty()) return;
  // Puffs rising from the emitter, placed from the clock alone: nothing to keep between frames, and they
  // freeze with scaled time.
  constexpr float kLife = 1.2f;
  glUseProgram(unlit_.id);
  glUniformMatrix4fv(unlit_.u.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  const Mesh& box = meshes_[static_cast<size_t>(platform::Primitive::Box)];
  glBindVertexArray(box.vao);
  const auto t = static_cast<float>(engine.time().time);
  for (const auto& [world, system] : particles_) {
    const Color c = system->color;
    glUniform4f(unlit_.u.color, c.r, c.g, c.b, c.a);
    // As many puffs as are born within one life: a rate of 10 gives 12. At least one is drawn, and
    // 48 at most, to bound the number of draw calls.
    const int count = std::clamp(static_cast<int>(system->emissionRate * kLife), 1, 48);
    for (int i = 0; i < count; ++i) {
      const float seed = static_cast<float>(i) * 12.9898f;
      // The index spreads the puffs evenly over the life: at t = 0.6, puff 3 of 12 is at 0.5 +
      // 0.25 = 0.75. Past 1 it wraps and the puff starts again at the emitter.
      const float phase = std::fmod(t / kLife + static_cast<float>(i) / static_cast<float>(count), 1.0f);
      const Vec3 drift{std::sin(seed) * 0.6f, 1.5f, std::cos(seed * 1.7f) * 0.6f};
      // Placed in the emitter's own space, so its rotation and scale apply to the puffs as well.
      // The size factor shrinks from 0.216 at birth to 0.036 at the end.
      const glm::mat4 m = glm::scale(glm::translate(world, drift * phase), Vec3{0.18f * (1.2f - phase)});
      glUniformMatrix4fv(unlit_.u.model, 1, GL_FALSE, glm::value_ptr(m));
      glDrawElements(GL_TRIANGLES, box.indexCount, GL_UNSIGNED_INT, nullptr);
    }
  }
}

void SceneRenderer::drawGrid(const GridProgram& p, const View& view, const Sun& sun, bool shadows,
                             float shadowDistance) {
  // The plane follows the camera in whole grid steps: at x = 12.4 its centre is at 10. The ground
  // therefore seems endless, and the plane's centre stays on a multiple of the spacing.
  const Vec3 center{std::round(view.position.x / kGridSpacing) * kGridSpacing, 0,
                    std::round(view.position.z / kGridSpacing) * kGridSpacing};
  const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1), center), Vec3{2 * kGridRadius, 1, 2 * kGridRadius});
  glUseProgram(p.id);
  glUniformMatrix4fv(p.u.model, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix4fv(p.u.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform4f(p.u.color, 0.5f, 0.52f, 0.5f, 0.9f);
  // The exact camera position and not the snapped centre, so the fade moves smoothly instead of
  // jumping five units at a time.
  glUniform2f(p.u.fadeCenter, view.position.x, view.position.z);
  glUniform1f(p.u.fadeRadius, kGridRadius);
  glUniform1f(p.u.gridSpacing, kGridSpacing);
  glUniform3fv(p.u.cameraPosition, 1, glm::value_ptr(view.position));
  glUniform3fv(p.u.lightDirection, 1, glm::value_ptr(glm::normalize(sun.direction)));
  setShadowUniforms(p.u, shadows, shadowDistance);
  const Mesh& plane = meshes_[static_cast<size_t>(platform::Primitive::Plane)];
  glBindVertexArray(plane.vao);
  glDrawElements(GL_TRIANGLES, plane.indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace app
