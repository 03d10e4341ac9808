#include "app/client/scene_shaders.h"

#include <GL/glew.h>

#include <algorithm>

#include "app/client/gl_program.h"

namespace app {

namespace {

// ---------------------------------------------------------------------------------------------------------
// sources
// ---------------------------------------------------------------------------------------------------------

// Where a vertex lies in each cascade's map. The sun's view is orthographic, so this is affine and
// interpolates exactly: each pixel is spared the transform.
constexpr const char* kShadowVertex = R"(
#if SHADOW_TAPS > 0
uniform mat4 uLightViewProjection[CASCADES];
uniform float uNormalOffset[CASCADES];  // how far along the normal a surface looks itself up, against acne
out vec3 vShadow[CASCADES];
void shadowCoordinates(vec3 world, vec3 n) {
  for (int i = 0; i < CASCADES; ++i)
    vShadow[i] = (uLightViewProjection[i] * vec4(world + n * uNormalOffset[i], 1.0)).xyz * 0.5 + 0.5;
}
#else
void shadowCoordinates(vec3 world, vec3 n) {}
#endif
)";

// vNormal goes out unnormalised, since interpolation changes its length anyway and the fragment
// stage normalises it again. shadowCoordinates() needs a unit normal here, because uNormalOffset
// is a distance along it; with SHADOW_TAPS at 0 the call has an empty body. The attribute
// locations are a contract with the vertex arrays, and position is 0 in the plain and grid shaders
// too.
constexpr const char* kSceneVertex = R"(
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
  shadowCoordinates(world.xyz, normalize(vNormal));
  gl_Position = uViewProjection * world;
}
)";

// Patterns stand in for the named textures; each has its own colours, which the material colour tints.
// Without DETAIL the grain is left out and each pattern keeps its mean colour. Each program draws one
// pattern, or one picture, with a fixed number of lights: no branch a software rasterizer would pay for
// on every pixel.
// The sun's shadow at this point: 1 lit, 0 in shadow, fading to lit towards the shadow distance. With
// two cascades the near one, finer, serves what lies within the split, the other the rest.
constexpr const char* kShadowFunction = R"(
#if SHADOW_TAPS > 0
uniform sampler2DShadow uShadowMap;  // the cascades side by side
in vec3 vShadow[CASCADES];
uniform vec2 uShadowFade;  // camera distances where shadows start to fade and where they are gone
uniform vec2 uShadowTexel;  // one texel of the whole map
uniform float uCascadeSplit;
uniform vec4 uCascadeRect[CASCADES];  // where each cascade's map lies in the whole: offset, size
// A cascade kept folded in two: its upper half (from x of its own 0-1) lies beside its lower one, moved
// down by y (a few rows fewer than half, which both halves repeat so a lookup never straddles the fold).
// An x past 1 leaves it whole.
uniform vec2 uCascadeFold[CASCADES];
// A point of a cascade's own map (0-1) in the whole.
vec3 inMap(vec2 q, float depth, vec4 rect, vec2 fold) {
  float upper = step(fold.x, q.y);
  return vec3(rect.xy + vec2(q.x + upper, q.y - upper * fold.y) * rect.zw, depth);
}
#endif
float sunShadow(vec3 world, vec3 n, vec3 camera) {
#if SHADOW_TAPS > 0
  float d = distance(world, camera);
  // One cascade per point, picked without a branch: the near one within the split. Its map holds the
  // whole of its part of the view, so the point is in it.
#if CASCADES > 1
  float i = step(uCascadeSplit, d);
  vec3 c = mix(vShadow[0], vShadow[1], i);
  vec4 rect = mix(uCascadeRect[0], uCascadeRect[1], i);
  vec2 fold = mix(uCascadeFold[0], uCascadeFold[1], i);
#else
  vec3 c = vShadow[0];
  vec4 rect = uCascadeRect[0];
  vec2 fold = uCascadeFold[0];
#endif
  // Outside the map, or past the shadow distance: lit.
  float inside = step(0.0, c.x) * step(c.x, 1.0) * step(0.0, c.y) * step(c.y, 1.0) * step(c.z, 1.0) *
                 step(d, uShadowFade.y);
  // Kept a lookup's reach inside its own cascade's part of the map.
  vec2 texel = uShadowTexel / rect.zw;  // one texel of the cascade's own map
  vec2 q = clamp(c.xy, 2.0 * texel, 1.0 - 2.0 * texel);
#if SHADOW_TAPS == 1
  float lit = texture(uShadowMap, inMap(q, c.z, rect, fold));
#else
  // Four filtered lookups a texel out each way: a 4x4 texel footprint for the price of four.
  vec2 t = texel;
  float lit = 0.25 * (texture(uShadowMap, inMap(q + vec2(-t.x, -t.y), c.z, rect, fold)) +
                      texture(uShadowMap, inMap(q + vec2(t.x, -t.y), c.z, rect, fold)) +
                      texture(uShadowMap, inMap(q + vec2(-t.x, t.y), c.z, rect, fold)) +
                      texture(uShadowMap, inMap(q + vec2(t.x, t.y), c.z, rect, fold)));
#endif
  lit = mix(1.0, lit, inside);
  return mix(lit, 1.0, smoothstep(uShadowFade.x, uShadowFade.y, d));
#else
  return 1.0;
#endif
}
)";

constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uLightDirection;  // the way the sun's light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uMetallic;
uniform vec2 uUvOffset;
uniform vec2 uUvScale;
uniform vec2 uSize;  // the surface's size in world units, so grain keeps its size on big and small things
#if TEXTURED
uniform sampler2D uTexture;
#endif
#if LIGHTS > 0
uniform vec4 uLightPositionRange[LIGHTS];
uniform vec4 uLightColorCone[LIGHTS];  // w: cosine of the spot's outer half angle, -2 for a point light
uniform vec3 uLightSpot[LIGHTS];        // the way a spot light points
#endif
out vec4 fragColor;

#if DETAIL
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 s = f * f * (3.0 - 2.0 * f);
  float n = mix(mix(hash(i), hash(i + vec2(1, 0)), s.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), s.x), s.y);
  // Grain finer than a pixel would shimmer as static: it fades to its mean as its cells shrink towards one.
  float cells = length(fwidth(p));
  return mix(n, 0.5, smoothstep(0.35, 0.9, cells));
}
#else
float noise(vec2 p) { return 0.5; }
#endif

// `uv` lays a pattern out on the surface (lane lines, stripes); `g` is the same point in world units,
// for grain.
vec3 pattern(vec2 uv, vec2 g) {
#if PATTERN == 1
  return vec3(mix(0.35, 1.0, mod(floor(uv.x * 8.0) + floor(uv.y * 8.0), 2.0)));
#elif PATTERN == 2
  return vec3(0.2, 0.2, 0.22) * (0.8 + 0.4 * noise(g * 8.0));
#elif PATTERN == 3
  vec3 c = vec3(0.2, 0.2, 0.22) * (0.8 + 0.4 * noise(g * 8.0));
  float line = step(abs(fract(uv.x) - 0.5), 0.02) * step(fract(uv.y * 4.0), 0.5);
  return mix(c, vec3(0.95), line);
#elif PATTERN == 4
  return vec3(0.52, 0.38, 0.24) * (0.7 + 0.3 * noise(g * 1.5) + 0.3 * noise(g * 6.0));
#elif PATTERN == 5
  // Stones over coarser patches: the grain alone reads as noise on a wide yard.
  return vec3(0.6, 0.6, 0.58) * (0.7 + 0.3 * noise(g * 1.3) + 0.3 * noise(g * 5.0));
#elif PATTERN == 6
  return vec3(0.2, 0.45, 0.75) * (0.85 + 0.15 * sin((g.x * 1.5 + g.y * 0.6) * 6.2832));
#elif PATTERN == 7
  return vec3(0.3, 0.58, 0.25) * (0.8 + 0.4 * noise(g * 3.0));
#elif PATTERN == 8
  return vec3(mix(0.45, 1.0, step(0.5, fract(uv.x * 4.0 + uv.y * 4.0))));
#else
  return vec3(1.0);
#endif
}

