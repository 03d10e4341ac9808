/*
 * Generates each built-in shape's vertices and triangle indices from arithmetic alone.
 * buildPrimitive picks the shape function, which fills a MeshBuilder of its own and ends by moving
 * the mesh out with take(), so calls share no state. Normals are passed in separately from corner
 * order, so the two have to be kept in step by hand. Box, cylinder and sphere wind so that the
 * cross product of a triangle's edges points outward, which the renderer's face culling relies on;
 * plane, ring and arrow don't hold to this and rely on being drawn from both sides.
 */
#include "app/client/primitive_meshes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace app {

using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float kTau = 2 * platform::math::kPi;
constexpr int kRoundSegments = 32;

class MeshBuilder {
 public:
  // Appends without looking for an equal vertex, so faces meeting at an edge keep separate normals
  // and the edge stays sharp.
  uint32_t vertex(Vec3 p, Vec3 n, Vec2 uv) {
    mesh_.vertices.push_back({p, n, uv});
    return static_cast<uint32_t>(mesh_.vertices.size() - 1);
  }
  void triangle(uint32_t a, uint32_t b, uint32_t c) { mesh_.indices.insert(mesh_.indices.end(), {a, b, c}); }
  // Corners in order around the face.
  void quad(const std::array<Vec3, 4>& p, Vec3 n) {
    const uint32_t a = vertex(p[0], n, {0, 0}), b = vertex(p[1], n, {1, 0});
    const uint32_t c = vertex(p[2], n, {1, 1}), d = vertex(p[3], n, {0, 1});
    triangle(a, b, c);
    triangle(a, c, d);
  }
  // A flat polygon (convex, corners in order) at height y, uv from its x and z.
  void flatConvex(const std::vector<Vec2>& corners, float y, Vec3 n) {
    // A fan from the first corner: n corners give n - 2 triangles, so the cylinder's 32-corner cap
    // takes 30. A concave outline would get triangles outside its shape.
    const uint32_t first = static_cast<uint32_t>(mesh_.vertices.size());
    for (const Vec2 c : corners) vertex({c.x, y, c.y}, n, {c.x + 0.5f, c.y + 0.5f});
    for (uint32_t i = 1; i + 1 < corners.size(); ++i) triangle(first, first + i, first + i + 1);
  }
  // Vertical walls along a closed counter-clockwise outline (x right, z up), from -h to +h, facing away
  // from the region it encloses, or into it.
  void walls(const std::vector<Vec2>& outline, float h, bool outward) {
    for (size_t i = 0; i < outline.size(); ++i) {
      // The modulo joins the last point to the first, so the outline must not repeat its start: a
      // zero-length edge has no direction to normalize.
      const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
      const Vec2 edge = b - a;
      // On a counter-clockwise outline the bottom edge runs along +x, and {1, 0} gives {0, 0, -1},
      // away from the region. Only this normal flips for inward walls; the corner order stays.
      Vec3 n = glm::normalize(Vec3{edge.y, 0, -edge.x});
      if (!outward) n = -n;
      quad({Vec3{a.x, -h, a.y}, Vec3{b.x, -h, b.y}, Vec3{b.x, h, b.y}, Vec3{a.x, h, a.y}}, n);
    }
  }
  // Leaves the builder's mesh moved from, so it comes last.
  MeshData take() { return std::move(mesh_); }

 private:
  MeshData mesh_;
};

MeshData box() {
  MeshBuilder m;
  const float h = 0.5f;
  m.quad({Vec3{-h, -h, h}, Vec3{h, -h, h}, Vec3{h, h, h}, Vec3{-h, h, h}}, {0, 0, 1});
  m.quad({Vec3{h, -h, -h}, Vec3{-h, -h, -h}, Vec3{-h, h, -h}, Vec3{h, h, -h}}, {0, 0, -1});
  m.quad({Vec3{h, -h, h}, Vec3{h, -h, -h}, Vec3{h, h, -h}, Vec3{h, h, h}}, {1, 0, 0});
  m.quad({Vec3{-h, -h, -h}, Vec3{-h, -h, h}, Vec3{-h, h, h}, Vec3{-h, h, -h}}, {-1, 0, 0});
  m.quad({Vec3{-h, h, h}, Vec3{h, h, h}, Vec3{h, h, -h}, Vec3{-h, h, -h}}, {0, 1, 0});
  m.quad({Vec3{-h, -h, -h}, Vec3{h, -h, -h}, Vec3{h, -h, h}, Vec3{-h, -h, h}}, {0, -1, 0});
  return m.take();
}

MeshData plane() {
  MeshBuilder m;
  const float h = 0.5f;
  m.quad({Vec3{-h, 0, -h}, Vec3{h, 0, -h}, Vec3{h, 0, h}, Vec3{-h, 0, h}}, {0, 1, 0});
  return m.take();
}

// Turns from +x towards +z: i = 8 of 32 is a quarter turn, {0, radius}. i = 32 closes the circle,
// to within rounding.
Vec2 onCircle(int i, float radius) {
  const float a = kTau * static_cast<float>(i) / kRoundSegments;
  return {std::cos(a) * radius, std::sin(a) * radius};
}

