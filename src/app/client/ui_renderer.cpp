/*
 * Paints the client's UI into a Dear ImGui draw list. UiRenderer::draw builds a Painter and a
 * DrawVisit for one pass, and walkShownUi calls the visitor with an object, its rect and its clip.
 * The visitor turns the object's enabled components into Painter calls, so later components cover
 * earlier ones. Painter takes rects in reference units with y pointing up and converts them to
 * window pixels as it emits shapes. Banners and overlays go through the same Painter without a
 * texture cache. Whatever is pushed on the draw list (clip, texture, flags) has to be undone
 * before the next shape relies on it.
 */
#include "app/client/ui_renderer.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

#include "app/client/name_match.h"
#include "app/client/texture_cache.h"
#include "app/client/ui_gl.h"
#include "app/client/ui_icons.h"
#include "platform/engine/app.h"
#include "platform/input/touch_button.h"
#include "platform/ui/screen_transition.h"
#include "platform/ui/widgets.h"

namespace app {

using platform::Color;
using platform::Component;
using platform::SceneObject;
using platform::ScreenRect;
using platform::Vec2;

namespace {

// Gives null both for a missing component and for a disabled one, so a disabled Image counts as no
// image and the widget falls back to its plain body.
template <class T>
const T* enabledComponent(const SceneObject& obj) {
  const T* c = obj.getComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// drawing
// ---------------------------------------------------------------------------------------------------------

ImU32 toImColor(Color c, float alphaScale = 1) {
  // Clamping comes before scaling, so a channel outside 0 to 1 can't spill into its neighbour in
  // the packed colour. Rounding is to nearest: 0.5 becomes 127.5 and then 128.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a * alphaScale));
}

// Shapes in plain colour are drawn under the flat texture (ui_gl.h), so their pixels sample nothing.
// Lines then take their smooth edges from geometry, not from the font atlas's baked lines.
class FlatFill {
 public:
  // The whole flag word is saved, so the destructor restores the caller's setting even if line
  // textures were already off.
  explicit FlatFill(ImDrawList& list) : list_(list), flags_(list.Flags) {
    list_.PushTextureID(UiGl::flatTexture());
    list_.Flags &= ~ImDrawListFlags_AntiAliasedLinesUseTex;
  }
  ~FlatFill() {
    list_.Flags = flags_;
    list_.PopTextureID();
  }
  // A copy would pop the texture a second time when it is destroyed.
  FlatFill(const FlatFill&) = delete;
  FlatFill& operator=(const FlatFill&) = delete;

 private:
  ImDrawList& list_;
  ImDrawListFlags flags_;
};

// Holds references to the draw list and the mapping, so it must not outlive either; the callers
// here make one on the stack for each pass. A null font means ImGui's current one, and a null
// texture cache means sprites can only show as icons.
class Painter {
 public:
  Painter(ImDrawList& list, const ScreenMapping& m, ImFont* font, TextureCache* textures)
      : list_(list), map_(m), font_(font), textures_(textures) {}

  // Reference rect to window corners (top left, bottom right).
  ImVec2 topLeft(const ScreenRect& r) const { return toIm(map_.toWindow({r.min.x, r.max().y})); }
  // Reference y grows upwards and window y downwards, so the window's bottom right is the rect's
  // right edge at its lowest y.
  ImVec2 bottomRight(const ScreenRect& r) const { return toIm(map_.toWindow({r.max().x, r.min.y})); }
  ImVec2 at(Vec2 ref) const { return toIm(map_.toWindow(ref)); }

  // The last argument intersects the new clip with the current one, so a nested clip can only
  // narrow what shows. Each call needs a matching popClip.
  void pushClip(const ScreenRect& clip) { list_.PushClipRect(topLeft(clip), bottomRight(clip), true); }
  void popClip() { list_.PopClipRect(); }

  // Rounding is in reference units like the rect, and is scaled here to window pixels.
  void rect(const ScreenRect& r, ImU32 color, float rounding = 0) {
    const FlatFill flat(list_);
    list_.AddRectFilled(topLeft(r), bottomRight(r), color, rounding * map_.scale);
  }
  void circle(Vec2 center, float radius, ImU32 color) {
    const FlatFill flat(list_);
    list_.AddCircleFilled(at(center), radius * map_.scale, color);
  }

  // `sprite` is what the image shows: its own, or its animator's frame.
  void image(const platform::Image& img, std::string_view sprite, const ScreenRect& r);
  void text(std::string_view text, const ScreenRect& r, float size, ImU32 color, platform::Text::Alignment align);

 private:
  static ImVec2 toIm(Vec2 v) { return {v.x, v.y}; }
  // Angles run counterclockwise from the right, with y up; a negative sweep turns clockwise.
  void radialFill(const ScreenRect& r, Vec2 center, float startDegrees, float sweepDegrees, ImU32 color);
  // The sprite's picture, or its icon; false when it has neither.
  bool sprite(std::string_view name, const platform::Image& img, float fill, const ScreenRect& r, ImU32 color);

  ImDrawList& list_;
  const ScreenMapping& map_;
  ImFont* font_;
  TextureCache* textures_;
};

void Painter::image(const platform::Image& img, std::string_view sprite, const ScreenRect& r) {
  const ImU32 color = toImColor(img.color);
  if (img.color.a <= 0) return;
  // The fill amount counts only for the Filled kind; other images are whole.
  const float fill = img.kind == platform::Image::Kind::Filled ? img.fillAmount() : 1.0f;
  if (fill <= 0) return;
  using Method = platform::Image::FillMethod;
  // A full image counts as straight whatever its method, so a radial timer at 1 shows its whole
  // picture.
  const bool straight = fill >= 1 || img.fillMethod == Method::Horizontal || img.fillMethod == Method::Vertical;
  // A sprite cut radially shows as the swept part in its colour, as a plain image does.
  if (!sprite.empty() && straight && this->sprite(sprite, img, fill, r, color)) return;
  if (fill >= 1) return rect(r, color);
  // The mask keeps the origin within 0 to 3, the range of the four-element tables below; 5 becomes
  // 1.
  const int origin = img.fillOrigin & 3;
  const bool cw = img.fillClockwise;
  const Vec2 lo = r.min, hi = r.max(), mid = r.center();
  switch (img.fillMethod) {
    case Method::Horizontal: {
      // Origin 1 fills from the right: a rect 200 wide at fill 0.25 keeps the 50 units that end at
      // hi.x. Other origins fill from the left.
      const float w = r.size.x * fill;
      return rect(origin == 1 ? ScreenRect{{hi.x - w, lo.y}, {w, r.size.y}} : ScreenRect{lo, {w, r.size.y}}, color);
    }
    case Method::Vertical: {
      // Origin 1 hangs the fill from the top, since hi.y is the upper edge.
      const float h = r.size.y * fill;
      return rect(origin == 1 ? ScreenRect{{lo.x, hi.y - h}, {r.size.x, h}} : ScreenRect{lo, {r.size.x, h}}, color);
    }
    case Method::Radial90: {
      // Corners from the bottom left round to the bottom right; the fill turns about the corner.
      const Vec2 corners[] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
      // The diagonal direction from each corner into the rect, in the same order as the corners.
      const float inward[] = {45, -45, -135, 135};
      // The sweep starts 45 degrees to one side of the diagonal, along an edge of the rect. From
      // the bottom left, clockwise, at fill 0.5: start 45 + 45 = 90, sweep -45, so the ray goes
      // from straight up to the diagonal.
      return radialFill(r, corners[origin], inward[origin] + (cw ? 45 : -45), (cw ? -90 : 90) * fill, color);
    }
    case Method::Radial180: {
      // Edge midpoints in the order bottom, left, top, right, each paired below with the direction
      // pointing into the rect.
      const Vec2 edges[] = {{mid.x, lo.y}, {lo.x, mid.y}, {mid.x, hi.y}, {hi.x, mid.y}};
      const float inward[] = {90, 0, -90, 180};
      // From the bottom edge, clockwise, at fill 0.5: start 90 + 90 = 180, sweep -90, which covers
      // the left half.
      return radialFill(r, edges[origin], inward[origin] + (cw ? 90 : -90), (cw ? -180 : 180) * fill, color);
    }
    case Method::Radial360: {
      // Start directions for origins 0 to 3: down, right, up, left. Origin 2, clockwise, at fill
      // 0.25 sweeps from 90 to 0, the upper right quarter.
      const float start[] = {-90, 0, 90, 180};
      return radialFill(r, mid, start[origin], (cw ? -360 : 360) * fill, color);
    }
  }
}

// The part of the rect a straight fill leaves, and the same part of the picture (u, v from its top left).
ScreenRect straightCut(const platform::Image& img, float fill, const ScreenRect& r, ImVec2& uv0, ImVec2& uv1) {
  uv0 = {0, 0}, uv1 = {1, 1};
  // Below this, a method other than Horizontal is treated as Vertical, so a partial radial fill
  // must not get here; image() keeps it out.
  if (fill >= 1) return r;
  const bool fromFar = (img.fillOrigin & 3) == 1;
  if (img.fillMethod == platform::Image::FillMethod::Horizontal) {
    // At fill 0.25 from the right, u runs from 0.75 to 1 and the rect keeps its right quarter, so
    // the picture is cut rather than squeezed.
    const float w = r.size.x * fill;
    if (fromFar) uv0.x = 1 - fill;
    else uv1.x = fill;
    return fromFar ? ScreenRect{{r.max().x - w, r.min.y}, {w, r.size.y}} : ScreenRect{r.min, {w, r.size.y}};
  }
  const float h = r.size.y * fill;
  // v grows downwards while the rect's y grows upwards: a fill from the top keeps v from 0 to
  // fill, one from the bottom keeps v from 1 - fill to 1.
  if (fromFar) uv1.y = fill;  // from the top
  else uv0.y = 1 - fill;
  return fromFar ? ScreenRect{{r.min.x, r.max().y - h}, {r.size.x, h}} : ScreenRect{r.min, {r.size.x, h}};
}

// Tries the picture first and the built-in icon second. A false result sends image() on to a plain
// coloured shape.
bool Painter::sprite(std::string_view name, const platform::Image& img, float fill, const ScreenRect& r, ImU32 color) {
  ImVec2 uv0, uv1;
  const ScreenRect shown = straightCut(img, fill, r, uv0, uv1);
  if (textures_) {
    // A texture id of 0 means there is no picture, and the icon is tried instead.
    if (const TextureCache::Texture& t = textures_->get(name); t.id) {
      list_.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(t.id)), topLeft(shown), bottomRight(shown), uv0,
                     uv1, color);
      return true;
    }
  }
  // The icon is laid out on the whole rect and only clipped to the shown part, so it keeps its
  // size and place as the fill changes.
  list_.PushClipRect(topLeft(shown), bottomRight(shown), true);
  const FlatFill flat(list_);
  const bool drawn = drawIcon(list_, name, topLeft(r), bottomRight(r), color);
  list_.PopClipRect();
  return drawn;
}

// The part of the rect swept by a ray turning about `center`: a fan of triangles out to the rect's edge,
// with the rect's corners among the fan's angles so the edges stay straight.
void Painter::radialFill(const ScreenRect& r, Vec2 center, float startDegrees, float sweepDegrees, ImU32 color) {
  constexpr float kStep = 4;  // degrees
  // Room for the worst case: a full turn gives 90 steps, then the end angle and up to four
  // corners, 95 in all. The loop's limit of 94 entries leaves space for those five whatever the
  // span.
  std::array<float, 100> angles{};  // offsets from the start, in the sweep's direction
  size_t n = 0;
  const float span = std::fabs(sweepDegrees), dir = sweepDegrees < 0 ? -1.0f : 1.0f;
  for (float a = 0; a < span && n < angles.size() - 6; a += kStep) angles[n++] = a;
  // The exact end of the sweep, which the steps usually miss: a span of 90 steps to 88 and then
  // ends at 90.
  angles[n++] = span;
  for (const Vec2 corner : {r.min, r.max(), Vec2{r.min.x, r.max().y}, Vec2{r.max().x, r.min.y}}) {
    const Vec2 d = corner - center;
    // A corner that is itself the centre, as in a Radial90 fill, has no direction.
    if (glm::length(d) < 1e-4f) continue;
    float a = (std::atan2(d.y, d.x) * platform::math::kRad2Deg - startDegrees) * dir;
    // Wraps the offset into 0 to 360; fmod keeps the sign, hence the added turn. With start 90
    // clockwise in a square, the top right corner at 45 gives offset 45, and the top left at 135
    // gives -45, which becomes 315.
    a = std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f);
    if (a < span) angles[n++] = a;
  }
  // The corners were appended after the steps, and the fan needs its angles in sweep order.
  std::sort(angles.begin(), angles.begin() + static_cast<std::ptrdiff_t>(n));