void main() {
  vec2 uv = vUv * uUvScale + uUvOffset;
#if TEXTURED
  vec3 base = uColor.rgb * texture(uTexture, uv).rgb;
#else
  vec3 base = uColor.rgb * pattern(uv, vUv * uUvScale * uSize + uUvOffset);
#endif
  vec3 n = normalize(vNormal);
  vec3 v = normalize(uCameraPosition - vWorld);
  // No back-face culling (planes show both sides), so light the side that faces the camera.
  if (dot(n, v) < 0.0) n = -n;
  vec3 l = -uLightDirection;
  float diffuse = max(dot(n, l), 0.0);
  float shade = sunShadow(vWorld, n, uCameraPosition);
  vec3 light = uAmbient + uLightColor * diffuse * shade * (1.0 - 0.5 * uMetallic);
#if DETAIL
  // The highlight's power of 24 by squaring: pow() is an exp and a log on every pixel.
  float r1 = max(dot(reflect(-l, n), v), 0.0), r2 = r1 * r1, r4 = r2 * r2, r8 = r4 * r4;
  vec3 shine = uLightColor * (r8 * r8 * r8) * uMetallic * 0.6 * shade;
#else
  vec3 shine = vec3(0.0);
#endif
#if LIGHTS > 0
  for (int i = 0; i < LIGHTS; ++i) {
    vec3 to = uLightPositionRange[i].xyz - vWorld;
    float dist = length(to);
    vec3 dir = to / max(dist, 1e-4);
    float fall = clamp(1.0 - dist / uLightPositionRange[i].w, 0.0, 1.0);
    // A point light's cone of -2 lets every direction through.
    float cone = uLightColorCone[i].w;
    fall *= fall * smoothstep(cone, mix(cone, 1.0, 0.2), dot(-dir, uLightSpot[i]));
    light += uLightColorCone[i].rgb * max(dot(n, dir), 0.0) * fall;
  }
#endif
  fragColor = vec4(base * light + shine, uColor.a);
}
)";

// Position only: the particles, and the sun's view in the shadow pass.
constexpr const char* kPlainVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* kUnlitFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// The ground is taken as level: a fixed upward normal goes to shadowCoordinates(), so the mesh
// needs no normals. vWorld is the position after uModel, so the lines stay put in the world when
// the mesh is moved.
constexpr const char* kGridVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vWorld;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  shadowCoordinates(world.xyz, vec3(0.0, 1.0, 0.0));
  gl_Position = uViewProjection * world;
}
)";

// Lines one pixel wide at any distance, faded out where they crowd closer than pixels (no moire), on a
// ground that fades towards the horizon and takes the sun's shadows.
constexpr const char* kGridFragment = R"(
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec2 uFadeCenter;
uniform float uFadeRadius;
uniform float uGridSpacing;
out vec4 fragColor;
void main() {
  vec2 g = vWorld.xz / uGridSpacing;
  vec2 w = fwidth(g);
  vec2 d = abs(fract(g - 0.5) - 0.5) / max(w, vec2(1e-5));
  float line = (1.0 - min(min(d.x, d.y), 1.0)) * (1.0 - smoothstep(0.15, 0.45, max(w.x, w.y)));
  float fade = clamp(1.0 - distance(vWorld.xz, uFadeCenter) / uFadeRadius, 0.0, 1.0);
  float sun = uLightDirection.y < 0.0 ? sunShadow(vWorld, vec3(0.0, 1.0, 0.0), uCameraPosition) : 1.0;
  vec3 ground = uColor.rgb * mix(0.6, 1.0, sun);
  fragColor = vec4(mix(ground, ground * 0.55, line), uColor.a * sqrt(fade));
}
)";

// The rasterizer's own depth is what gets stored, and no colour output is declared.
constexpr const char* kDepthFragment = R"(
void main() {}
)";

