// The engine context: objects and their lifecycle, the frame loop, time, scheduled calls, routines,
// scenes and shared assets. One Engine per process (tests make one per case); Engine::current() is the
// one piece of global state the engine itself keeps.
//
// Its parts, a file each:
//   engine.cpp             construction, teardown, the current engine, the log shortcuts
//   object_lifecycle.cpp   creating objects and components, waking them, showing, hiding, enabling
//   destruction.cpp        destroy requests, the one teardown of components, scene unloads
//   lookup.cpp             find by path and by type; messages by name
//   scene_loading.cpp      scene loads, at once or at the end of a frame
//   frame.cpp              the tick and its passes, in their fixed order
//   application_pause.cpp  the app losing and regaining the foreground (a full-screen ad, a minimized window)
//   scheduler.h            calls scheduled by name;  routine_runner.h  timed routines
//   main_thread_queue.h    actions posted from other threads
//   pool.h                 the pooled, creation-ordered storage of objects and components
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/asset.h"
#include "platform/engine/log.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/module.h"
#include "platform/engine/random.h"
#include "platform/engine/routine.h"
#include "platform/engine/routine_runner.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/time.h"
#include "platform/math/math.h"
#include "platform/reflect/registry.h"

namespace platform {

class SceneObject;
class Component;

struct EngineOptions {
  // Simulated: every tick advances by frameTime (headless and tests). Real: by the wall clock.
  bool simulatedClock = true;
  double frameTime = 1.0 / 60.0;
  uint64_t seed = 0;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process (the last one made and not yet gone).
  static Engine* current();

  Registry& registry() { return registry_; }
  const Time& time() const { return time_; }
  void setTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  // Real time since start; safe from any thread.
  double realtimeSinceStartup() const { return realtime_.load(std::memory_order_relaxed); }
  Log& log() { return log_; }
  Random& random() { return random_; }
  AssetStore& assets() { return assets_; }
  const EngineOptions& options() const { return options_; }

  // --- objects -----------------------------------------------------------------------
  SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
  SceneObject* instantiate(const Template& tpl, SceneObject* parent = nullptr);
  SceneObject* instantiate(const Template& tpl, Vec3 worldPos, Quat worldRot, SceneObject* parent = nullptr);
  void destroy(SceneObject* obj);
  void destroy(SceneObject* obj, float delaySeconds);
  void destroy(Component* component);
  // The object (a root) survives scene loads.
  void keepAcrossLoads(SceneObject* obj);

  const std::vector<SceneObject*>& roots() const { return roots_; }
  // A root by name, or a path from a root ("HUD/Panels/Pause"); active objects only.
  SceneObject* findObject(std::string_view nameOrPath) const;
  // First component of the type, enabled or not, on an object active in hierarchy, in tree order.
  Component* findObjectOfType(const TypeInfo& type) const;
  std::vector<Component*> findObjectsOfType(const TypeInfo& type) const;
  template <class T>
  T* findObjectOfType();
  template <class T>
  std::vector<T*> findObjectsOfType();

  // --- scenes -----------------------------------------------------------------------
  // Reads and checks a scene; returns the step that builds it, or nothing and a message. Checking before
  // the old scene goes means a bad or missing scene changes nothing.
  using SceneBuilder = std::function<void(Engine&)>;
  using SceneSource = std::function<SceneBuilder(Engine&, const std::string& name, std::string& error)>;
  void setSceneSource(SceneSource source) { sceneSource_ = std::move(source); }
  const SceneSource& sceneSource() const { return sceneSource_; }
  // Replaces the scene at the end of this frame.
  void loadScene(std::string name);
  // The same, finishing one frame later.
  void loadSceneAsync(std::string name);
  // Loads at once (start-up, tools, tests); false and a logged error when there is no such scene.
  bool loadSceneNow(const std::string& name);
  const std::string& sceneName() const { return sceneName_; }

  // --- the frame ----------------------------------------------------------------------
  // One frame of the clock's frame time (simulated) or of the wall clock since the last tick (real).
  void tick();
  // One frame of exactly this much unscaled time.
  void tickFor(double unscaledSeconds);
  // Runs simulated frames until this much unscaled time has passed (or stop() is called).
  void runFor(double unscaledSeconds);
  void stop() { stopRequested_ = true; }
  bool stopRequested() const { return stopRequested_; }
  // No ticks while paused (a full-screen ad is up); hooks get onApplicationPause.
  void setApplicationPaused(bool paused);
  bool applicationPaused() const { return appPaused_; }