  auto edgePoint = [&](float offset) {
    const float rad = (startDegrees + dir * offset) * platform::math::kDeg2Rad;
    const Vec2 d{std::cos(rad), std::sin(rad)};
    // The ray leaves the rect at the nearest edge it heads for, hence the smallest t. A unit
    // direction has at least one component beyond the 1e-6 limit, so t is always replaced; the
    // limit keeps near-parallel edges out of the division.
    float t = FLT_MAX;
    if (d.x > 1e-6f) t = std::min(t, (r.max().x - center.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.min.x - center.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.max().y - center.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.min.y - center.y) / d.y);
    // With the centre on the rect's border, rounding can make t slightly negative; the point then
    // stays at the centre.
    return center + d * std::max(t, 0.0f);
  };
  const FlatFill flat(list_);
  // Without anti-aliased fills the triangles meet without seams.
  const ImDrawListFlags flags = list_.Flags;
  list_.Flags &= ~ImDrawListFlags_AntiAliasedFill;
  const ImVec2 c = at(center);
  ImVec2 previous = at(edgePoint(angles[0]));
  for (size_t i = 1; i < n; ++i) {
    const ImVec2 next = at(edgePoint(angles[i]));
    list_.AddTriangleFilled(c, previous, next, color);
    previous = next;
  }
  // Restored before `flat` goes out of scope, which then puts back the flags from before both
  // changes.
  list_.Flags = flags;
}

