// What the stone truck and the mixer truck share at the loading point: one press of the fill key starts
// loading, which then goes on by itself over movementTime seconds, growing the load, running the pouring
// effect and raising the task progress, until the truck's own completion runs.
//
// Each truck lists the leading fields itself, among its own, and the loading state after them.
#pragma once

#include "core/event_channels.h"
#include "core/progress.h"
#include "machines/road/disable_anim_filling_btn.h"
#include "platform/reflect/response_list.h"

namespace core {
class UIFadeing;
}

namespace road {

class LoadingTruck : public platform::Component {
 public:
  platform::Ref<platform::SceneObject> filler;  // the load; its local scale grows
  platform::Vec3 fillerScaleVector{1, 1, 1};
  platform::Ref<platform::SceneObject> particleEffect;
  platform::ResponseList fillingCompletion;
  platform::Ref<core::UIFadeing> uifading;  // looked up before the first frame
  platform::Ref<core::InputScritableObject> dumperLoadcontrolls;  // optional: shows the loading panel
  bool oneCheck = false;  // the load's mesh is not yet visible
  bool oneCheckForParticals = true;
  platform::Ref<core::Progress> progressBar;  // optional
  bool pressbtn = false;  // pressed: loading goes on without the key
  bool pressbtn2 = false;  // loading not yet complete
  float movementTime = 5;
  float lerpValue = 0;
  platform::Ref<disableanimfillingbtn> disableanimforbtn;  // the panel's fill button, found before the first frame

  static constexpr const char* kFillKey = "F";
  // An effect left visible in the set-up goes this long after it is shown, unless loading has begun.
  static constexpr float kIdleParticlesOff = 1;
  static constexpr float kDoneParticlesOff = 0.5f;

  // The fields both trucks list last, in this order, and the operations both have.
  template <class T>
  static void reflectLoadingState(platform::TypeBuilder<T>& t) {
    t.field("oneCheck", &T::oneCheck)
        .field("oneCheckForParticals", &T::oneCheckForParticals)
        .field("progressBar", &T::progressBar)
        .field("pressbtn", &T::pressbtn)
        .field("pressbtn2", &T::pressbtn2)
        .field("movementTime", &T::movementTime)
        .field("lerpValue", &T::lerpValue)
        .field("disableanimforbtn", &T::disableanimforbtn)
        .method("StartFilling", &T::StartFilling)
        .method("OnFillingCompleted", &T::OnFillingCompleted)
        .method("offParticals", &T::offParticals)
        .method("EnableMeshRender", &T::EnableMeshRender);
  }

  void onEnable() override;
  void start() override;
  void update() override;

  // One frame of loading.
  virtual void StartFilling() = 0;
  virtual void OnFillingCompleted() = 0;
  void offParticals();
  void EnableMeshRender();

 protected:
  // The fraction of the remaining scale difference the load covers in one frame of this length.
  virtual float blendFactor(float frameTime) const = 0;
  // Advances the load by one frame.
  void advanceLoad();
  // Ends loading for good.
  void finishLoad();
};

}  // namespace road