MeshData cylinder() {
  MeshBuilder m;
  const float r = 0.5f, h = 0.5f;
  for (int i = 0; i < kRoundSegments; ++i) {
    const Vec2 a = onCircle(i, r), b = onCircle(i + 1, r);
    const float u0 = static_cast<float>(i) / kRoundSegments, u1 = static_cast<float>(i + 1) / kRoundSegments;
    // Radial normals shade the side as round, while the caps add their own rim vertices with
    // vertical normals.
    const uint32_t a0 = m.vertex({a.x, -h, a.y}, glm::normalize(Vec3{a.x, 0, a.y}), {u0, 0});
    const uint32_t b0 = m.vertex({b.x, -h, b.y}, glm::normalize(Vec3{b.x, 0, b.y}), {u1, 0});
    const uint32_t b1 = m.vertex({b.x, h, b.y}, glm::normalize(Vec3{b.x, 0, b.y}), {u1, 1});
    const uint32_t a1 = m.vertex({a.x, h, a.y}, glm::normalize(Vec3{a.x, 0, a.y}), {u0, 1});
    // Wound as the box's faces are, so the renderer can leave out the faces turned away.
    m.triangle(a0, b1, b0);
    m.triangle(a0, a1, b1);
  }
  std::vector<Vec2> cap;
  for (int i = 0; i < kRoundSegments; ++i) cap.push_back(onCircle(i, r));
  m.flatConvex(cap, -h, {0, -1, 0});
  // Increasing angle winds the cap to face down, so the top one needs the reverse order.
  std::reverse(cap.begin(), cap.end());
  m.flatConvex(cap, h, {0, 1, 0});
  return m.take();
}

MeshData sphere() {
  MeshBuilder m;
  constexpr int kRings = kRoundSegments / 2;
  for (int ring = 0; ring <= kRings; ++ring) {
    const float v = static_cast<float>(ring) / kRings;
    const float polar = v * platform::math::kPi;
    // Goes one past the last segment: the seam's vertices are doubled, with u = 0 and u = 1, or
    // the last column would squeeze the whole picture in backwards.
    for (int seg = 0; seg <= kRoundSegments; ++seg) {
      const float u = static_cast<float>(seg) / kRoundSegments;
      const float azimuth = u * kTau;
      const Vec3 n{std::sin(polar) * std::cos(azimuth), -std::cos(polar), std::sin(polar) * std::sin(azimuth)};
      m.vertex(n * 0.5f, n, {u, v});
    }
  }
  const uint32_t stride = kRoundSegments + 1;
  for (uint32_t ring = 0; ring < kRings; ++ring)
    for (uint32_t seg = 0; seg < kRoundSegments; ++seg) {
      // b is the vertex straight above a, one ring nearer the top. At each pole one triangle of
      // every pair has no area, as that ring's vertices coincide.
      const uint32_t a = ring * stride + seg, b = a + stride;
      m.triangle(a, b, a + 1);
      m.triangle(a + 1, b, b + 1);
    }
  return m.take();
}

MeshData ring() {
  MeshBuilder m;
  const float outer = 0.5f, inner = 0.38f, h = 0.02f;
  for (int i = 0; i < kRoundSegments; ++i) {
    const Vec2 oa = onCircle(i, outer), ob = onCircle(i + 1, outer);
    const Vec2 ia = onCircle(i, inner), ib = onCircle(i + 1, inner);
    // Each segment gets the full 0 to 1 uv, so a picture repeats 32 times round the band.
    m.quad({Vec3{ia.x, h, ia.y}, Vec3{oa.x, h, oa.y}, Vec3{ob.x, h, ob.y}, Vec3{ib.x, h, ib.y}}, {0, 1, 0});
    m.quad({Vec3{ib.x, -h, ib.y}, Vec3{ob.x, -h, ob.y}, Vec3{oa.x, -h, oa.y}, Vec3{ia.x, -h, ia.y}}, {0, -1, 0});
  }
  std::vector<Vec2> outerLine, innerLine;
  for (int i = 0; i < kRoundSegments; ++i) {
    outerLine.push_back(onCircle(i, outer));
    innerLine.push_back(onCircle(i, inner));
  }
  m.walls(outerLine, h, true);
  m.walls(innerLine, h, false);
  return m.take();
}

MeshData arrow() {
  MeshBuilder m;
  const float h = 0.05f, shaft = 0.15f, head = 0.4f, neck = 0.05f;
  for (const float y : {h, -h}) {
    const Vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
    // Shaft and head are separate convex pieces, because the whole outline turns inward at the
    // neck and can't be fanned.
    m.flatConvex({{-shaft, -0.5f}, {shaft, -0.5f}, {shaft, neck}, {-shaft, neck}}, y, n);
    m.flatConvex({{-head, neck}, {head, neck}, {0, 0.5f}}, y, n);
  }
  const std::vector<Vec2> outline{{-shaft, -0.5f}, {shaft, -0.5f}, {shaft, neck}, {head, neck},
                                  {0, 0.5f},       {-head, neck},  {-shaft, neck}};
  m.walls(outline, h, true);
  return m.take();
}

}  // namespace

MeshData buildPrimitive(platform::Primitive primitive) {
  switch (primitive) {
    case platform::Primitive::Box: return box();
    case platform::Primitive::Cylinder: return cylinder();
    case platform::Primitive::Sphere: return sphere();
    case platform::Primitive::Plane: return plane();
    case platform::Primitive::Ring: return ring();
    case platform::Primitive::Arrow: return arrow();
  }
  // Reached for a value outside the cases, so a caller casting an index still gets a drawable
  // mesh.
  return box();
}

}  // namespace app