  // --- calls -----------------------------------------------------------------------------
  // Calls the operation on every component of obj that has it, enabled or not.
  void sendMessage(SceneObject& obj, std::string_view method, const Arg& arg = {});
  // From any thread; drained once per tick after input, in posting order.
  void runOnMainThread(std::function<void()> action) { mainThread_.post(std::move(action)); }

  // --- modules ------------------------------------------------------------------------------
  template <class M>
  M& module();
  template <class M>
  M& addModule(std::unique_ptr<M> m);

  // While a batch is open, new objects and components are not woken; closing it wakes them in two
  // passes (awake in tree order, then onEnable), so a singleton set in awake is seen by every onEnable.
  class WakeBatch {
   public:
    explicit WakeBatch(Engine& e);
    ~WakeBatch();
    WakeBatch(const WakeBatch&) = delete;
    WakeBatch& operator=(const WakeBatch&) = delete;

   private:
    Engine& engine_;
  };

  // True when the component may get start, per-frame, physics and contact calls. Inline: the per-frame
  // passes ask it for every component (object_inl.h).
  static bool mayRun(const Component& c);

 private:
  friend class SceneObject;
  friend class Component;

  // Makes this the current engine for a scope (a tick), then puts the one before back.
  class CurrentScope {
   public:
    explicit CurrentScope(Engine& engine);
    ~CurrentScope();
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

   private:
    Engine* saved_;
  };

  // lifecycle (object_lifecycle.cpp)
  void registerComponent(Component& c);
  void collectTree(SceneObject& obj, std::vector<SceneObject*>& out) const;
  void wakeObjects(const std::vector<SceneObject*>& objects);
  void awaken(Component& c);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void setComponentEnabled(Component& c, bool enabled);
  void refreshActiveInHierarchy(SceneObject& obj);
  void setActiveInternal(SceneObject& obj, bool active);
  void applyActivityChange(SceneObject& obj);

  // destruction (destruction.cpp)
  void markDestroying(SceneObject& obj);
  void requestDestroy(SceneObject& obj);
  void tearDown(const std::vector<SceneObject*>& tree, Component* alone);
  void finishDestroyMany(const std::vector<SceneObject*>& tops);
  void finishComponentDestroys();
  void finishDestroys();
  void removeFinalizedFromLists();
  void unloadScene();

  // the frame (frame.cpp, scene_loading.cpp, application_pause.cpp)
  void runPendingStarts();
  void runPhysics();
  // The hook is a template argument, so each pass makes a plain virtual call rather than one through a
  // member pointer, which is tested and offset at run time.
  template <void (Component::*Hook)()>
  void runPass(std::vector<Component*>& list);
  void endOfFrame();
  void runPendingSceneLoad();
  void tickWhilePaused(double dt);

  EngineOptions options_;
  Registry registry_;
  Time time_;
  std::atomic<double> realtime_{0};
  double lastRealTick_ = -1;
  Log log_;
  Random random_;
  AssetStore assets_;
  std::vector<std::unique_ptr<EngineModule>> modules_;

  std::vector<std::unique_ptr<SceneObject>> owned_;  // every live object
  std::vector<SceneObject*> roots_;

  // The per-frame passes, in creation order, and the starts still to run.
  std::vector<Component*> updateList_;
  std::vector<Component*> lateUpdateList_;
  std::vector<Component*> fixedUpdateList_;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<Component>> startsInPass_;

  int batchDepth_ = 0;
  std::vector<SceneObject*> batchRoots_;

  Scheduler scheduler_;
  RoutineRunner routines_;
  MainThreadQueue mainThread_;

  struct DelayedDestroy {
    Ref<SceneObject> target;
    double due;
  };
  std::vector<Ref<SceneObject>> destroyQueue_;
  std::vector<Ref<Component>> pendingComponentDestroys_;
  std::vector<DelayedDestroy> delayedDestroys_;

  SceneSource sceneSource_;
  std::string sceneName_;
  std::string pendingScene_;
  int pendingSceneFrames_ = -1;
  bool appPaused_ = false;
  bool stopRequested_ = false;
  double physicsAccumulator_ = 0;
  Engine* previousCurrent_ = nullptr;
};

// The current engine's log, for game code ("Debug.Log" lines).
void logInfo(std::string_view text);
void logWarning(std::string_view text);
void logError(std::string_view text);

}  // namespace platform

#include "platform/engine/object.h"