// One triangle that covers the viewport; drawn with no vertex data.
constexpr const char* kFullScreenVertex = R"(
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// The edge's direction comes from the four diagonal neighbours' brightness; two taps along it (and two
// more a little further) blend the pixel with its neighbours on the edge. Where the wider blend brings
// in a brightness the neighbourhood doesn't have, it has crossed another edge, and the narrow one
// stands. Pixels whose neighbourhood holds no edge keep their colour and skip the rest: the rasterizer
// passes over a block of pixels none of which takes a branch, and most of a picture is no edge. The
// neighbourhood is read texel by texel, without filtering, which costs a software rasterizer a quarter of
// a filtered lookup.
// It reads a band of the picture copied out of the window (a few rows more than it writes, for the
// taps' reach), in texels of the band; every lookup is held to the picture's own texels, as the edge of
// a whole-picture texture would hold it.
constexpr const char* kSmoothFragment = R"(
uniform sampler2D uPicture;  // the band
uniform vec2 uTexel;         // one texel of the band's texture
uniform vec2 uOrigin;        // the window pixel the band's first texel was copied from
uniform vec4 uBounds;        // the band's first and last texels that hold the picture: x0, y0, x1, y1
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 texel(ivec2 p) { return texelFetch(uPicture, clamp(p, ivec2(uBounds.xy), ivec2(uBounds.zw)), 0).rgb; }
// A filtered lookup at a point in texels of the band.
vec3 tap(vec2 p) { return texture(uPicture, clamp(p, uBounds.xy + 0.5, uBounds.zw + 0.5) * uTexel).rgb; }
void main() {
  vec2 p = gl_FragCoord.xy - uOrigin;
  ivec2 at = ivec2(p);
  vec3 m = texelFetch(uPicture, at, 0).rgb;
  float lNw = luma(texel(at + ivec2(-1, -1)));
  float lNe = luma(texel(at + ivec2(1, -1)));
  float lSw = luma(texel(at + ivec2(-1, 1)));
  float lSe = luma(texel(at + ivec2(1, 1)));
  float lM = luma(m);
  float lMin = min(lM, min(min(lNw, lNe), min(lSw, lSe)));
  float lMax = max(lM, max(max(lNw, lNe), max(lSw, lSe)));
  if (lMax - lMin < max(1.0 / 16.0, lMax * 0.125)) {
    fragColor = vec4(m, 1.0);
    return;
  }
  vec2 dir = vec2(-((lNw + lNe) - (lSw + lSe)), (lNw + lSw) - (lNe + lSe));
  float reduce = max((lNw + lNe + lSw + lSe) * (0.25 / 8.0), 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-8.0), vec2(8.0));
  vec3 a = 0.5 * (tap(p + dir * (1.0 / 3.0 - 0.5)) + tap(p + dir * (2.0 / 3.0 - 0.5)));
  vec3 b = a * 0.5 + 0.25 * (tap(p - dir * 0.5) + tap(p + dir * 0.5));
  float lB = luma(b);
  fragColor = vec4(mix(b, a, float(lB < lMin || lB > lMax)), 1.0);
}
)";

// ---------------------------------------------------------------------------------------------------------
// building
// ---------------------------------------------------------------------------------------------------------

// Texture units: 0 a material's picture, 1 the shadow map. A location of -1 is a sampler the program
// doesn't have.
void assignTextureUnits(unsigned program, int picture, int shadowMap) {
  // glUniform1i() writes to the program in use, so it is bound first; the values then stay with
  // the program. Samplers start on unit 0, and if uShadowMap were left there with uTexture, two
  // sampler types would share a unit, which OpenGL rejects at draw time.
  glUseProgram(program);
  if (picture >= 0) glUniform1i(picture, 0);
  if (shadowMap >= 0) glUniform1i(shadowMap, 1);
  // Leaves no program in use, whatever was bound before.
  glUseProgram(0);
}