void Painter::text(std::string_view text, const ScreenRect& r, float size, ImU32 color,
                   platform::Text::Alignment align) {
  ImFont* font = font_ ? font_ : ImGui::GetFont();
  const float px = size * map_.scale;
  // Text under one window pixel high is skipped.
  if (text.empty() || px < 1) return;
  // The wrap width is at least one font size, so a very narrow rect still gets a usable width.
  const float wrap = std::max(r.size.x * map_.scale, px);
  const char* const end = text.data() + text.size();

  // Lines: the text's own, each wrapped to the rect. Counted first to centre the block vertically.
  auto forEachLine = [&](auto&& line) {
    const char* s = text.data();
    while (s < end) {
      const char* paragraphEnd = std::find(s, end, '\n');
      // The body runs at least once, so an empty paragraph still takes a line: "a\n\nb" counts as
      // three.
      do {
        const char* cut = font->CalcWordWrapPositionA(px / font->FontSize, s, paragraphEnd, wrap);
        if (cut == s) cut = s + 1;  // a glyph wider than the rect still takes a line
        line(s, cut);
        s = cut;
        while (s < paragraphEnd && *s == ' ') ++s;
      } while (s < paragraphEnd);
      // Steps over the newline. After the last paragraph this passes the end and stops the loop,
      // so a trailing newline adds no line.
      s = paragraphEnd + 1;
    }
  };
  int lines = 0;
  forEachLine([&](const char*, const char*) { ++lines; });
  const ImVec2 top = topLeft(r);
  // Two lines of 20 pixels in a rect 100 high start 30 below its top. A block taller than the rect
  // gives a negative offset and overflows equally above and below.
  float y = top.y + (r.size.y * map_.scale - static_cast<float>(lines) * px) * 0.5f;
  forEachLine([&](const char* s, const char* e) {
    // Measured without wrapping, since the line is already cut, and by pointer range, since the
    // view need not end in a zero.
    const float w = font->CalcTextSizeA(px, FLT_MAX, 0, s, e).x;
    float x = top.x;
    if (align == platform::Text::Alignment::Center) x += (r.size.x * map_.scale - w) * 0.5f;
    else if (align == platform::Text::Alignment::Right) x += r.size.x * map_.scale - w;
    list_.AddText(font, px, {x, y}, color, s, e);
    y += px;
  });
}

