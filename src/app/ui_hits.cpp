#include "app/ui_hits.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

// Header only: the client's name matching, which the hit test shares.
#include "app/client/name_match.h"
#include "platform/input/touch_button.h"
#include "platform/ui/animator.h"

namespace app {

using platform::Component;
using platform::SceneObject;
using platform::ScreenRect;
using platform::Vec2;

namespace {

// The widget on the object that answers presses, if any; `taker` is null when it answers but can't be
// pressed now (a locked button), which still keeps the press from its parents.
struct PressWidget {
  bool found = false;
  Component* taker = nullptr;
};

PressWidget pressWidget(const SceneObject& obj) {
  for (const auto& c : obj.components()) {
    if (!c->enabled()) continue;
    Component* comp = c.get();
    if (auto* b = dynamic_cast<platform::Button*>(comp)) return {true, b->isClickable() ? b : nullptr};
    if (dynamic_cast<platform::TouchButton*>(comp)) return {true, comp};
    if (auto* s = dynamic_cast<platform::Slider*>(comp)) return {true, s->interactable ? s : nullptr};
    if (auto* s = dynamic_cast<platform::Scrollbar*>(comp)) return {true, s->interactable ? s : nullptr};
  }
  return {};
}

bool coversPoint(const SceneObject& obj) {
  for (const auto& c : obj.components()) {
    if (!c->enabled()) continue;
    // A filled image with nothing filled (an idle wipe over the whole screen) shows nothing and takes nothing.
    if (const auto* img = dynamic_cast<const platform::Image*>(c.get());
        img && img->color.a > 0 && !(img->kind == platform::Image::Kind::Filled && img->fillAmount() <= 0))
      return true;
    if (dynamic_cast<const platform::Button*>(c.get()) || dynamic_cast<const platform::TouchButton*>(c.get()) ||
        dynamic_cast<const platform::Slider*>(c.get()) || dynamic_cast<const platform::Scrollbar*>(c.get()))
      return true;
  }
  return false;
}

struct HitVisit {
  Vec2 point;
  UiHit hit;

  void operator()(SceneObject& obj, const ScreenRect& rect, const ScreenRect& clip) {
    if (!rect.contains(point) || !clip.contains(point) || !coversPoint(obj)) return;
    // The topmost thing drawn decides; a picture on a button passes the press to the button, as the
    // button's own children do.
    hit = UiHit{};
    hit.covered = true;
    for (const SceneObject* o = &obj; o; o = o->parentObject()) {
      const auto* rt = o->getComponent<platform::RectTransform>();
      if (!rt) return;
      if (const PressWidget w = pressWidget(*o); w.found) {
        if (!w.taker) return;
        hit.widget = platform::Ref<Component>(w.taker);
        hit.rect = o == &obj ? rect : rt->screenRect();
        return;
      }
    }
  }
};

struct ScrollViewVisit {
  Vec2 point;
  platform::ScrollView* found = nullptr;

