// Components: the behaviour attached to scene objects, and the lifecycle hooks the engine calls.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/handle.h"
#include "platform/engine/routine.h"
#include "platform/reflect/registry.h"

namespace platform {

class SceneObject;
class Transform;
class Engine;
class Collider;

class Component : public EngineObject {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& object() const { return *object_; }
  // Inline (see object_inl.h): nearly every per-frame hook starts with one of these.
  Transform& transform() const;
  Engine& engine() const;
  const TypeInfo& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  // Runs onEnable/onDisable before it returns when the object is active in hierarchy.
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // Destroy was requested for this component or its object.
  bool isDestroying() const { return destroying_; }

  // --- hooks -------------------------------------------------------------------
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(Collider& other) {}
  virtual void onTriggerExit(Collider& other) {}
  virtual void onCollisionEnter(Collider& other) {}
  virtual void onApplicationPause(bool paused) {}

  // --- calls by name after a delay (scaled seconds) ------------------------------
  void invoke(std::string_view method, float delaySeconds);
  void cancelInvoke();
  void cancelInvoke(std::string_view method);
  bool isInvoking(std::string_view method) const;

  // --- routines ----------------------------------------------------------------
  // Runs the body at once up to its first co_await.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  // --- look-ups on the own object --------------------------------------------------
  template <class T>
  T* getComponent() const;

  // Lifecycle bookkeeping, read by the engine's passes.
  bool hasStarted() const { return started_; }
  bool isLive() const { return live_; }
  uint64_t creationIndex() const { return creationIndex_; }

 private:
  friend class Engine;
  friend class SceneObject;

  // The object and the flags a pass checks sit next to the vtable pointer, in the first cache line.
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // onEnable ran and onDisable has not since
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;
  bool finalizing_ = false;  // being torn down at the end of this frame
  int routineCount_ = 0;
  const TypeInfo* type_ = nullptr;
  uint64_t creationIndex_ = 0;
};

}  // namespace platform

// The inline parts need the object and the engine; this makes the header enough on its own.
#include "platform/engine/object.h"
