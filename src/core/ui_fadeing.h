// The screen wipe between sub-levels: a full-screen image empties its fill over 3 s, then the component
// turns itself off, so enabling it again plays the wipe again. Nobody drives blind: while it plays no key
// counts as held.
#pragma once

#include "platform/engine/engine.h"

namespace platform {
class Image;
}

namespace core {

class UIFadeing : public platform::Component {
  ROADCREW_TYPE(UIFadeing)
 public:
  platform::Ref<platform::Image> image;
  static constexpr float kSeconds = 3;

  static void reflect(platform::TypeBuilder<UIFadeing>& t);
  void onEnable() override;
  void onDisable() override;
  void FadeInOut();
};

}  // namespace core
