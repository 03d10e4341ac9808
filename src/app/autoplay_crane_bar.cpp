#include "app/autoplay_crane_bar.h"

#include <string>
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

class WorkCraneBar : public Behaviour {
 public:
  std::string_view activity() const override { return "crane"; }

  bool act(const PlayerView& view, PlayerHands& hands) override {
    if (held_) {
      // Lit and pressable: the press is still running, keep the finger on it.
      if (const TouchButton* b = held_.get(); b && worthHolding(view, *b) && attentionPhase(b->object())) {
        hands.hold(key_);
        return true;
      }
      held_.reset();
      return true;  // a frame with no finger down before the next press
    }
    TouchButton* next = pulsingStepButton(view);
    if (!next || !showsCraneIcon(*next)) return false;
    held_ = next;
    key_ = next->key;
    hands.hold(key_);
    return true;
  }

 private:
  platform::Ref<TouchButton> held_;
  std::string key_;
};

}  // namespace

std::unique_ptr<Behaviour> workTheCraneBar() { return std::make_unique<WorkCraneBar>(); }

}  // namespace app
