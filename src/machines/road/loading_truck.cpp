#include "machines/road/loading_truck.h"

#include "core/ui_fadeing.h"
#include "machines/road/step_button_link.h"
#include "platform/input/input.h"
#include "platform/ui/render.h"

namespace road {

namespace {
constexpr std::string_view kButtonType = "disableanimfillingbtn";
}  // namespace

void LoadingTruck::onEnable() {
  if (dumperLoadcontrolls) dumperLoadcontrolls->OnRaise();
}

void LoadingTruck::start() {
  uifading = engine().findObjectOfType<core::UIFadeing>();
  disableanimforbtn = step_buttons::findInScene(engine(), kButtonType);
  oneCheck = true;
  pressbtn = false;
  pressbtn2 = true;
}

void LoadingTruck::update() {
  if (pressbtn || engine().module<platform::InputModule>().isHeld(kFillKey)) {
    if (!pressbtn2) return;
    StartFilling();
    oneCheckForParticals = true;
    pressbtn = true;
    // The button stops its pulse only once, however often it is told.
    step_buttons::call(disableanimforbtn.get(), "stoptween");
  } else if (oneCheckForParticals) {
    oneCheckForParticals = false;
    invoke("offParticals", kIdleParticlesOff);
  }
}

void LoadingTruck::offParticals() {
  if (particleEffect) particleEffect->setActive(false);
}

void LoadingTruck::EnableMeshRender() {
  if (!filler) return;
  const platform::Transform& load = filler->transform();
  platform::MeshRenderer* mesh = nullptr;
  if (load.childCount() > 0) mesh = load.child(0).object().getComponent<platform::MeshRenderer>();
  if (!mesh) mesh = filler->getComponent<platform::MeshRenderer>();
  if (mesh) mesh->setEnabled(true);
}

void LoadingTruck::advanceLoad() {
  const float frameTime = engine().time().deltaTime;
  // A zero loading time loads at once rather than dividing by zero.
  lerpValue += movementTime > 0 ? frameTime / movementTime : 1.0f;
  if (particleEffect) particleEffect->setActive(true);
  if (filler) {
    platform::Transform& load = filler->transform();
    load.setLocalScale(platform::math::lerp(load.localScale(), fillerScaleVector, blendFactor(frameTime)));
  }
  if (lerpValue < 1 && progressBar) progressBar->progressvalue = lerpValue;
}

void LoadingTruck::finishLoad() {
  OnFillingCompleted();
  invoke("offParticals", kDoneParticlesOff);
  pressbtn = true;
  pressbtn2 = false;
}

void LoadingTruck::playWipe() {
  if (uifading) {
    uifading->setEnabled(true);
  } else {
    platform::logWarning("No UIFadeing in the scene: the screen wipe after loading is skipped");
  }
}

}  // namespace road
