#include "app/client/scene_renderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/client/primitive_meshes.h"
#include "platform/ui/camera.h"

namespace app {

using platform::Color;
using platform::Vec2;
using platform::Vec3;

// ---------------------------------------------------------------------------------------------------------
// shader
// ---------------------------------------------------------------------------------------------------------

namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

// Patterns stand in for the named textures; each has its own colours, which the material colour tints.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uMetallic;
uniform int uPattern;
uniform vec2 uUvOffset;
uniform vec2 uUvScale;
uniform vec2 uSize;  // the surface's size in world units, so grain keeps its size on big and small things
uniform int uShading;  // 0 lit, 1 unlit, 2 the ground grid
uniform vec3 uFadeCenter;
uniform float uFadeRadius;
uniform float uGridSpacing;
out vec4 fragColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 s = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1, 0)), s.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), s.x), s.y);
}
// `uv` lays a pattern out on the surface (lane lines, stripes); `g` is the same point in world units,
// for grain.
vec3 pattern(int id, vec2 uv, vec2 g) {
  if (id == 1) return vec3(mix(0.35, 1.0, mod(floor(uv.x * 8.0) + floor(uv.y * 8.0), 2.0)));
  if (id == 2) return vec3(0.2, 0.2, 0.22) * (0.8 + 0.4 * noise(g * 8.0));
  if (id == 3) {
    vec3 c = vec3(0.2, 0.2, 0.22) * (0.8 + 0.4 * noise(g * 8.0));
    bool line = abs(fract(uv.x) - 0.5) < 0.02 && fract(uv.y * 4.0) < 0.5;
    return line ? vec3(0.95) : c;
  }
  if (id == 4) return vec3(0.52, 0.38, 0.24) * (0.7 + 0.3 * noise(g * 1.5) + 0.3 * noise(g * 6.0));
  if (id == 5) return vec3(0.6, 0.6, 0.58) * (0.6 + 0.8 * noise(g * 5.0));
  if (id == 6) return vec3(0.2, 0.45, 0.75) * (0.85 + 0.15 * sin((g.x * 1.5 + g.y * 0.6) * 6.2832));
  if (id == 7) return vec3(0.3, 0.58, 0.25) * (0.8 + 0.4 * noise(g * 3.0));
  if (id == 8) return vec3(mix(0.45, 1.0, step(0.5, fract(uv.x * 4.0 + uv.y * 4.0))));
  return vec3(1.0);
}
void main() {
  vec2 uv = vUv * uUvScale + uUvOffset;
  vec3 base = uColor.rgb * pattern(uPattern, uv, vUv * uUvScale * uSize + uUvOffset);
  if (uShading == 1) {
    fragColor = vec4(base, uColor.a);
    return;
  }
  if (uShading == 2) {
    // Lines one pixel wide at any distance, faded out where they crowd closer than pixels (no moire),
    // on a ground that fades towards the horizon.
    vec2 g = vWorld.xz / uGridSpacing;
    vec2 w = fwidth(g);
    vec2 d = abs(fract(g - 0.5) - 0.5) / max(w, vec2(1e-5));
    float line = (1.0 - min(min(d.x, d.y), 1.0)) * (1.0 - smoothstep(0.15, 0.45, max(w.x, w.y)));
    float fade = clamp(1.0 - distance(vWorld.xz, uFadeCenter.xz) / uFadeRadius, 0.0, 1.0);
    fragColor = vec4(mix(base, base * 0.55, line), uColor.a * sqrt(fade));
    return;
  }
  vec3 n = normalize(vNormal);
  vec3 v = normalize(uCameraPosition - vWorld);
  // No back-face culling (planes show both sides), so light the side that faces the camera.
  if (dot(n, v) < 0.0) n = -n;
  vec3 l = -uLightDirection;
  float diffuse = max(dot(n, l), 0.0);
  float specular = pow(max(dot(reflect(-l, n), v), 0.0), 24.0) * uMetallic * 0.6;
  vec3 lit = base * (uAmbient + uLightColor * diffuse * (1.0 - 0.5 * uMetallic)) + uLightColor * specular;
  fragColor = vec4(lit, uColor.a);
}
)";

unsigned compile(GLenum kind, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

unsigned link(std::string& error) {
  const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, error);
  if (!vs) return 0;
  const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("shader program: ") + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

template <class Mesh>
Mesh upload(const MeshData& data) {
  Mesh m;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ebo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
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
constexpr float kGridRadius = 400;

glm::mat4 localMatrix(const platform::Transform& t) {
  glm::mat4 m = glm::translate(glm::mat4(1), t.localPosition());
  m *= glm::mat4_cast(t.localRotation());
  return glm::scale(m, t.localScale());
}

bool containsNoCase(std::string_view text, std::string_view word) {
  if (word.size() > text.size()) return false;
  for (size_t i = 0; i + word.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < word.size() && std::tolower(static_cast<unsigned char>(text[i + k])) == word[k]) ++k;
    if (k == word.size()) return true;
  }
  return false;
}

}  // namespace