// The sources test these names by value with #if, not #ifdef, so each is defined even when it is
// off, as 0.
std::string definesFor(const LitFeatures& f, const LitVariant& v) {
  auto define = [](const char* name, int value) { return "#define " + std::string(name) + " " + std::to_string(value) + "\n"; };
  // CASCADES sizes arrays and divides the map's width, so it is at least 1 even with shadows off.
  // With 2, a far point at c.x 0.5 is looked up at (0.5 + 1) / 2 = 0.75; sunShadow() picks between
  // cascades 0 and 1, so a third would not be sampled. Asking for 6 lights under a maxLights of 4
  // gives 4; maxLights must not be negative, as std::clamp needs its bounds in order.
  return define("DETAIL", f.detail ? 1 : 0) + define("SHADOW_TAPS", f.shadowTaps) +
         define("CASCADES", std::max(f.cascades, 1)) + define("PATTERN", v.pattern) +
         define("TEXTURED", v.textured ? 1 : 0) + define("LIGHTS", std::clamp(v.lights, 0, f.maxLights));
}

}  // namespace

LitProgram buildLitProgram(const LitFeatures& f, const LitVariant& v, std::string& error) {
  LitProgram p;
  if (!(p.id = linkProgram(definesFor(f, v), kSceneVertex, kLitFragment, error, kShadowFunction, kShadowVertex))) return p;
  auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
  p.u = {at("uModel"),        at("uViewProjection"),      at("uNormalMatrix"),      at("uColor"),
         at("uLightDirection"), at("uLightColor"),        at("uAmbient"),           at("uCameraPosition"),
         at("uMetallic"),     at("uUvOffset"),            at("uUvScale"),           at("uSize"),
         at("uTexture"),      at("uShadowMap"),           at("uLightViewProjection"), at("uShadowFade"),
         at("uNormalOffset"), at("uShadowTexel"),         at("uCascadeSplit"),      at("uLightPositionRange"),
         at("uLightColorCone"), at("uLightSpot"),    at("uCascadeRect"),         at("uCascadeFold")};
  assignTextureUnits(p.id, p.u.texture, p.u.shadowMap);
  return p;
}

// Neither source has an #if or calls a shadow function, so no defines or shadow chunks go in.
UnlitProgram buildUnlitProgram(std::string& error) {
  UnlitProgram p;
  if (!(p.id = linkProgram("", kPlainVertex, kUnlitFragment, error))) return p;
  p.u = {glGetUniformLocation(p.id, "uModel"), glGetUniformLocation(p.id, "uViewProjection"),
         glGetUniformLocation(p.id, "uColor")};
  return p;
}

GridProgram buildGridProgram(const LitFeatures& f, std::string& error) {
  GridProgram p;
  if (!(p.id = linkProgram(definesFor(f, {}), kGridVertex, kGridFragment, error, kShadowFunction, kShadowVertex))) return p;
  auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
  p.u = {at("uModel"),          at("uViewProjection"), at("uColor"),          at("uFadeCenter"),
         at("uFadeRadius"),     at("uGridSpacing"),    at("uCameraPosition"), at("uLightDirection"),
         at("uShadowMap"),      at("uLightViewProjection"), at("uShadowFade"), at("uNormalOffset"),
         at("uShadowTexel"),    at("uCascadeSplit"),    at("uCascadeRect"),   at("uCascadeFold")};
  assignTextureUnits(p.id, -1, p.u.shadowMap);
  return p;
}

// For a shadow map, uViewProjection takes the sun's matrix. It has to agree with the
// uLightViewProjection the lit and grid programs get for that cascade, or their lookups compare
// depths from different views.
DepthProgram buildDepthProgram(std::string& error) {
  DepthProgram p;
  if (!(p.id = linkProgram("", kPlainVertex, kDepthFragment, error))) return p;
  p.u = {glGetUniformLocation(p.id, "uModel"), glGetUniformLocation(p.id, "uViewProjection")};
  return p;
}

SmoothProgram buildSmoothProgram(std::string& error) {
  SmoothProgram p;
  if (!(p.id = linkProgram("", kFullScreenVertex, kSmoothFragment, error))) return p;
  p.u = {glGetUniformLocation(p.id, "uPicture"), glGetUniformLocation(p.id, "uTexel"),
         glGetUniformLocation(p.id, "uOrigin"), glGetUniformLocation(p.id, "uBounds")};
  assignTextureUnits(p.id, p.u.picture, -1);
  return p;
}

}  // namespace app
