// What a person sees of the UI and where a press lands: the walk over the widgets as they are shown
// (active objects with a RectTransform, scrolled, clipped), and the hit test on top of it. Shared by
// the desktop client, which draws and clicks with it, and the autoplay player, which looks and taps.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace app {

// What a press at a point lands on.
struct UiHit {
  // The Button, TouchButton, Slider or Scrollbar that takes the press; empty when none does.
  platform::Ref<platform::Component> widget;
  platform::ScreenRect rect;  // the widget's rect as shown (scrolled), reference units
  // Something drawn is under the point, so the press is the UI's even when nothing takes it: no swipe.
  bool covered = false;
};

// How far a widget is through the attention it asks for (0 to 1 of its animator's clip), while it asks:
// step buttons play an attention clip while they want pressing. The client draws it as a glow and the
// autoplay player looks for it, so both see the same thing.
std::optional<float> attentionPhase(const platform::SceneObject& obj);

// The topmost widget at a reference point.
UiHit hitTestUi(platform::Engine& engine, platform::Vec2 point);
// A caption's words without the key mark at its end ("PLAY\n(P)" reads "PLAY"), and the key it names ("P",
// empty when it names none). A mark is the last line, or the last word, in brackets.
std::string_view captionWords(std::string_view caption);
std::string_view captionKey(std::string_view caption);
// The shown button a key presses: its caption ends in the key's name in brackets ("PLAY\n(P)"), letter
// case aside, and a press at its middle reaches it (nothing drawn covers it). One scrolled out of its
// list's view is scrolled into it first. Null when none does.
platform::Button* buttonForKey(platform::Engine& engine, std::string_view keyName);
// The topmost shown, clickable button whose on-click list calls one of these operations or whose
// object's name holds the word (lower case), or null.
platform::Button* shownButtonCalling(platform::Engine& engine, std::span<const std::string_view> operations,
                                     std::string_view nameWord);
// The innermost scroll view shown at a reference point, or null.
platform::ScrollView* scrollViewAtPoint(platform::Engine& engine, platform::Vec2 point);

namespace ui_walk {

inline platform::ScreenRect intersect(const platform::ScreenRect& a, const platform::ScreenRect& b) {
  const platform::Vec2 lo = glm::max(a.min, b.min);
  const platform::Vec2 hi = glm::max(glm::min(a.max(), b.max()), lo);
  return {lo, hi - lo};
}

struct WalkState {
  platform::Vec2 offset{0, 0};  // how far scrolling moves what is drawn here
  platform::ScreenRect clip;
  const platform::SceneObject* scrollContent = nullptr;  // the content of the nearest scroll view above, not reached yet
  platform::Vec2 scrollOffset{0, 0};
};

// Scrolling shows the content moved by its position: at (0, 1), the top left, as it is written.
inline platform::Vec2 scrollOffsetOf(const platform::ScrollView& view, const platform::ScreenRect& viewRect,
                                     const platform::SceneObject& content) {
  const auto* rt = content.getComponent<platform::RectTransform>();
  if (!rt) return {0, 0};
  const platform::Vec2 overflow = glm::max(rt->screenRect().size - viewRect.size, platform::Vec2{0, 0});
  const platform::Vec2 p = view.normalizedPosition();
  return {view.horizontal ? -p.x * overflow.x : 0, view.vertical ? (1 - p.y) * overflow.y : 0};
}

template <class Visit>
void walk(platform::SceneObject& obj, WalkState s, Visit& visit) {
  if (!obj.activeInHierarchy()) return;
  if (&obj == s.scrollContent) {
    s.offset += s.scrollOffset;
    s.scrollContent = nullptr;
  }
  if (const auto* rt = obj.getComponent<platform::RectTransform>()) {
    platform::ScreenRect rect = rt->screenRect();
    rect.min += s.offset;
    visit(obj, rect, s.clip);
    if (const auto* view = obj.getComponent<platform::ScrollView>(); view && view->isActiveAndEnabled()) {
      s.clip = intersect(s.clip, rect);
      if (const platform::SceneObject* content = view->content.get()) {
        s.scrollContent = content;
        s.scrollOffset = scrollOffsetOf(*view, rect, *content);
      }
    }
  }
  for (const platform::Transform* child : obj.transform().children()) walk(child->object(), s, visit);
}

}  // namespace ui_walk

// Visits every widget object shown, in drawing order (parents under their children), as
// visit(SceneObject&, const ScreenRect& rect, const ScreenRect& clip).
template <class Visit>
void walkShownUi(platform::Engine& engine, Visit& visit) {
  ui_walk::WalkState start;
  start.clip = {{0, 0}, engine.module<platform::AppModule>().screenSize()};
  for (platform::SceneObject* root : engine.roots()) ui_walk::walk(*root, start, visit);
}

}  // namespace app
