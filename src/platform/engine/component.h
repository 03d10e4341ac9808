// Components: the behaviour attached to scene objects, and the lifecycle hooks the engine calls.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/handle.h"
#include "platform/engine/pool.h"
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

  // Components live in pools by type (pool.h): the registry's factory builds them in their type's pool, a
  // plain new in one by size; every delete gives the slot back.
  static void* operator new(std::size_t size) { return pool::allocate(pool::forSize(size), size); }
  static void* operator new(std::size_t size, std::align_val_t a) { return ::operator new(size, a); }
  static void operator delete(void* p, std::size_t size) noexcept { pool::release(p, size); }
  static void operator delete(void* p, std::size_t, std::align_val_t a) noexcept { ::operator delete(p, a); }

  SceneObject& object() const { return *object_; }
  // Inline (see object_inl.h): nearly every per-frame hook starts with one of these.
  Transform& transform() const;
  Engine& engine() const;
  const TypeInfo& type() const { return *handleBlock()->type; }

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

  // onEnable ran and onDisable has not since.
  bool isLive() const { return stage_ == Stage::Enabled || stage_ == Stage::Running; }
  // Orders components by creation: a component is registered the moment it is made, so its instance id,
  // taken when it was built, already gives that order.
  uint64_t creationIndex() const { return instanceId(); }

 private:
  friend class Engine;
  friend class SceneObject;
  friend class RoutineRunner;

  // Where the component stands in its lifecycle; the engine alone moves it on.
  //   Created --awake--> Awake --onEnable--> Enabled --start--> Running <--onEnable/onDisable--> Stopped
  //   Enabled --onDisable--> Awake (its start waits for the next enable); any --teardown--> Destroyed
  enum class Stage : uint8_t {
    Created,    // awake has not run: its object has not been active in hierarchy yet
    Awake,      // awake ran; not enabled and active since, or disabled again before its start
    Enabled,    // onEnable ran; its start is still to come
    Running,    // started, enabled and active: the per-frame, physics and contact hooks reach it
    Stopped,    // started once, then disabled or hidden
    Destroyed,  // torn down: onDestroy ran if it had woken
  };
  bool hasWoken() const { return stage_ != Stage::Created; }

  // The object and what a pass checks sit next to the vtable pointer; the type and the creation order are
  // in the handle block (see type()), so a component without fields of its own takes 32 bytes.
  SceneObject* object_ = nullptr;
  Stage stage_ = Stage::Created;
  bool enabled_ = true;       // the component's own switch, whatever its object's state
  bool destroying_ = false;   // destroy was requested for it or its object
  bool startQueued_ = false;  // in the engine's list of pending starts
  int routineCount_ = 0;
};

}  // namespace platform

// The inline parts need the object and the engine; this makes the header enough on its own.
#include "platform/engine/object.h"
