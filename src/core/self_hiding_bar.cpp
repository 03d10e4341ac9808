#include "core/self_hiding_bar.h"

#include "platform/ui/widgets.h"

namespace core {

namespace {
template <class T>
void reflectBar(platform::TypeBuilder<T>& t) {
  t.field("check", &T::check).field("Bar", &T::Bar).field("TimeDelay", &T::TimeDelay);
}
}  // namespace

void panelDelay2::reflect(platform::TypeBuilder<panelDelay2>& t) { reflectBar(t); }
void panelDelayUNSCALE::reflect(platform::TypeBuilder<panelDelayUNSCALE>& t) { reflectBar(t); }

void SelfHidingBar::onEnable() {
  check = false;
  if (Bar) Bar->setFillAmount(0);
}

void SelfHidingBar::update() {
  if (!Bar) return;
  // A zero or negative time fills the bar at once instead of dividing by it.
  const float step = TimeDelay > 0 ? frameTime() / TimeDelay : 1.0f;
  if (!check && Bar->fillAmount() < 1) Bar->setFillAmount(Bar->fillAmount() + step);
  if (Bar->fillAmount() >= 1) {
    object().setActive(false);
    check = true;
  }
}

}  // namespace core
