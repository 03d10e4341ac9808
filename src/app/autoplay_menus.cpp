/*
 * Moves through the front end at most one tap per call: it asks the view which buttons are shown,
 * taps the first that fits the plan and reports whether it took the frame. No step is remembered
 * between calls, so the screen alone tells which menu is up and the order of the checks decides
 * what wins. The label strings must match the buttons' text, line breaks included.
 */
#include "app/autoplay_menus.h"

#include "app/ui_hits.h"
#include "platform/ui/widgets.h"

namespace app {

namespace {

using platform::ScreenRect;
using platform::SceneObject;

const char* unlockVideoLabel(int mode) {
  if (mode == 1) return "UNLOCK: WATCH VIDEO\n(U)";
  if (mode == 2) return "UNLOCK: WATCH VIDEO\n(J)";
  return nullptr;
}

// The level button whose "PLAY NEXT" mark is shown: the one the level selection highlights.
std::optional<ScreenRect> glowingLevel(const PlayerView& view) {
  struct Visit {
    std::optional<ScreenRect> found;
    void operator()(SceneObject& obj, const ScreenRect& rect, const ScreenRect&) {
      if (found) return;
      auto* b = obj.getComponent<platform::Button>();
      if (!b || !b->isClickable()) return;
      for (const platform::Transform* child : obj.transform().children()) {
        const SceneObject& c = child->object();
        if (c.name() == "Glow" && c.activeInHierarchy()) found = rect;
      }
    }
  } visit;
  view.visitShownUi(visit);
  return visit.found;
}

// A button with this label shown, pressable or not.
bool labelShown(const PlayerView& view, std::string_view label) {
  struct Visit {
    std::string_view label;
    bool found = false;
    void operator()(SceneObject& obj, const ScreenRect&, const ScreenRect&) {
      if (found || !obj.getComponent<platform::Button>()) return;
      // Letter case counts in this comparison, unlike in view.button.
      for (const platform::Transform* child : obj.transform().children())
        if (const auto* t = child->object().getComponent<platform::Text>(); t && t->text == label) found = true;
    }
  } visit{label};
  view.visitShownUi(visit);
  return visit.found;
}

class WorkTheMenus : public Behaviour {
 public:
  explicit WorkTheMenus(const MenuPlan& plan) : plan_(plan) {}
  std::string_view activity() const override { return "menus"; }

  bool act(const PlayerView& view, PlayerHands& hands) override {
    auto tap = [&](std::string_view label) {
      const auto b = view.button(label);
      if (b) hands.tap(b->rect.center());
      return b.has_value();
    };
    // While the result panel is up no other button is tried; if this one cannot be pressed, the
    // frame passes to the behaviours after this.
    if (view.winPanelShown()) return tap(plan_.backHome ? "HOME" : "NEXT");
    if (tap("PLAY\n(P)")) return true;
    const char* mode = modeButtonLabel(plan_.mode);
    // Fails on a locked button, as view.button finds pressable ones only. With mode 2 locked,
    // labelShown still finds its label and the "(J)" video button is tapped.
    if (mode && tap(mode)) return true;
    // The mode's button is there but locked: its badge offers the video.
    if (const char* video = unlockVideoLabel(plan_.mode); video && mode && labelShown(view, mode))
      if (tap(video)) return true;
    // Without a pressable level 1 the glowing level is taken instead.
    if (plan_.firstLevel && tap("LEVEL\n1\n(1)")) return true;
    if (const auto level = glowingLevel(view)) {
      hands.tap(level->center());
      return true;
    }
    return false;
  }

 private:
  // Held by reference, so the caller's plan must outlive this behaviour.
  const MenuPlan& plan_;
};

}  // namespace

// The digit in a label is not the mode value: mode 0 reads "(1)". For null, act skips both the
// mode button and its video.
const char* modeButtonLabel(int mode) {
  switch (mode) {
    case 0: return "ROAD\n(1)";
    case 1: return "BRIDGE\n(2)";
    case 2: return "PARKING JAM\n(3)";
    case 4: return "TRANSPORT\n(4)";
    default: return nullptr;
  }
}

std::unique_ptr<Behaviour> workTheMenus(const MenuPlan& plan) { return std::make_unique<WorkTheMenus>(plan); }

}  // namespace app
