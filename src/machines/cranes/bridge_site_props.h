// The small things that make the bridge site and its approaches look alive: a gap running along a row of
// guide arrows, one robot figure at a time walking along a row, the water's texture drifting, an arrow's
// texture scrolling, and a camera-road component that does nothing. None of them talks to the game.
#pragma once

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/routine.h"

namespace platform {
class Material;
class MeshRenderer;
class Rigidbody;
}  // namespace platform

namespace cranes {

// Steps visibility along a row every `activationInterval` seconds (scaled).
class RowStepper : public platform::Component {
  ROADCREW_TYPE(RowStepper)
 public:
  std::vector<platform::Ref<platform::SceneObject>> gameObjectsToActivate;
  float activationInterval = 1;
  int currentIndex = 0;

  template <class T>
  static void addFields(platform::TypeBuilder<T>& t) {
    t.field("gameObjectsToActivate", &T::gameObjectsToActivate)
        .field("activationInterval", &T::activationInterval)
        .field("currentIndex", &T::currentIndex);
  }
  static void reflect(platform::TypeBuilder<RowStepper>& t) { (void)t; }
  void onEnable() override;
  platform::Routine ActivateObjects();

 protected:
  // What one step does to the object at currentIndex; the one before it gets the opposite.
  virtual bool showsCurrent() const = 0;
};

// All arrows shown at first: one gap runs along the row.
class ActivateArrows : public RowStepper {
  ROADCREW_TYPE(ActivateArrows)
 public:
  static void reflect(platform::TypeBuilder<ActivateArrows>& t) {
    t.base<RowStepper>();
    addFields(t);
  }

 protected:
  bool showsCurrent() const override { return false; }
};

// One robot shown at a time, running along the row.
class ActivateRobots : public RowStepper {
  ROADCREW_TYPE(ActivateRobots)
 public:
  static void reflect(platform::TypeBuilder<ActivateRobots>& t) {
    t.base<RowStepper>();
    addFields(t);
  }

 protected:
  bool showsCurrent() const override { return true; }
};

class WaterMovement : public platform::Component {
  ROADCREW_TYPE(WaterMovement)
 public:
  bool IsMoving = false;
  float SpeedX = 0.5f;   // texture units a second, first material
  float SpeedMat2 = 0;   // the same, second material
  platform::Ref<platform::Material> WaterMat;   // optional: else the object's own renderer
  platform::Ref<platform::Material> WaterMat2;  // optional

  static void reflect(platform::TypeBuilder<WaterMovement>& t);
  void start() override;
  void update() override;

 private:
  platform::Ref<platform::MeshRenderer> ownRenderer_;  // its own material copy, when WaterMat is unset
};

class animatearrow : public platform::Component {
  ROADCREW_TYPE(animatearrow)
 public:
  float scrollSpeed = 0.5f;
  float srocllspeedy = 0.5f;
  platform::Ref<platform::MeshRenderer> rend;
  platform::Ref<platform::Rigidbody> rg;  // optional
  float offsety = 0;

  static void reflect(platform::TypeBuilder<animatearrow>& t);
  void start() override;
  void update() override;
};

class AnimateCameraRoad : public platform::Component {
  ROADCREW_TYPE(AnimateCameraRoad)
 public:
  static void reflect(platform::TypeBuilder<AnimateCameraRoad>& t) { (void)t; }
};

}  // namespace cranes