int proceduralPattern(std::string_view name) {
  if (name.empty()) return 0;
  struct Entry {
    std::string_view word;
    int pattern;
  };
  // First match wins: "road" before "asphalt" would paint lane lines on every asphalt tile.
  static constexpr Entry kEntries[] = {
      {"checker", 1}, {"asphalt", 2}, {"tar", 2},    {"road", 3},   {"dirt", 4},  {"mud", 4},
      {"soil", 4},    {"sand", 4},    {"stone", 5},  {"gravel", 5}, {"rock", 5},  {"concrete", 5},
      {"water", 6},   {"sea", 6},     {"grass", 7},  {"arrow", 8},  {"stripe", 8},
  };
  for (const Entry& e : kEntries)
    if (containsNoCase(name, e.word)) return e.pattern;
  return 0;
}

// ---------------------------------------------------------------------------------------------------------
// set-up
// ---------------------------------------------------------------------------------------------------------

SceneRenderer::~SceneRenderer() {
  if (!ready_) return;
  for (Mesh* m : {&meshes_[0], &meshes_[1], &meshes_[2], &meshes_[3], &meshes_[4], &meshes_[5]}) {
    glDeleteVertexArrays(1, &m->vao);
    glDeleteBuffers(1, &m->vbo);
    glDeleteBuffers(1, &m->ebo);
  }
  glDeleteProgram(program_);
}

bool SceneRenderer::init(std::string& error) {
  program_ = link(error);
  if (!program_) return false;
  auto at = [&](const char* name) { return glGetUniformLocation(program_, name); };
  u_ = {at("uModel"),         at("uViewProjection"), at("uNormalMatrix"), at("uColor"),
        at("uLightDirection"), at("uLightColor"),    at("uAmbient"),      at("uCameraPosition"),
        at("uMetallic"),      at("uPattern"),        at("uUvOffset"),     at("uUvScale"),
        at("uShading"),       at("uFadeCenter"),     at("uFadeRadius"),   at("uGridSpacing"),
        at("uSize")};
  for (size_t i = 0; i < meshes_.size(); ++i)
    meshes_[i] = upload<Mesh>(buildPrimitive(static_cast<platform::Primitive>(i)));
  items_.reserve(256);
  ready_ = true;
  return true;
}

// ---------------------------------------------------------------------------------------------------------
// the frame
// ---------------------------------------------------------------------------------------------------------

SceneRenderer::View SceneRenderer::viewFor(const platform::Camera* camera, float aspect) const {
  View v;
  v.camera = camera;
  Vec3 position{0, 12, -20};
  platform::Quat rotation = platform::math::euler(31, 0, 0);  // looking at the origin
  float fov = 60, nearPlane = 0.3f, farPlane = 1000;
  if (camera) {
    position = camera->transform().position();
    rotation = camera->transform().rotation();
    fov = camera->fieldOfView;
    nearPlane = std::max(camera->nearClipPlane, 0.001f);
    farPlane = std::max(camera->farClipPlane, nearPlane * 2);
  }
  // The engine is left-handed (+Z forward), OpenGL's eye space looks down -Z: flip Z after the view.
  const glm::mat4 flipZ = glm::scale(glm::mat4(1), Vec3{1, 1, -1});
  const glm::mat4 view = flipZ * glm::mat4_cast(glm::inverse(rotation)) * glm::translate(glm::mat4(1), -position);
  const glm::mat4 projection =
      glm::perspective(fov * platform::math::kDeg2Rad, aspect > 0 ? aspect : 16.0f / 9.0f, nearPlane, farPlane);
  v.viewProjection = projection * view;
  v.position = position;
  return v;
}

void SceneRenderer::collect(platform::SceneObject& obj, const glm::mat4& parent, const View& view) {
  if (!obj.activeInHierarchy()) return;
  const glm::mat4 world = parent * localMatrix(obj.transform());
  bool culled = false;
  if (view.camera) {
    const Vec3 at{world[3]};
    culled = glm::distance(at, view.position) > view.camera->cullDistance(obj.layer());
  }
  for (const auto& c : obj.components()) {
    if (!c->enabled()) continue;
    if (const auto* r = dynamic_cast<const platform::MeshRenderer*>(c.get())) {
      if (!culled) items_.push_back({world, r});
    } else if (const auto* p = dynamic_cast<const platform::ParticleSystem*>(c.get())) {
      if (!culled && p->isPlaying()) particles_.emplace_back(world, p);
    } else if (const auto* l = dynamic_cast<const platform::Light*>(c.get())) {
      if (!light_ && l->kind == platform::Light::Kind::Directional) light_ = l;
    }
  }
  for (const platform::Transform* child : obj.transform().children()) collect(child->object(), world, view);
}

SceneRenderer::Sun SceneRenderer::sun() const {
  if (!light_) return {platform::math::euler(50, -30, 0) * platform::math::kForward, Vec3{1.0f, 0.96f, 0.88f}};
  const Color c = light_->color;
  return {light_->transform().forward(), Vec3{c.r, c.g, c.b} * std::max(light_->intensity, 0.0f)};
}