constexpr Color kTrack{0.1f, 0.1f, 0.12f, 0.6f};
constexpr Color kFill{0.98f, 0.76f, 0.18f, 1};
constexpr Color kHandle{0.95f, 0.95f, 0.95f, 1};

// Draws both widgets: a negative handleShare means a slider, otherwise it is the share of the
// track that a scrollbar's handle covers. The value is used as a fraction from 0 to 1, from the
// left or the bottom.
void drawBar(Painter& p, const ScreenRect& r, float value, float handleShare, bool interactable) {
  // The longer side is the axis of travel; a square counts as horizontal.
  const bool horizontal = r.size.x >= r.size.y;
  const float alpha = interactable ? 1.0f : 0.5f;
  p.rect(r, toImColor(kTrack, alpha), std::min(r.size.x, r.size.y) * 0.5f);
  if (handleShare < 0) {  // a slider: filled up to the value, with a knob
    const ScreenRect filled = horizontal ? ScreenRect{r.min, {r.size.x * value, r.size.y}}
                                         : ScreenRect{r.min, {r.size.x, r.size.y * value}};
    p.rect(filled, toImColor(kFill, alpha), std::min(r.size.x, r.size.y) * 0.5f);
    const Vec2 knob = horizontal ? Vec2{r.min.x + r.size.x * value, r.center().y}
                                 : Vec2{r.center().x, r.min.y + r.size.y * value};
    // The knob is wider than the track: a thickness of 20 gives a radius of 15, so 30 across.
    p.circle(knob, std::min(r.size.x, r.size.y) * 0.75f, toImColor(kHandle, alpha));
    return;
  }
  const float along = horizontal ? r.size.x : r.size.y;
  // The handle is never shorter than the track is thick, so a tiny share still leaves something to
  // see.
  const float handle = std::max(along * handleShare, std::min(r.size.x, r.size.y));
  // Only the length the handle leaves free is travelled. On a track of 400 with share 0.25 the
  // handle is 100: value 0.5 puts it at 150, and value 1 at 300, flush with the end.
  const float from = (along - handle) * value;
  const ScreenRect h = horizontal ? ScreenRect{{r.min.x + from, r.min.y}, {handle, r.size.y}}
                                  : ScreenRect{{r.min.x, r.min.y + from}, {r.size.x, handle}};
  p.rect(h, toImColor(kHandle, alpha), std::min(r.size.x, r.size.y) * 0.5f);
}

