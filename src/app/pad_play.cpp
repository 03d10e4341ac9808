#include "app/pad_play.h"

#include <algorithm>
#include <cmath>

#include "app/ui_hits.h"
#include "parkingjam/player_control.h"
#include "platform/input/touch_button.h"
#include "platform/physics/collider.h"
#include "platform/ui/camera.h"

namespace app {

using platform::Button;
using platform::SceneObject;
using platform::ScreenRect;
using platform::Vec2;

namespace {

struct StepKeys {
  PadButton button;
  std::string_view keys[4];
  size_t count;
};

// The step bars' keys in bar order (M N B V C X) go to A B X Y and the shoulders; the single-step bars'
// keys (U, F, P) to A, the button a player tries first.
constexpr StepKeys kPadStepKeys[] = {
    {PadButton::A, {"M", "U", "F", "P"}, 4}, {PadButton::B, {"N"}, 1},
    {PadButton::X, {"B"}, 1},                {PadButton::Y, {"V"}, 1},
    {PadButton::LeftShoulder, {"C"}, 1},     {PadButton::RightShoulder, {"X"}, 1},
};

struct Glyph {
  std::string_view key, glyph;
};
constexpr Glyph kGlyphs[] = {
    {"Up", "RT"}, {"Brake", "LT"}, {"Down", "\xE2\x96\xBC"}, {"Left", "\xE2\x97\x80"}, {"Right", "\xE2\x96\xB6"},
    {"M", "A"},   {"U", "A"},      {"F", "A"},               {"P", "A"},               {"N", "B"},
    {"B", "X"},   {"V", "Y"},      {"C", "LB"},              {"X", "RB"},
};

// Captions of the buttons that go back a step, after their key mark is taken off.
constexpr std::string_view kBackWords[] = {"BACK", "CLOSE", "NO", "RESUME"};

bool sameWord(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

// The words of a button's caption: its first shown text child's (as buttonForKey reads captions).
std::string_view captionOf(const Button& button) {
  for (const platform::Transform* child : button.object().transform().children()) {
    const auto* t = child->object().getComponent<platform::Text>();
    if (t && child->object().activeInHierarchy()) return captionWords(t->text);
  }
  return {};
}

ScreenRect rectOf(const SceneObject& obj) {
  const auto* rt = obj.getComponent<platform::RectTransform>();
  return rt ? rt->screenRect() : ScreenRect{};
}

// The shown touch buttons and clickable buttons, with their rects as shown.
struct WidgetVisit {
  std::vector<std::pair<platform::TouchButton*, ScreenRect>> touches;
  std::vector<std::pair<Button*, ScreenRect>> buttons;
  void operator()(SceneObject& obj, const ScreenRect& rect, const ScreenRect& clip) {
    if (auto* t = obj.getComponent<platform::TouchButton>(); t && t->isActiveAndEnabled())
      touches.emplace_back(t, ui_walk::intersect(rect, clip));
    if (auto* b = obj.getComponent<Button>(); b && b->isClickable() && rect.size.x > 0 && rect.size.y > 0)
      buttons.emplace_back(b, rect);
  }
};

bool inScrollList(const SceneObject& obj) {
  for (const SceneObject* o = obj.parentObject(); o; o = o->parentObject())
    if (const auto* view = o->getComponent<platform::ScrollView>(); view && view->isActiveAndEnabled() && view->content)
      return true;
  return false;
}

}  // namespace

std::span<const std::string_view> padStepKeys(PadButton button) {
  for (const StepKeys& s : kPadStepKeys)
    if (s.button == button) return {s.keys, s.count};
  return {};
}

std::string_view padGlyphForKey(std::string_view key) {
  for (const Glyph& g : kGlyphs)
    if (g.key == key) return g.glyph;
  return {};
}

std::vector<Button*> buttonsInReach(platform::Engine& engine) {
  WidgetVisit visit;
  walkShownUi(engine, visit);
  std::vector<Button*> out;
  for (const auto& [button, rect] : visit.buttons) {
    // A button in a list may be scrolled out of sight; pressing it scrolls it in, as its key does.
    if (hitTestUi(engine, rect.center()).widget.get() == button || inScrollList(button->object())) out.push_back(button);
  }
  return out;
}

Button* firstHighlight(platform::Engine& engine) {
  Button* best = nullptr;
  float area = 0;
  for (Button* b : buttonsInReach(engine)) {
    const ScreenRect r = rectOf(b->object());
    if (r.size.x * r.size.y > area) area = r.size.x * r.size.y, best = b;
  }
  return best;
}

Button* nextHighlight(platform::Engine& engine, Button& from, PadButton direction) {
  const Vec2 origin = rectOf(from.object()).center();
  Vec2 way{0, 0};
  if (direction == PadButton::Up) way = {0, 1};
  else if (direction == PadButton::Down) way = {0, -1};
  else if (direction == PadButton::Left) way = {-1, 0};
  else if (direction == PadButton::Right) way = {1, 0};
  else return &from;
  Button* best = &from;
  float bestScore = 1e30f;
  for (Button* b : buttonsInReach(engine)) {
    if (b == &from) continue;
    const Vec2 d = rectOf(b->object()).center() - origin;
    const float along = d.x * way.x + d.y * way.y;
    if (along <= 1) continue;
    const float across = std::fabs(d.x * way.y - d.y * way.x);
    // Sideways distance counts more than distance along the way: the next one in line wins over a nearer
    // one off to the side.
    const float score = along + 2 * across;
    if (score < bestScore) bestScore = score, best = b;
  }
  return best;
}

std::optional<Vec2> shownMiddle(platform::Engine& engine, const Button& button) {
  struct Visit {
    const SceneObject* target;
    std::optional<Vec2> at;
    void operator()(SceneObject& obj, const ScreenRect& rect, const ScreenRect& clip) {
      if (&obj != target) return;
      const ScreenRect seen = ui_walk::intersect(rect, clip);
      if (seen.size.x > 0 && seen.size.y > 0) at = seen.center();
    }
  } visit{&button.object(), std::nullopt};
  walkShownUi(engine, visit);
  return visit.at;
}

Button* backButton(platform::Engine& engine) {
  for (Button* b : buttonsInReach(engine))
    for (std::string_view word : kBackWords)
      if (sameWord(captionOf(*b), word)) return b;
  return nullptr;
}

std::vector<PadVehicle> vehiclesInReach(platform::Engine& engine) {
  std::vector<PadVehicle> out;
  const platform::Camera* camera = platform::Camera::main();
  if (!camera) return out;
  const Vec2 screen = engine.module<platform::AppModule>().screenSize();
  for (parkingjam::PlayerControl* p : engine.findObjectsOfType<parkingjam::PlayerControl>()) {
    if (!p->isActiveAndEnabled() || p->object().isDestroying()) continue;
    const SceneObject& o = p->object();
    const auto* box = o.getComponent<platform::BoxCollider>();
    const platform::Vec3 centre = box ? o.transform().transformPoint(box->center()) : o.transform().position();
    const platform::Vec3 s = camera->worldToScreenPoint(centre);
    const Vec2 at{s.x, s.y};
    if (s.z <= 0 || at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y) continue;
    if (hitTestUi(engine, at).covered) continue;
    out.push_back({platform::Ref<SceneObject>(const_cast<SceneObject*>(&o)), at});
  }
  // Reading order on screen, so the d-pad walks the lot row by row.
  std::sort(out.begin(), out.end(), [](const PadVehicle& a, const PadVehicle& b) {
    constexpr float kRow = 40;
    if (std::fabs(a.at.y - b.at.y) > kRow) return a.at.y > b.at.y;
    return a.at.x < b.at.x;
  });
  return out;
}

std::string shownCaption(std::string_view text, const SceneObject& textObject, const PadLook& pad) {
  if (!pad.glyphs) return std::string(text);
  const SceneObject* owners[] = {&textObject, textObject.parentObject()};
  for (const SceneObject* o : owners) {
    if (!o) continue;
    if (const auto* touch = o->getComponent<platform::TouchButton>()) {
      const std::string_view glyph = padGlyphForKey(touch->key);
      // A bare key letter on a step button (the crane's) is its mark.
      if (o != &textObject && text == touch->key) return std::string(glyph.empty() ? text : glyph);
      return withKeyMark(text, glyph);
    }
    if (const auto* button = o->getComponent<platform::Button>()) {
      if (button == pad.highlighted) return withKeyMark(text, kPadPressGlyph);
      if (button == pad.pauseButton) return withKeyMark(text, kPadPauseGlyph);
      return withKeyMark(text, "");
    }
  }
  return std::string(text);
}

PadScreen padScreenOf(platform::Engine& engine) {
  WidgetVisit visit;
  walkShownUi(engine, visit);
  for (const auto& [touch, rect] : visit.touches)
    if (rect.size.x > 0 && rect.size.y > 0 && hitTestUi(engine, rect.center()).widget.get() == touch)
      return PadScreen::Controls;
  if (!vehiclesInReach(engine).empty()) return PadScreen::Lot;
  return PadScreen::Menu;
}

}  // namespace app