void SceneRenderer::draw(platform::Engine& engine, PixelRect framebuffer, PixelRect picture) {
  glDisable(GL_SCISSOR_TEST);
  glViewport(framebuffer.x, framebuffer.y, framebuffer.width, framebuffer.height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!ready_ || picture.width <= 0 || picture.height <= 0) return;

  const platform::Camera* camera = engine.module<platform::RenderModule>().mainCamera();
  const View view = viewFor(camera, static_cast<float>(picture.width) / static_cast<float>(picture.height));
  const Color sky = camera ? camera->backgroundColor : Color{0.45f, 0.62f, 0.82f, 1};
  glViewport(picture.x, picture.y, picture.width, picture.height);
  glScissor(picture.x, picture.y, picture.width, picture.height);
  glEnable(GL_SCISSOR_TEST);
  glClearColor(sky.r, sky.g, sky.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  items_.clear();
  particles_.clear();
  light_ = nullptr;
  for (platform::SceneObject* root : engine.roots()) collect(*root, glm::mat4(1), view);

  const Sun s = sun();
  const Color ambient = engine.module<platform::RenderModule>().ambientLight();
  glUseProgram(program_);
  glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform3fv(u_.lightDirection, 1, glm::value_ptr(glm::normalize(s.direction)));
  glUniform3fv(u_.lightColor, 1, glm::value_ptr(s.color));
  glUniform3f(u_.ambient, ambient.r, ambient.g, ambient.b);
  glUniform3fv(u_.cameraPosition, 1, glm::value_ptr(view.position));

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Under everything and writing no depth: a scene's own ground covers it.
  glDepthMask(GL_FALSE);
  drawGrid(view);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  drawItems(false);
  drawParticles(engine);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  drawItems(true);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glUseProgram(0);
}

void SceneRenderer::drawMesh(const Mesh& mesh, const glm::mat4& model, Color color, int pattern, Vec2 uvOffset,
                             Vec2 uvScale, float metallic) {
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform4f(u_.color, color.r, color.g, color.b, color.a);
  glUniform1i(u_.pattern, pattern);
  glUniform2f(u_.uvOffset, uvOffset.x, uvOffset.y);
  glUniform2f(u_.uvScale, uvScale.x, uvScale.y);
  // The primitives' uv run along local x and then z (or y): their scale is the surface's size.
  glUniform2f(u_.size, glm::length(Vec3{model[0]}), glm::length(Vec3{model[2]}));
  glUniform1f(u_.metallic, std::clamp(metallic, 0.0f, 1.0f));
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

void SceneRenderer::drawItems(bool transparent) {
  glUniform1i(u_.shading, 0);
  for (const Item& item : items_) {
    const platform::MeshRenderer& r = *item.renderer;
    const Color color = r.materialColor();
    if ((color.a < 0.999f) != transparent) continue;
    const auto index = static_cast<size_t>(r.primitive);
    const Mesh& mesh = meshes_[index < meshes_.size() ? index : 0];
    drawMesh(mesh, item.model, color, proceduralPattern(r.mainTexture()), r.textureOffset(), r.textureScale(),
             r.metallic());
  }
}

void SceneRenderer::drawParticles(const platform::Engine& engine) {
  // Puffs rising from the emitter, placed from the clock alone: nothing to keep between frames, and they
  // freeze with scaled time.
  constexpr float kLife = 1.2f;
  glUniform1i(u_.shading, 1);
  const auto t = static_cast<float>(engine.time().time);
  for (const auto& [world, system] : particles_) {
    const int count = std::clamp(static_cast<int>(system->emissionRate * kLife), 1, 48);
    for (int i = 0; i < count; ++i) {
      const float seed = static_cast<float>(i) * 12.9898f;
      const float phase = std::fmod(t / kLife + static_cast<float>(i) / static_cast<float>(count), 1.0f);
      const Vec3 drift{std::sin(seed) * 0.6f, 1.5f, std::cos(seed * 1.7f) * 0.6f};
      const glm::mat4 m = glm::scale(glm::translate(world, drift * phase), Vec3{0.18f * (1.2f - phase)});
      drawMesh(meshes_[static_cast<size_t>(platform::Primitive::Box)], m, system->color, 0, {0, 0}, {1, 1}, 0);
    }
  }
}

void SceneRenderer::drawGrid(const View& view) {
  const Vec3 center{std::round(view.position.x / kGridSpacing) * kGridSpacing, 0,
                    std::round(view.position.z / kGridSpacing) * kGridSpacing};
  const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1), center), Vec3{2 * kGridRadius, 1, 2 * kGridRadius});
  glUniform1i(u_.shading, 2);
  glUniform3f(u_.fadeCenter, view.position.x, 0, view.position.z);
  glUniform1f(u_.fadeRadius, kGridRadius);
  glUniform1f(u_.gridSpacing, kGridSpacing);
  drawMesh(meshes_[static_cast<size_t>(platform::Primitive::Plane)], model, {0.5f, 0.52f, 0.5f, 0.9f}, 0, {0, 0},
           {1, 1}, 0);
}

}  // namespace app
