// The scene's shader programs. Each is built from one source with the features it needs switched on at
// compile time, not by uniform branches: a software rasterizer runs every branch of a shader it cannot
// prove unused, so one program that does everything costs every pixel the price of all of it.
#pragma once

#include <cstdint>
#include <string>

namespace app {

// What a lit program does, from the quality level (render_quality.h).
struct LitFeatures {
  bool detail = false;  // texture grain and specular highlights
  int shadowTaps = 0;   // sun shadow lookups per pixel: 0 none, 1, or 4 spread a texel apart
  int maxLights = 0;    // point and spot lights besides the sun
  // Shadow maps side by side: 2 keeps a finer one for the near part of the shadow distance.
  int cascades = 1;
};

// What one lit program draws within its level's features: one procedural pattern (proceduralPattern())
// or a picture, under so many point and spot lights (at most the level's).
struct LitVariant {
  int pattern = 0;
  bool textured = false;
  int lights = 0;
};

struct LitProgram {
  unsigned id = 0;
  struct {
    int model, viewProjection, normalMatrix, color, lightDirection, lightColor, ambient, cameraPosition,
        metallic, uvOffset, uvScale, size, texture, shadowMap, lightViewProjection, shadowFade, normalOffset,
        shadowTexel, cascadeSplit, lightPositionRange, lightColorCone, lightSpot, cascadeRect, cascadeFold;
  } u{};
  uint64_t frame = 0;  // the frame its frame-wide uniforms were last set in
};

// Plain colour (particles).
struct UnlitProgram {
  unsigned id = 0;
  struct {
    int model, viewProjection, color;
  } u{};
};

// The ground grid under the scene; it takes the sun's shadows as a lit program of the same features.
struct GridProgram {
  unsigned id = 0;
  struct {
    int model, viewProjection, color, fadeCenter, fadeRadius, gridSpacing, cameraPosition, lightDirection,
        shadowMap, lightViewProjection, shadowFade, normalOffset, shadowTexel, cascadeSplit, cascadeRect,
        cascadeFold;
  } u{};
};

// Depth alone: the sun's shadow maps.
struct DepthProgram {
  unsigned id = 0;
  struct {
    int model, viewProjection;
  } u{};
};

// Smoothed edges in one pass over the finished picture: each pixel on an edge (where its neighbours'
// brightness differs) is blended with the picture a little way along the edge, never across it.
struct SmoothProgram {
  unsigned id = 0;
  struct {
    int picture, texel, origin, bounds;
  } u{};
};

// Each builds its program, or leaves id 0 and says why in `error`. They need a current context.
LitProgram buildLitProgram(const LitFeatures& features, const LitVariant& variant, std::string& error);
UnlitProgram buildUnlitProgram(std::string& error);
GridProgram buildGridProgram(const LitFeatures& features, std::string& error);
DepthProgram buildDepthProgram(std::string& error);
SmoothProgram buildSmoothProgram(std::string& error);

}  // namespace app
