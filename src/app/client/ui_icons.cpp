#include "app/client/ui_icons.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "app/client/name_match.h"

namespace app {

namespace {

// Draws in a unit square, y down: (0, 0) its top left, (1, 1) its bottom right.
class Pen {
 public:
  Pen(ImDrawList& list, ImVec2 origin, float size, ImU32 color) : list_(list), o_(origin), s_(size), c_(color) {}

  ImVec2 at(float x, float y) const { return {o_.x + x * s_, o_.y + y * s_}; }
  // Takes up to 12 points and drops the rest. The outline must be convex, because ImGui fills it
  // as a single convex polygon; concave shapes such as the arrow and the star are therefore put
  // together from several fills.
  void fill(std::initializer_list<ImVec2> unit) const {
    ImVec2 points[12];
    int n = 0;
    for (const ImVec2& p : unit)
      if (n < 12) points[n++] = at(p.x, p.y);
    list_.AddConvexPolyFilled(points, n, c_);
  }
  void box(float x0, float y0, float x1, float y1, float rounding = 0) const {
    list_.AddRectFilled(at(x0, y0), at(x1, y1), c_, rounding * s_);
  }
  void line(float x0, float y0, float x1, float y1, float width) const {
    list_.AddLine(at(x0, y0), at(x1, y1), c_, width * s_);
  }
  void disc(float x, float y, float r) const { list_.AddCircleFilled(at(x, y), r * s_, c_, 32); }
  void ring(float x, float y, float r, float width) const { list_.AddCircle(at(x, y), r * s_, c_, 32, width * s_); }
  // Part of a ring, angles in degrees clockwise from the right (y is down).
  void arc(float x, float y, float r, float from, float to, float width) const {
    // The factor is pi / 180. Angles may pass 360 as long as `to` stays beyond `from`, which
    // `gift` relies on.
    list_.PathArcTo(at(x, y), r * s_, from * 0.01745329f, to * 0.01745329f, 24);
    list_.PathStroke(c_, 0, width * s_);
  }

