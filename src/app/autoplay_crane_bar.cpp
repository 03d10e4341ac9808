#include "app/autoplay_crane_bar.h"

#include <string_view>

#include "app/autoplay_machine_panels.h"
#include "app/ui_hits.h"
#include "platform/input/touch_button.h"
#include "platform/ui/widgets.h"

namespace app {

using platform::TouchButton;

namespace {

// The crane panel draws each step's icon on the button's first child; the crane icons say so by name.
bool showsCraneIcon(const TouchButton& button) {
  const platform::Transform& t = button.transform();
  if (t.childCount() == 0) return false;
  const platform::SceneObject& icon = t.child(0).object();
  const auto* sprite = icon.getComponent<platform::SpriteAnimator>();
  return icon.activeInHierarchy() && sprite && sprite->enabled() &&
         std::string_view(sprite->currentSprite()).starts_with("CraneIcons/");
}

class WorkCraneBar : public StepButtonHolder {
 public:
  std::string_view activity() const override { return "crane"; }

 protected:
  bool isOwn(const TouchButton& button) const override { return showsCraneIcon(button); }
  // Lit and pressable: the press is still running, keep the finger on it.
  bool stillRunning(const TouchButton& button) const override { return attentionPhase(button.object()).has_value(); }
};

}  // namespace

std::unique_ptr<Behaviour> workTheCraneBar() { return std::make_unique<WorkCraneBar>(); }

}  // namespace app