// Clips carry no tracks, so the look of a widget asking for attention is the client's: a soft white glow
// that swells and fades once per loop of its clip.
float attentionGlow(const SceneObject& obj) {
  const std::optional<float> phase = attentionPhase(obj);
  if (!phase) return 0;
  constexpr float kPeak = 0.35f;
  // Zero at both ends of the loop, so it repeats without a jump: phase 0.25 gives 0.175 and phase
  // 0.5 the peak of 0.35.
  return kPeak * 0.5f * (1 - std::cos(6.2831853f * *phase));
}

struct DrawVisit {
  Painter& p;
  // Compared by address with each button; null leaves none drawn pressed.
  const Component* pressed;
  platform::Vec2 screen;

  void operator()(SceneObject& obj, const ScreenRect& rect, const ScreenRect& clip) {
    p.pushClip(clip);
    // Looked up before the loop because a button or animator may come before the Image in
    // component order.
    const bool hasImage = enabledComponent<platform::Image>(obj) != nullptr;
    const platform::SpriteAnimator* animator = enabledComponent<platform::SpriteAnimator>(obj);
    for (const auto& c : obj.components()) {
      if (!c->enabled()) continue;
      const Component* comp = c.get();
      if (const auto* img = dynamic_cast<const platform::Image*>(comp)) {
        // The animator replaces only the sprite name; colour and fill still come from the Image.
        p.image(*img, animator ? std::string_view(animator->currentSprite()) : std::string_view(img->sprite), rect);
      } else if (const auto* a = dynamic_cast<const platform::SpriteAnimator*>(comp); a && !hasImage) {
        static const platform::Image kPlain;  // an animator alone shows its frames as they are
        p.image(kPlain, a->currentSprite(), rect);
      } else if (const auto* button = dynamic_cast<const platform::Button*>(comp)) {
        if (!hasImage) p.rect(rect, toImColor({0.93f, 0.93f, 0.95f, 1}), 12);
        // Dimming wins over the pressed shade, so a button that stops being clickable while held
        // looks disabled.
        if (!button->isClickable()) p.rect(rect, toImColor({0.2f, 0.2f, 0.2f, 0.45f}));
        else if (comp == pressed) p.rect(rect, toImColor({0, 0, 0, 0.25f}));
      } else if (const auto* touch = dynamic_cast<const platform::TouchButton*>(comp)) {
        const float lit = touch->isHolding() ? 0.45f : 0.0f;
        // Holding lifts the plain pad from 0.1 to 0.55 in brightness. Over an image it shows as a
        // white veil instead, and the attention glow appears only there, while the pad isn't held.
        if (!hasImage) p.rect(rect, toImColor({0.1f + lit, 0.1f + lit, 0.12f + lit, 0.45f}), 16);
        else if (lit > 0) p.rect(rect, toImColor({1, 1, 1, 0.25f}));
        else if (const float glow = attentionGlow(obj); glow > 0) p.rect(rect, toImColor({1, 1, 1, glow}));
        // Two fifths of the pad's height, up to 48: a height of 100 gives 40, and from 120 upwards
        // it stays at 48.
        const float size = std::min(rect.size.y * 0.4f, 48.0f);
        p.text(touch->label, rect, size, toImColor({1, 1, 1, 1}), platform::Text::Alignment::Center);
      } else if (const auto* slider = dynamic_cast<const platform::Slider*>(comp)) {
        drawBar(p, rect, slider->value(), -1, slider->interactable);
      } else if (const auto* bar = dynamic_cast<const platform::Scrollbar*>(comp)) {
        drawBar(p, rect, bar->value(), bar->size(), bar->interactable);
      } else if (const auto* text = dynamic_cast<const platform::Text*>(comp)) {
        p.text(text->text, rect, static_cast<float>(text->fontSize), toImColor(text->color), text->alignment);
      } else if (const auto* fade = dynamic_cast<const platform::ScreenTransition*>(comp)) {
        if (!fade->isPlaying()) continue;
        const float k = fade->progress();
        // As progress goes from 0 to 1, direction In goes from clear to black and the other from
        // black to clear.
        const float alpha = fade->lastDirection() == platform::ScreenTransition::Direction::In ? k : 1 - k;
        // The object's own clip would confine the fade, so it is lifted for this one rect. It is
        // pushed back afterwards because later components need it and the final popClip expects
        // it.
        p.popClip();
        p.rect({{0, 0}, screen}, toImColor({0, 0, 0, alpha}));
        p.pushClip(clip);
      }
    }
    p.popClip();
  }
};



}  // namespace

