/*
 * Plays the wipe by filling the image, suspending held input and tweening the fill down to 0. The
 * tween's end disables the component, and onDisable then lifts the suspension.
 */
#include "core/ui_fadeing.h"

#include "platform/input/input.h"
#include "platform/tween/tween.h"
#include "platform/ui/widgets.h"

namespace core {

void UIFadeing::reflect(platform::TypeBuilder<UIFadeing>& t) {
  t.field("image", &UIFadeing::image).required().method("FadeInOut", &UIFadeing::FadeInOut);
}

void UIFadeing::onEnable() { FadeInOut(); }

void UIFadeing::onDisable() { engine().module<platform::InputModule>().suspendHolds(false); }

void UIFadeing::FadeInOut() {
  // Leaves before the suspension: without a tween nothing here would disable the component and
  // lift it.
  if (!image) return;
  image->setFillAmount(1);
  platform::logInfo("as");
  engine().module<platform::InputModule>().suspendHolds(true);
  platform::Image* img = image.get();
  platform::tween::value(img, [img] { return img->fillAmount(); }, [img](float v) { img->setFillAmount(v); }, 0.0f,
                         kSeconds)
      .owner(this)
      .onComplete([self = platform::Ref<UIFadeing>(this)] {
        if (self) self->setEnabled(false);
      });
}

}  // namespace core
