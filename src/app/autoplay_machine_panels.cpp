#include "app/autoplay_machine_panels.h"

#include <optional>
#include <string>

#include "app/ui_hits.h"
#include "platform/input/touch_button.h"
#include "platform/ui/widgets.h"

namespace app {

using platform::SceneObject;
using platform::ScreenRect;
using platform::TouchButton;

namespace {

// The fill circle shown on the button (on it or inside it), if any.
const platform::Image* shownFill(const SceneObject& obj) {
  if (!obj.activeInHierarchy()) return nullptr;
  if (const auto* img = obj.getComponent<platform::Image>();
      img && img->enabled() && img->kind == platform::Image::Kind::Filled)
    return img;
  for (const platform::Transform* child : obj.transform().children())
    if (const platform::Image* fill = shownFill(child->object())) return fill;
  return nullptr;
}

// Where the button can be seen: its rect inside the clip of what holds it; empty when off screen.
std::optional<ScreenRect> visiblePart(const ScreenRect& rect, const ScreenRect& clip) {
  const ScreenRect seen = ui_walk::intersect(rect, clip);
  if (seen.size.x <= 0 || seen.size.y <= 0) return std::nullopt;
  return seen;
}

// The button is what a press at the middle of its visible part lands on: nothing drawn over it.
bool uncovered(platform::Engine& engine, const TouchButton& button, const ScreenRect& seen) {
  return hitTestUi(engine, seen.center()).widget.get() == &button;
}

bool pressable(const TouchButton& button) { return button.isActiveAndEnabled() && button.pressBindingEnabled; }

// The first button in sight that passes `want`.
template <class Want>
struct FindButton {
  platform::Engine& engine;
  Want want;
  TouchButton* found = nullptr;

  void operator()(SceneObject& obj, const ScreenRect& rect, const ScreenRect& clip) {
    if (found) return;
    auto* button = obj.getComponent<TouchButton>();
    if (!button || !want(*button)) return;
    const auto seen = visiblePart(rect, clip);
    if (seen && uncovered(engine, *button, *seen)) found = button;
  }
};

template <class Want>
TouchButton* findShown(const PlayerView& view, Want want) {
  FindButton<Want> visit{view.engine(), want};
  view.visitShownUi(visit);
  return visit.found;
}

class WorkMachinePanel : public StepButtonHolder {
 public:
  std::string_view activity() const override { return "machine"; }
};

}  // namespace

bool StepButtonHolder::act(const PlayerView& view, PlayerHands& hands) {
  if (held_) {
    if (const TouchButton* b = held_.get(); b && worthHolding(view, *b) && stillRunning(*b)) {
      hands.hold(key_);
      return true;
    }
    held_.reset();
    return true;  // a frame with no finger down before the next press
  }
  TouchButton* next = pulsingStepButton(view);
  if (!next || !isOwn(*next)) return false;
  held_ = next;
  key_ = next->key;
  hands.hold(key_);
  return true;
}

TouchButton* pulsingStepButton(const PlayerView& view) {
  return findShown(view, [](const TouchButton& b) { return pressable(b) && attentionPhase(b.object()); });
}

bool worthHolding(const PlayerView& view, const TouchButton& button) {
  if (!pressable(button)) return false;
  if (const platform::Image* fill = shownFill(button.object()); fill && fill->fillAmount() >= 1) return false;
  return findShown(view, [&](const TouchButton& b) { return &b == &button; }) != nullptr;
}

std::unique_ptr<Behaviour> workTheShownMachinePanel() { return std::make_unique<WorkMachinePanel>(); }

}  // namespace app