void UiRenderer::draw(platform::Engine& engine, ImDrawList& list, const ScreenMapping& mapping,
                      const Component* pressed) const {
  Painter painter(list, mapping, font_, textures_);
  // The screen size is in reference units, since the fade's rect passes through the same mapping
  // as the widgets.
  DrawVisit visit{painter, pressed, engine.module<platform::AppModule>().screenSize()};
  walkShownUi(engine, visit);
}

// Top right corner, as y points up: a 1920 by 1080 screen gives a square of 110 with its lower
// left at (1780, 940). drawOverlay places the button through this function, so a click test that
// uses it matches what is drawn.
platform::ScreenRect UiRenderer::overlayCloseButton(Vec2 screen) {
  constexpr float kSize = 110, kMargin = 30;
  return {{screen.x - kSize - kMargin, screen.y - kSize - kMargin}, {kSize, kSize}};
}

void UiRenderer::drawBanner(ImDrawList& list, const ScreenMapping& mapping, const ScreenRect& rect,
                            std::string_view caption) const {
  Painter p(list, mapping, font_, nullptr);
  // Frame thickness, 3% of the height but at least 2 units, so a thin banner keeps its border.
  const float edge = std::max(2.0f, rect.size.y * 0.03f);
  p.rect(rect, toImColor({0.16f, 0.17f, 0.2f, 1}));
  // The paper is laid over the full rect and leaves the darker colour showing as a frame.
  p.rect({rect.min + Vec2{edge, edge}, rect.size - Vec2{2 * edge, 2 * edge}}, toImColor({0.97f, 0.97f, 0.94f, 1}));
  // The badge every ad carries, in its top left corner.
  const float badge = std::min(rect.size.y * 0.3f, 48.0f);
  // The tag hangs from the inside of the frame. A banner 100 high has edge 3 and badge 30, so the
  // tag is 48 by 30.
  const ScreenRect tag{{rect.min.x + edge, rect.max().y - edge - badge}, {badge * 1.6f, badge}};
  p.rect(tag, toImColor({0.98f, 0.76f, 0.18f, 1}));
  p.text("Ad", tag, badge * 0.7f, toImColor({0.1f, 0.1f, 0.12f, 1}), platform::Text::Alignment::Center);
  // The caption wraps inside the paper with a margin, so no line runs onto the frame.
  const float margin = edge + rect.size.x * 0.05f;
  const ScreenRect paper{rect.min + Vec2{margin, edge}, rect.size - Vec2{2 * margin, 2 * edge}};
  p.text(caption, paper, std::min(rect.size.y * 0.4f, 56.0f), toImColor({0.2f, 0.2f, 0.25f, 1}),
         platform::Text::Alignment::Center);
}

