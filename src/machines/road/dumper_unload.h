// The dumper's unload spot: a trigger the player drives the loaded dumper into. After a short pause (a
// longer one when an ad break is shown) the approach set-up gives way to the unload set-up, whose dumper
// then takes over the controls.
#pragma once

#include "platform/engine/engine.h"

namespace core {
class UIFadeing;
}

namespace road {

class DumperUnload : public platform::Component {
  ROADCREW_TYPE(DumperUnload)
 public:
  bool isparked = false;  // one arrival only
  platform::Ref<platform::SceneObject> UnloadObjects;   // shown on arrival; holds the dumper's unload set-up
  platform::Ref<platform::SceneObject> Part_1Objects;   // hidden on arrival
  platform::Ref<core::UIFadeing> uIFadeing;             // looked up when enabled
  platform::Ref<platform::SceneObject> nextParkingPoint;  // optional
  platform::Ref<platform::SceneObject> currtParkingPoint;  // optional
  bool ifShowAds = false;

  static constexpr float kSwapDelay = 2;
  static constexpr float kSwapDelayWithAd = 4;

  static void reflect(platform::TypeBuilder<DumperUnload>& t);
  void onEnable() override;
  void onTriggerEnter(platform::Collider& other) override;

  void OnUnloadSpot();
};

}  // namespace road