  void operator()(SceneObject& obj, const ScreenRect& rect, const ScreenRect& clip) {
    auto* view = obj.getComponent<platform::ScrollView>();
    if (view && view->isActiveAndEnabled() && rect.contains(point) && clip.contains(point)) found = view;
  }
};

// The shown list a widget sits in, if any.
platform::ScrollView* listOf(SceneObject& obj) {
  for (SceneObject* o = obj.parentObject(); o; o = o->parentObject())
    if (auto* view = o->getComponent<platform::ScrollView>(); view && view->isActiveAndEnabled() && view->content)
      return view;
  return nullptr;
}

// Moves the list so that the widget's middle is in the middle of its view (as far as the list goes), as a
// person scrolls to what they are after; returns where the widget's middle is shown then.
std::optional<Vec2> scrollIntoView(platform::ScrollView& view, const SceneObject& obj) {
  const auto* widget = obj.getComponent<platform::RectTransform>();
  const auto* viewRt = view.object().getComponent<platform::RectTransform>();
  const auto* contentRt = view.content->getComponent<platform::RectTransform>();
  if (!widget || !viewRt || !contentRt) return std::nullopt;
  const ScreenRect v = viewRt->screenRect();
  const Vec2 overflow = contentRt->screenRect().size - v.size, at = widget->screenRect().center();
  Vec2 p = view.normalizedPosition();
  if (view.horizontal && overflow.x > 0) p.x = (at.x - v.center().x) / overflow.x;
  if (view.vertical && overflow.y > 0) p.y = 1 - (v.center().y - at.y) / overflow.y;
  view.setNormalizedPosition(p);
  return at + ui_walk::scrollOffsetOf(view, v, *view.content);
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Where the key mark starts in a trimmed caption, or npos.
size_t keyMarkAt(std::string_view caption) {
  if (!caption.ends_with(')')) return std::string_view::npos;
  const size_t open = caption.rfind('(');
  if (open == std::string_view::npos || open + 2 >= caption.size()) return std::string_view::npos;
  if (open > 0 && !std::isspace(static_cast<unsigned char>(caption[open - 1]))) return std::string_view::npos;
  return open;
}

bool sameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

// The topmost shown, clickable button calling one of the operations or named with the word.
struct ButtonCallingVisit {
  std::span<const std::string_view> operations;
  std::string_view nameWord;
  platform::Button* found = nullptr;

  void operator()(SceneObject& obj, const ScreenRect& rect, const ScreenRect& clip) {
    auto* button = obj.getComponent<platform::Button>();
    if (!button || !button->isClickable() || rect.size.x <= 0 || rect.size.y <= 0) return;
    // Scrolled or clipped out of sight is not shown.
    const ScreenRect seen = ui_walk::intersect(rect, clip);
    if (seen.size.x <= 0 || seen.size.y <= 0) return;
    if (containsNoCase(obj.name(), nameWord)) found = button;
    for (const auto& entry : button->onClick.entries())
      if (std::find(operations.begin(), operations.end(), entry.method) != operations.end()) found = button;
  }
};

}  // namespace

std::optional<float> attentionPhase(const platform::SceneObject& obj) {
  const auto* pulse = obj.getComponent<platform::Animator>();
  if (!pulse || !pulse->isPlaying()) return std::nullopt;
  return pulse->normalizedTime();
}

UiHit hitTestUi(platform::Engine& engine, Vec2 point) {
  HitVisit visit{point, {}};
  walkShownUi(engine, visit);
  return visit.hit;
}

std::string_view captionWords(std::string_view caption) {
  caption = trimmed(caption);
  const size_t at = keyMarkAt(caption);
  return at == std::string_view::npos ? caption : trimmed(caption.substr(0, at));
}

std::string_view captionKey(std::string_view caption) {
  caption = trimmed(caption);
  const size_t at = keyMarkAt(caption);
  return at == std::string_view::npos ? std::string_view{} : caption.substr(at + 1, caption.size() - at - 2);
}

platform::Button* buttonForKey(platform::Engine& engine, std::string_view keyName) {
  if (keyName.empty()) return nullptr;
  struct Visit {
    std::string_view keyName;
    std::vector<std::pair<platform::Button*, Vec2>> candidates;
    void operator()(SceneObject& obj, const ScreenRect& rect, const ScreenRect&) {
      auto* button = obj.getComponent<platform::Button>();
      if (!button || !button->isClickable()) return;
      for (const platform::Transform* child : obj.transform().children()) {
        const auto* t = child->object().getComponent<platform::Text>();
        if (!t || !child->object().activeInHierarchy()) continue;
        if (sameLetters(captionKey(t->text), keyName)) candidates.emplace_back(button, rect.center());
      }
    }
  } visit{keyName, {}};
  walkShownUi(engine, visit);
  // The topmost first: drawn last.
  for (auto it = visit.candidates.rbegin(); it != visit.candidates.rend(); ++it)
    if (hitTestUi(engine, it->second).widget.get() == it->first) return it->first;
  // One scrolled out of its list's view is scrolled in; the list goes back when even then the press would
  // not reach it.
  for (auto it = visit.candidates.rbegin(); it != visit.candidates.rend(); ++it) {
    platform::ScrollView* view = listOf(it->first->object());
    if (!view) continue;
    const Vec2 before = view->normalizedPosition();
    const auto at = scrollIntoView(*view, it->first->object());
    if (at && hitTestUi(engine, *at).widget.get() == it->first) return it->first;
    view->setNormalizedPosition(before);
  }
  return nullptr;
}

platform::ScrollView* scrollViewAtPoint(platform::Engine& engine, Vec2 point) {
  ScrollViewVisit visit{point};
  walkShownUi(engine, visit);
  return visit.found;
}

platform::Button* shownButtonCalling(platform::Engine& engine, std::span<const std::string_view> operations,
                                     std::string_view nameWord) {
  ButtonCallingVisit visit{operations, nameWord};
  walkShownUi(engine, visit);
  return visit.found;
}

}  // namespace app