 private:
  ImDrawList& list_;
  ImVec2 o_;
  float s_;
  ImU32 c_;
};

void play(const Pen& p) { p.fill({{0.3f, 0.18f}, {0.82f, 0.5f}, {0.3f, 0.82f}}); }
void pause(const Pen& p) {
  p.box(0.26f, 0.2f, 0.43f, 0.8f, 0.04f);
  p.box(0.57f, 0.2f, 0.74f, 0.8f, 0.04f);
}
void home(const Pen& p) {
  p.fill({{0.5f, 0.14f}, {0.88f, 0.5f}, {0.12f, 0.5f}});
  p.box(0.24f, 0.48f, 0.76f, 0.86f);
}
void restart(const Pen& p) {
  // Runs clockwise from the upper right round the bottom to the upper left, leaving the gap at the
  // top. The arrowhead covers the starting end, near (0.65, 0.26).
  p.arc(0.5f, 0.52f, 0.3f, -60, 220, 0.11f);
  p.fill({{0.6f, 0.08f}, {0.82f, 0.3f}, {0.52f, 0.36f}});
}
void arrow(const Pen& p, float dx, float dy) {
  // Pointing right, turned to (dx, dy).
  auto r = [&](float x, float y) {
    // Rotates about the centre of the square, so (dx, dy) must have length 1 or the arrow changes
    // size. For up, (0, -1), the tip (0.86, 0.5) gives u = 0.36, v = 0 and lands on (0.5, 0.14).
    const float u = x - 0.5f, v = y - 0.5f;
    return ImVec2{0.5f + u * dx - v * dy, 0.5f + u * dy + v * dx};
  };
  p.fill({r(0.86f, 0.5f), r(0.5f, 0.86f), r(0.5f, 0.14f)});
  p.fill({r(0.14f, 0.38f), r(0.54f, 0.38f), r(0.54f, 0.62f), r(0.14f, 0.62f)});
}
void next(const Pen& p) {
  p.fill({{0.16f, 0.2f}, {0.5f, 0.5f}, {0.16f, 0.8f}});
  p.fill({{0.5f, 0.2f}, {0.84f, 0.5f}, {0.5f, 0.8f}});
}
void cross(const Pen& p) {
  p.line(0.22f, 0.22f, 0.78f, 0.78f, 0.14f);
  p.line(0.78f, 0.22f, 0.22f, 0.78f, 0.14f);
}
void check(const Pen& p) {
  p.line(0.16f, 0.52f, 0.4f, 0.76f, 0.13f);
  p.line(0.4f, 0.76f, 0.84f, 0.26f, 0.13f);
}
void coin(const Pen& p) {
  p.ring(0.5f, 0.5f, 0.38f, 0.08f);
  p.disc(0.5f, 0.5f, 0.25f);
}
void star(const Pen& p) {
  ImVec2 outer[5], inner[5];
  for (int i = 0; i < 5; ++i) {
    // Tips start straight up and go round in steps of 72 degrees, with each notch 36 degrees after
    // its tip. For i = 0 the tip is (0.5, 0.12); the notch before it is inner[4], hence the (i +
    // 4) % 5 below.
    const float a = (-90.0f + 72.0f * static_cast<float>(i)) * 0.01745329f, b = a + 36.0f * 0.01745329f;
    outer[i] = {0.5f + 0.42f * std::cos(a), 0.54f + 0.42f * std::sin(a)};
    inner[i] = {0.5f + 0.17f * std::cos(b), 0.54f + 0.17f * std::sin(b)};
  }
  // Five points round a pentagon: each convex on its own.
  for (int i = 0; i < 5; ++i) p.fill({outer[i], inner[i], {0.5f, 0.54f}, inner[(i + 4) % 5]});
}
void lock(const Pen& p) {
  // With y down, 180 to 360 degrees is the upper half of the ring. The two lines carry its ends on
  // to 0.5, just inside the body that starts at 0.48, so no gap shows.
  p.arc(0.5f, 0.42f, 0.2f, 180, 360, 0.09f);
  p.line(0.3f, 0.42f, 0.3f, 0.5f, 0.09f);
  p.line(0.7f, 0.42f, 0.7f, 0.5f, 0.09f);
  p.box(0.2f, 0.48f, 0.8f, 0.88f, 0.06f);
}
void gear(const Pen& p) {
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 45.0f * 0.01745329f;
    const float c = std::cos(a), s = std::sin(a);
    p.line(0.5f + c * 0.22f, 0.5f + s * 0.22f, 0.5f + c * 0.42f, 0.5f + s * 0.42f, 0.14f);
  }
  // The band covers radii 0.15 to 0.29 and so hides the inner ends of the teeth, which start at
  // 0.22.
  p.ring(0.5f, 0.5f, 0.22f, 0.14f);
}
void speaker(const Pen& p) {
  p.fill({{0.12f, 0.38f}, {0.3f, 0.38f}, {0.3f, 0.62f}, {0.12f, 0.62f}});
  p.fill({{0.3f, 0.38f}, {0.52f, 0.18f}, {0.52f, 0.82f}, {0.3f, 0.62f}});
}
void sound(const Pen& p) {
  speaker(p);
  p.arc(0.5f, 0.5f, 0.16f, -45, 45, 0.06f);
  p.arc(0.5f, 0.5f, 0.3f, -45, 45, 0.06f);
}
void mute(const Pen& p) {
  speaker(p);
  p.line(0.62f, 0.36f, 0.88f, 0.64f, 0.07f);
  p.line(0.88f, 0.36f, 0.62f, 0.64f, 0.07f);
}
void gift(const Pen& p) {
  p.box(0.16f, 0.38f, 0.84f, 0.52f);
  p.box(0.22f, 0.52f, 0.78f, 0.86f);
  p.arc(0.4f, 0.32f, 0.09f, 120, 360, 0.06f);
  // 420 is 60 degrees after a full turn, which keeps the range rising and makes this loop the
  // mirror image of the left one.
  p.arc(0.6f, 0.32f, 0.09f, 180, 420, 0.06f);
}
void video(const Pen& p) {
  p.box(0.1f, 0.26f, 0.68f, 0.74f, 0.08f);
  p.fill({{0.68f, 0.42f}, {0.9f, 0.28f}, {0.9f, 0.72f}, {0.68f, 0.58f}});
}
void brake(const Pen& p) {
  p.ring(0.5f, 0.5f, 0.36f, 0.1f);
  p.box(0.44f, 0.26f, 0.56f, 0.6f);
  p.disc(0.5f, 0.72f, 0.06f);
}
void horn(const Pen& p) {
  p.fill({{0.14f, 0.42f}, {0.34f, 0.42f}, {0.34f, 0.58f}, {0.14f, 0.58f}});
  p.fill({{0.34f, 0.42f}, {0.86f, 0.2f}, {0.86f, 0.8f}, {0.34f, 0.58f}});
}

// The crane panel's steps, each its own picture, so two steps of one bar never look alike.
void outriggers(const Pen& p) {
  // The carrier seen from behind, a leg out to each side on its pad.
  p.box(0.3f, 0.24f, 0.7f, 0.5f, 0.03f);
  p.line(0.3f, 0.44f, 0.14f, 0.76f, 0.08f);
  p.line(0.7f, 0.44f, 0.86f, 0.76f, 0.08f);
  p.box(0.04f, 0.76f, 0.24f, 0.84f);
  p.box(0.76f, 0.76f, 0.96f, 0.84f);
}
void slew(const Pen& p, bool right) {
  // The turntable seen from above, an arrow round it the way it turns.
  p.disc(0.5f, 0.5f, 0.12f);
  if (right) {
    p.arc(0.5f, 0.5f, 0.3f, 200, 400, 0.1f);
    p.fill({{0.62f, 0.62f}, {0.86f, 0.58f}, {0.74f, 0.82f}});
  } else {
    p.arc(0.5f, 0.5f, 0.3f, 140, 340, 0.1f);
    p.fill({{0.38f, 0.62f}, {0.14f, 0.58f}, {0.26f, 0.82f}});
  }
}
void hook(const Pen& p) {
  // The rope and its hook, arrows up and down beside them: the hook is lowered and raised.
  p.line(0.36f, 0.08f, 0.36f, 0.5f, 0.07f);
  p.box(0.27f, 0.48f, 0.45f, 0.58f, 0.02f);
  p.arc(0.36f, 0.7f, 0.09f, -20, 200, 0.07f);
  p.line(0.72f, 0.3f, 0.72f, 0.7f, 0.07f);
  p.fill({{0.6f, 0.32f}, {0.84f, 0.32f}, {0.72f, 0.12f}});
  p.fill({{0.6f, 0.68f}, {0.84f, 0.68f}, {0.72f, 0.88f}});
}
void telescope(const Pen& p) {
  // A boom of two sections, the inner one sliding out along it.
  p.fill({{0.12f, 0.82f}, {0.2f, 0.9f}, {0.56f, 0.54f}, {0.48f, 0.46f}});
  p.line(0.5f, 0.5f, 0.72f, 0.28f, 0.07f);
  p.fill({{0.66f, 0.14f}, {0.88f, 0.12f}, {0.86f, 0.34f}});
}
void luff(const Pen& p) {
  // The boom on its pivot and the arc it rises along.
  p.disc(0.2f, 0.8f, 0.07f);
  p.line(0.2f, 0.8f, 0.78f, 0.5f, 0.1f);
  p.arc(0.2f, 0.8f, 0.56f, -60, -20, 0.06f);
  p.fill({{0.38f, 0.2f}, {0.6f, 0.2f}, {0.5f, 0.4f}});
}
void aim(const Pen& p) {
  // Cross hairs over the mouth of a pipe: the tool or the spout is brought over it.
  p.ring(0.5f, 0.5f, 0.3f, 0.08f);
  p.disc(0.5f, 0.5f, 0.07f);
  p.line(0.5f, 0.06f, 0.5f, 0.28f, 0.07f);
  p.line(0.5f, 0.72f, 0.5f, 0.94f, 0.07f);
  p.line(0.06f, 0.5f, 0.28f, 0.5f, 0.07f);
  p.line(0.72f, 0.5f, 0.94f, 0.5f, 0.07f);
}
void pour(const Pen& p) {
  // A bucket's spout and the concrete falling from it.
  p.fill({{0.16f, 0.14f}, {0.7f, 0.14f}, {0.62f, 0.42f}, {0.24f, 0.42f}});
  p.disc(0.5f, 0.6f, 0.06f);
  p.disc(0.46f, 0.74f, 0.07f);
  p.disc(0.52f, 0.88f, 0.07f);
}
void trolley(const Pen& p) {
  // The jib, the trolley under it, an arrow the way it runs.
  p.box(0.08f, 0.18f, 0.92f, 0.26f);
  p.box(0.22f, 0.3f, 0.48f, 0.46f, 0.03f);
  p.line(0.35f, 0.46f, 0.35f, 0.72f, 0.05f);
  p.fill({{0.6f, 0.5f}, {0.9f, 0.62f}, {0.6f, 0.74f}});
}

using Draw = void (*)(const Pen&);
struct Entry {
  std::string_view word;
  Draw value;
};

// Short words last: "up" and "down" are inside many longer names.
constexpr Entry kIcons[] = {
    {"outrigger", outriggers}, {"slewturntable", [](const Pen& p) { slew(p, true); }},
    {"slewjib", [](const Pen& p) { slew(p, false); }}, {"hookupdown", hook}, {"telescope", telescope},
    {"luffboom", luff}, {"aimatpipe", aim}, {"pourconcrete", pour}, {"trolley", trolley},
    {"restart", restart}, {"retry", restart},  {"replay", restart}, {"play", play},     {"start", play},
    {"pause", pause},     {"home", home},      {"menu", home},      {"next", next},     {"forward", next},
    {"close", cross},     {"cross", cross},    {"exit", cross},     {"check", check},   {"tick", check},
    {"done", check},      {"coin", coin},      {"cash", coin},      {"money", coin},    {"star", star},
    {"lock", lock},       {"setting", gear},   {"gear", gear},      {"mute", mute},     {"sound", sound},
    {"music", sound},     {"volume", sound},   {"gift", gift},      {"reward", gift},   {"video", video},
    {"brake", brake},     {"horn", horn},
    {"back", [](const Pen& p) { arrow(p, -1, 0); }},
    {"left", [](const Pen& p) { arrow(p, -1, 0); }},
    {"right", [](const Pen& p) { arrow(p, 1, 0); }},
    {"up", [](const Pen& p) { arrow(p, 0, -1); }},
    {"down", [](const Pen& p) { arrow(p, 0, 1); }},
};

}  // namespace

bool drawIcon(ImDrawList& list, std::string_view name, const ImVec2& min, const ImVec2& max, unsigned color) {
  const Draw draw = firstMatch(name, kIcons, static_cast<Draw>(nullptr));
  if (!draw) return false;
  const float size = std::min(max.x - min.x, max.y - min.y);
  // Too small to see, but the name does have an icon: true keeps the caller from painting a plain
  // rectangle instead.
  if (size <= 1) return true;
  // Centres the square along the longer side: a rect from (0, 0) to (100, 40) gives size 40 and
  // origin (30, 0).
  const ImVec2 origin{(min.x + max.x - size) * 0.5f, (min.y + max.y - size) * 0.5f};
  const float offset = std::max(1.0f, size * 0.03f);
  const auto alpha = (color >> IM_COL32_A_SHIFT) & 0xFF;
  // The shadow takes two fifths of the icon's alpha, 102 for an opaque one, so it fades together
  // with the icon.
  draw(Pen(list, {origin.x + offset, origin.y + offset}, size, IM_COL32(0, 0, 0, alpha * 2 / 5)));
  draw(Pen(list, origin, size, color));
  return true;
}

}  // namespace app
