// Engine modules: the facilities that run in fixed places of the frame (input, physics, tweens,
// animators). They live in their own folders and plug into the engine through this interface, so the
// object model knows nothing of them.
#pragma once

namespace platform {

class Engine;
class EngineObject;
class SceneObject;
class Component;

class EngineModule {
 public:
  virtual ~EngineModule() = default;

  // First thing in every tick, paused or not: a full-screen ad may pause or resume the app here.
  virtual void beforeTick() {}
  virtual void inputPhase() {}
  // After the fixedUpdate pass of one physics step.
  virtual void physicsStep(float dt) {}
  virtual void tweenPhase() {}
  virtual void animatorPhase() {}
  // Destroy was asked for a component or an object (once for each object of a destroyed tree and each of
  // their components); it goes at the end of the frame or of its delay. From here on it gets no calls.
  virtual void onDestroyRequested(EngineObject&) {}
  // A component or object is going away (before its handles are cleared).
  virtual void onComponentDestroyed(Component&) {}
  virtual void onObjectDestroyed(SceneObject&) {}
  // The app lost or regained the foreground.
  virtual void onApplicationPause(bool paused) {}
};

}  // namespace platform
