/*
 * Fills the registry it is given in two passes: first the enums with their value names, then the
 * component and asset classes.
 */
#include "platform/ui/ui_types.h"

#include "platform/engine/app.h"
#include "platform/ui/animator.h"
#include "platform/ui/animator_pose.h"
#include "platform/ui/audio.h"
#include "platform/ui/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/render.h"
#include "platform/ui/screen_transition.h"
#include "platform/ui/widgets.h"

namespace platform {

void registerUiTypes(Registry& registry) {
  // The numbers are written by hand and must equal the enumerators' values: Right is the third
  // Alignment, hence 2. An enumerator inserted in the middle shifts those after it, and the names
  // here would then stand for the wrong values.
  registry.addEnum<Text::Alignment>("TextAlignment", {{"Left", 0}, {"Center", 1}, {"Right", 2}});
  registry.addEnum<Image::Kind>("ImageKind", {{"Simple", 0}, {"Filled", 1}});
  registry.addEnum<Image::FillMethod>(
      "FillMethod", {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});
  registry.addEnum<Primitive>("Primitive", {{"Box", 0}, {"Cylinder", 1}, {"Sphere", 2}, {"Plane", 3},
                                            {"Ring", 4}, {"Arrow", 5}});
  registry.addEnum<Light::Kind>("LightKind", {{"Directional", 0}, {"Point", 1}, {"Spot", 2}});
  // Unlike the enums above, the numbering starts at 1, and no name is given for 0.
  registry.addEnum<ScreenOrientation>("ScreenOrientation", {{"Portrait", 1}, {"PortraitUpsideDown", 2},
                                                            {"LandscapeLeft", 3}, {"LandscapeRight", 4}});

  // The enums used by fields of these classes, such as the alignment of Text and the kind of
  // Light, are already registered by this point.
  registry.add<RectTransform>();
  registry.add<Text>();
  registry.add<Image>();
  registry.add<SpriteAnimator>();
  registry.add<Button>();
  registry.add<Slider>();
  registry.add<Scrollbar>();
  registry.add<ScrollView>();
  registry.add<AnimationClip>();
  registry.add<Animator>();
  registry.add<AnimatorPose>();
  registry.add<AudioClip>();
  registry.add<AudioSource>();
  registry.add<Camera>();
  registry.add<Material>();
  registry.add<MeshRenderer>();
  registry.add<Light>();
  registry.add<ParticleSystem>();
  registry.add<ScreenTransition>();
}

}  // namespace platform