void UiRenderer::drawOverlay(ImDrawList& list, const ScreenMapping& mapping, std::string_view caption,
                             bool closable) const {
  Painter p(list, mapping, font_, nullptr);
  const Vec2 screen = mapping.reference;
  p.rect({{0, 0}, screen}, toImColor({0.05f, 0.05f, 0.08f, 1}));
  // Centred: a tenth of the width is left on each side and three tenths of the height above and
  // below.
  const ScreenRect middle{{screen.x * 0.1f, screen.y * 0.3f}, {screen.x * 0.8f, screen.y * 0.4f}};
  p.text(caption, middle, 72, toImColor({1, 1, 1, 1}), platform::Text::Alignment::Center);
  if (!closable) return;
  const ScreenRect close = overlayCloseButton(screen);
  // Rounding by half the side turns the square into a disc.
  p.rect(close, toImColor({0.9f, 0.9f, 0.92f, 1}), close.size.x * 0.5f);
  p.text("X", close, close.size.y * 0.6f, toImColor({0.1f, 0.1f, 0.12f, 1}), platform::Text::Alignment::Center);
}

// This and the two lookups below use neither the font nor the textures, so they can be called
// before either is set.
UiHit UiRenderer::hitTest(platform::Engine& engine, Vec2 point) const { return hitTestUi(engine, point); }

platform::Button* UiRenderer::shownButton(platform::Engine& engine, std::span<const std::string_view> operations,
                                          std::string_view nameWord) const {
  return shownButtonCalling(engine, operations, nameWord);
}

platform::ScrollView* UiRenderer::scrollViewAt(platform::Engine& engine, Vec2 point) const {
  return scrollViewAtPoint(engine, point);
}

}  // namespace app
