// The engine context: object lifecycle and the frame loop.
//
// Index
//   1. construction and the current engine
//   2. objects: creation, waking, activity, enabling
//   3. destruction and scene unloads
//   4. look-ups
//   5. scenes
//   6. the frame
//   7. scheduled calls by name
//   8. routines
//   9. messages, main-thread queue, application pause
#include "platform/engine/engine.h"

#include <algorithm>
#include <chrono>
#include <unordered_set>

namespace platform {

// ---------------------------------------------------------------------------------------------------------
// 1. construction and the current engine
// ---------------------------------------------------------------------------------------------------------

namespace {
Engine* gCurrent = nullptr;
// Simulated frames add up in floating point; a due time this close counts as reached, so 2 s at 1/60 s
// is 120 frames and not 121.
constexpr double kTimeTolerance = 1e-5;

double wallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(options), random_(options.seed), assets_(*this), previousCurrent_(gCurrent) {
  gCurrent = this;
}

Engine::~Engine() {
  // Tear down as a scene unload does, kept objects included, so every onDisable/onDestroy runs.
  for (SceneObject* r : roots_) r->keepAcrossLoads_ = false;
  unloadScene();
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  modules_.clear();
  gCurrent = previousCurrent_;
}

Engine* Engine::current() { return gCurrent; }

bool Engine::mayRun(const Component& c) { return c.started_ && c.live_ && !c.destroying_; }

// ---------------------------------------------------------------------------------------------------------
// 2. objects: creation, waking, activity, enabling
// ---------------------------------------------------------------------------------------------------------

SceneObject* Engine::createObject(std::string name, SceneObject* parent) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject* obj = owned.get();
  owned_.push_back(std::move(owned));
  if (parent) {
    obj->transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&obj->transform_);
    obj->transform_.worldDirty_ = false;
    obj->transform_.markDirty();
    obj->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    roots_.push_back(obj);
    obj->activeInHierarchy_ = true;
  }
  if (batchDepth_ > 0) batchRoots_.push_back(obj);
  return obj;
}

SceneObject* Engine::instantiate(const Template& tpl, SceneObject* parent) {
  WakeBatch batch(*this);
  return tpl.build(*this, parent);
}

SceneObject* Engine::instantiate(const Template& tpl, Vec3 worldPos, Quat worldRot, SceneObject* parent) {
  // The pose is set inside the batch, so awake already sees where the copy stands.
  WakeBatch batch(*this);
  SceneObject* root = tpl.build(*this, parent);
  if (root) root->transform().setPositionAndRotation(worldPos, worldRot);
  return root;
}

Component* SceneObject::addComponent(const TypeInfo& type) {
  if (!type.factory || type.isAsset) return nullptr;
  std::unique_ptr<EngineObject> made = type.factory();
  auto* c = static_cast<Component*>(made.release());
  c->type_ = &type;
  attachComponent(std::unique_ptr<Component>(c));
  return c;
}

void SceneObject::attachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = this;
  components_.push_back(std::move(c));
  engine_.registerComponent(*raw);
}

void Engine::registerComponent(Component& c) {
  c.creationIndex_ = nextCreationIndex_++;
  const uint32_t hooks = c.type_->hooks;
  if (hooks & kHookUpdate) updateList_.push_back(&c);
  if (hooks & kHookLateUpdate) lateUpdateList_.push_back(&c);
  if (hooks & kHookFixedUpdate) fixedUpdateList_.push_back(&c);
  SceneObject& obj = c.object();
  if (batchDepth_ > 0) {
    batchRoots_.push_back(&obj);
    return;
  }
  if (!obj.activeInHierarchy_ || obj.destroying_) return;
  c.awoken_ = true;
  c.awake();
  if (c.enabled_ && !c.live_ && !c.destroying_ && obj.activeInHierarchy_) enableComponent(c);
}

Engine::WakeBatch::WakeBatch(Engine& e) : engine_(e) { ++engine_.batchDepth_; }

Engine::WakeBatch::~WakeBatch() {
  if (--engine_.batchDepth_ > 0) return;
  std::vector<SceneObject*> recorded;
  recorded.swap(engine_.batchRoots_);
  std::unordered_set<SceneObject*> inBatch(recorded.begin(), recorded.end());
  std::unordered_set<SceneObject*> seenTop;
  std::vector<SceneObject*> order;
  for (SceneObject* o : recorded) {
    bool ancestorRecorded = false;
    for (Transform* p = o->transform_.parent_; p; p = p->parent_)
      if (inBatch.count(&p->object())) ancestorRecorded = true;
    if (ancestorRecorded || !seenTop.insert(o).second) continue;
    engine_.collectTree(*o, order);
  }
  engine_.wakeObjects(order);
}

void Engine::collectTree(SceneObject& obj, std::vector<SceneObject*>& out) const {
  out.push_back(&obj);
  for (size_t i = 0; i < obj.transform_.children_.size(); ++i)
    collectTree(obj.transform_.children_[i]->object(), out);
}

void Engine::wakeObjects(const std::vector<SceneObject*>& objects) {
  // Pass 1: awake, tree order, components in declaration order. Each object is checked again as the walk
  // reaches it, since a nested call may have hidden it or woken it already.
  for (SceneObject* obj : objects) {
    for (size_t i = 0; i < obj->components_.size(); ++i) {
      if (!obj->activeInHierarchy_ || obj->destroying_) break;
      Component& c = *obj->components_[i];
      if (c.awoken_ || c.destroying_) continue;
      c.awoken_ = true;
      c.awake();
    }
  }
  // Pass 2: onEnable for those still enabled and active.
  for (SceneObject* obj : objects) {
    for (size_t i = 0; i < obj->components_.size(); ++i) {
      if (!obj->activeInHierarchy_ || obj->destroying_) break;
      Component& c = *obj->components_[i];
      if (c.awoken_ && c.enabled_ && !c.live_ && !c.destroying_) enableComponent(c);
    }
  }
}

void Engine::enableComponent(Component& c) {
  c.live_ = true;
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStarts_.emplace_back(&c);
  }
  c.onEnable();
}

void Engine::disableComponent(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  c.onDisable();
}

void Engine::setComponentEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  if (c.destroying_) return;
  SceneObject& obj = c.object();
  if (enabled) {
    if (!obj.activeInHierarchy_ || batchDepth_ > 0) return;
    if (!c.awoken_) {
      c.awoken_ = true;
      c.awake();
    }
    if (c.enabled_ && !c.live_ && obj.activeInHierarchy_ && !c.destroying_) enableComponent(c);
  } else {
    disableComponent(c);
  }
}

void Engine::refreshActiveInHierarchy(SceneObject& obj) {
  const Transform* p = obj.transform_.parent_;
  obj.activeInHierarchy_ = obj.activeSelf_ && (p ? p->object().activeInHierarchy_ : true);
  for (Transform* c : obj.transform_.children_) refreshActiveInHierarchy(c->object());
}

void Engine::setActiveInternal(SceneObject& obj, bool active) {
  if (obj.activeSelf_ == active) return;
  obj.activeSelf_ = active;
  applyActivityChange(obj);
}

void Engine::applyActivityChange(SceneObject& obj) {
  // Collect the objects whose activity flips, in tree order, before any hook runs.
  std::vector<SceneObject*> tree;
  collectTree(obj, tree);
  std::vector<char> before(tree.size());
  for (size_t i = 0; i < tree.size(); ++i) before[i] = tree[i]->activeInHierarchy_;
  refreshActiveInHierarchy(obj);
  std::vector<SceneObject*> changed;
  for (size_t i = 0; i < tree.size(); ++i)
    if (static_cast<bool>(before[i]) != tree[i]->activeInHierarchy_) changed.push_back(tree[i]);
  if (changed.empty()) return;
  if (obj.activeInHierarchy_) {
    if (batchDepth_ > 0) {
      batchRoots_.push_back(&obj);
      return;
    }
    wakeObjects(changed);
  } else {
    for (SceneObject* o : changed) stopRoutinesInSubtree(*o);
    for (SceneObject* o : changed) {
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        if (c.live_ && !o->activeInHierarchy_) disableComponent(c);
      }
    }
  }
}

void SceneObject::onParentChanged(bool wasRoot) {
  const bool isRoot = transform_.parent_ == nullptr;
  auto& roots = engine_.roots_;
  if (wasRoot && !isRoot) roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
  if (!wasRoot && isRoot) roots.push_back(this);
  // Moving under an inactive parent hides, under an active one shows: run the hooks that causes.
  engine_.applyActivityChange(*this);
}

void Engine::keepAcrossLoads(SceneObject* obj) {
  if (!obj) return;
  SceneObject& root = obj->transform_.root().object();
  root.keepAcrossLoads_ = true;
}

// ---------------------------------------------------------------------------------------------------------
// 3. destruction and scene unloads
// ---------------------------------------------------------------------------------------------------------

void Engine::destroy(SceneObject* obj) {
  if (obj) requestDestroy(*obj);
}

void Engine::destroy(SceneObject* obj, float delaySeconds) {
  if (!obj) return;
  if (delaySeconds <= 0) {
    requestDestroy(*obj);
    return;
  }
  delayedDestroys_.push_back({Ref<SceneObject>(obj), time_.time + delaySeconds});
}

void Engine::destroy(Component* c) {
  if (!c || c->destroying_) return;
  c->destroying_ = true;
  // Torn down at the end of the frame; the object itself stays.
  pendingComponentDestroys_.emplace_back(c);
}

void Engine::markDestroying(SceneObject& obj) {
  obj.destroying_ = true;
  for (auto& c : obj.components_) c->destroying_ = true;
  for (Transform* t : obj.transform_.children_) markDestroying(t->object());
}

void Engine::requestDestroy(SceneObject& obj) {
  if (obj.destroying_) return;
  markDestroying(obj);
  destroyQueue_.emplace_back(&obj);
}

void Engine::finishDestroyMany(const std::vector<SceneObject*>& tops) {
  std::vector<SceneObject*> order;
  for (SceneObject* t : tops) collectTree(*t, order);
  for (SceneObject* o : order) stopRoutinesInSubtree(*o);
  for (SceneObject* o : order)
    for (size_t i = 0; i < o->components_.size(); ++i) disableComponent(*o->components_[i]);
  for (SceneObject* o : order)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.awoken_ && !c.finalizing_) {
        c.finalizing_ = true;
        c.onDestroy();
      }
      c.finalizing_ = true;
    }
  for (SceneObject* o : order) {
    for (auto& c : o->components_)
      for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi]->onComponentDestroyed(*c);
    for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi]->onObjectDestroyed(*o);
  }
  removeFinalizedFromLists();
  std::unordered_set<SceneObject*> dying(order.begin(), order.end());
  for (SceneObject* t : tops)
    if (t->transform_.parent_) t->transform_.detachFromParent();
  // One pass over the roots: a scene unload takes thousands of them at once.
  std::erase_if(roots_, [&](SceneObject* r) { return dying.count(r) > 0; });
  std::erase_if(owned_, [&](const std::unique_ptr<SceneObject>& o) { return dying.count(o.get()) > 0; });
}

void Engine::removeFinalizedFromLists() {
  auto gone = [](Component* c) { return c->finalizing_; };
  std::erase_if(updateList_, gone);
  std::erase_if(lateUpdateList_, gone);
  std::erase_if(fixedUpdateList_, gone);
}

void Engine::finishComponentDestroys() {
  std::vector<Ref<Component>> pending;
  pending.swap(pendingComponentDestroys_);
  for (auto& ref : pending) {
    Component* c = ref.get();
    if (!c || c->finalizing_) continue;
    stopRoutines(*c);
    disableComponent(*c);
    if (c->awoken_) {
      c->finalizing_ = true;
      c->onDestroy();
    }
    c->finalizing_ = true;
    for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi]->onComponentDestroyed(*c);
    removeFinalizedFromLists();
    auto& comps = c->object().components_;
    std::erase_if(comps, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
}

void Engine::unloadScene() {
  std::vector<SceneObject*> tops;
  for (SceneObject* r : roots_)
    if (!r->keepAcrossLoads_) tops.push_back(r);
  for (SceneObject* t : tops) markDestroying(*t);
  finishDestroyMany(tops);
}

// ---------------------------------------------------------------------------------------------------------
// 4. look-ups
// ---------------------------------------------------------------------------------------------------------

namespace {
Component* findInTree(const SceneObject& obj, const TypeInfo& type) {
  if (!obj.activeInHierarchy()) return nullptr;
  for (const auto& c : obj.components())
    if (!c->isDestroying() && c->type().isA(type)) return c.get();
  for (const Transform* t : obj.transform().children())
    if (Component* c = findInTree(t->object(), type)) return c;
  return nullptr;
}
void findAllInTree(const SceneObject& obj, const TypeInfo& type, std::vector<Component*>& out) {
  if (!obj.activeInHierarchy()) return;
  for (const auto& c : obj.components())
    if (!c->isDestroying() && c->type().isA(type)) out.push_back(c.get());
  for (const Transform* t : obj.transform().children()) findAllInTree(t->object(), type, out);
}
}  // namespace

Component* Engine::findObjectOfType(const TypeInfo& type) const {
  for (SceneObject* r : roots_)
    if (Component* c = findInTree(*r, type)) return c;
  return nullptr;
}

std::vector<Component*> Engine::findObjectsOfType(const TypeInfo& type) const {
  std::vector<Component*> out;
  for (SceneObject* r : roots_) findAllInTree(*r, type, out);
  return out;
}

SceneObject* Engine::findObject(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (SceneObject* r : roots_) {
    if (!r->activeInHierarchy_ || r->destroying_ || r->name() != head) continue;
    if (slash == std::string_view::npos) return r;
    Transform* t = r->transform_.find(path.substr(slash + 1));
    if (t && t->object().activeInHierarchy_) return &t->object();
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// 5. scenes
// ---------------------------------------------------------------------------------------------------------

void Engine::loadScene(std::string name) {
  pendingScene_ = std::move(name);
  pendingSceneFrames_ = 0;
}

void Engine::loadSceneAsync(std::string name) {
  pendingScene_ = std::move(name);
  pendingSceneFrames_ = 1;
}

bool Engine::loadSceneNow(const std::string& name) {
  std::string error;
  SceneBuilder build = sceneSource_ ? sceneSource_(*this, name, error) : SceneBuilder{};
  if (!build) {
    log_.error("Scene '" + name + "' couldn't be loaded: " + (error.empty() ? "no scene source" : error));
    return false;
  }
  unloadScene();
  sceneName_ = name;
  ++sceneLoads_;
  build(*this);
  return true;
}

// ---------------------------------------------------------------------------------------------------------
// 6. the frame
// ---------------------------------------------------------------------------------------------------------

void Engine::tick() {
  if (options_.simulatedClock) {
    tickFor(options_.frameTime);
    return;
  }
  const double now = wallSeconds();
  const double dt = lastRealTick_ < 0 ? options_.frameTime : now - lastRealTick_;
  lastRealTick_ = now;
  tickFor(std::min(dt, Time::kMaxFrame));
}

void Engine::runFor(double seconds) {
  const double end = time_.unscaledTime + seconds - kTimeTolerance;
  while (time_.unscaledTime < end && !stopRequested_) tickFor(options_.frameTime);
}

void Engine::tickFor(double dt) {
  Engine* saved = gCurrent;
  gCurrent = this;
  // The ad network may pause or resume the app here, around a full-screen ad.
  for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi]->beforeTick();
  if (appPaused_) {
    tickWhilePaused(dt);
    gCurrent = saved;
    return;
  }
  ++time_.frameCount;
  time_.unscaledDeltaTime = static_cast<float>(dt);
  time_.deltaTime = static_cast<float>(dt * time_.timeScale);
  time_.time += dt * time_.timeScale;
  time_.unscaledTime += dt;
  realtime_.store(time_.unscaledTime, std::memory_order_relaxed);

  // Module loops go by index: a phase may create a module on first use (a swipe handler that shows a
  // panel with an animator), which grows the list under the loop.
  for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi]->inputPhase();
  drainMainThreadQueue();
  runPendingStarts();
  runPhysics();
  runPass(updateList_, &Component::update);
  runScheduled();
  runRoutines();
  for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi]->tweenPhase();
  for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi]->animatorPhase();
  runPass(lateUpdateList_, &Component::lateUpdate);
  endOfFrame();
  gCurrent = saved;
}

void Engine::runPendingStarts() {
  // Those enabled during this pass wait for the next tick.
  startsInPass_.clear();
  startsInPass_.swap(pendingStarts_);
  for (auto& ref : startsInPass_) {
    Component* c = ref.get();
    if (!c) continue;
    c->startQueued_ = false;
    // Hidden or disabled since: its start waits until it is enabled again (which queues it anew).
    if (c->started_ || !c->live_ || c->destroying_) continue;
    c->started_ = true;
    c->start();
  }
  startsInPass_.clear();
}

void Engine::runPhysics() {
  physicsAccumulator_ += time_.deltaTime;
  const float frameDelta = time_.deltaTime;
  while (physicsAccumulator_ >= Time::kFixedStep - kTimeTolerance) {
    physicsAccumulator_ -= Time::kFixedStep;
    time_.deltaTime = Time::kFixedStep;
    time_.inFixedStep = true;
    runPass(fixedUpdateList_, &Component::fixedUpdate);
    for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi]->physicsStep(Time::kFixedStep);
    time_.inFixedStep = false;
  }
  if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
  time_.deltaTime = frameDelta;
}

void Engine::runPass(std::vector<Component*>& list, void (Component::*hook)()) {
  // Index loop: components added during the pass are appended and have not started yet anyway.
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (mayRun(*c)) (c->*hook)();
  }
}

void Engine::endOfFrame() {
  for (size_t i = 0; i < delayedDestroys_.size();) {
    if (time_.time + kTimeTolerance >= delayedDestroys_[i].due) {
      if (SceneObject* o = delayedDestroys_[i].target.get()) requestDestroy(*o);
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  // onDestroy may ask for more destroys; go on until nothing is queued.
  while (!destroyQueue_.empty() || !pendingComponentDestroys_.empty()) {
    std::vector<Ref<SceneObject>> queue;
    queue.swap(destroyQueue_);
    std::vector<SceneObject*> tops;
    for (auto& ref : queue) {
      SceneObject* o = ref.get();
      if (!o) continue;
      // A child whose ancestor also goes is torn down with it.
      bool ancestorQueued = false;
      for (auto& other : queue)
        if (other.get() && other.get() != o && o->transform_.isChildOf(other->transform_)) ancestorQueued = true;
      if (!ancestorQueued && std::find(tops.begin(), tops.end(), o) == tops.end()) tops.push_back(o);
    }
    if (!tops.empty()) finishDestroyMany(tops);
    finishComponentDestroys();
  }
  std::erase_if(routines_, [](RunningRoutine& r) {
    if (!r.dead) return false;
    if (r.handle) r.handle.destroy();
    return true;
  });
  if (!pendingScene_.empty()) {
    if (pendingSceneFrames_ > 0) {
      --pendingSceneFrames_;
    } else {
      std::string name;
      name.swap(pendingScene_);
      pendingSceneFrames_ = -1;
      loadSceneNow(name);
    }
  }
}

// ---------------------------------------------------------------------------------------------------------
// 7. scheduled calls by name
// ---------------------------------------------------------------------------------------------------------

void Engine::invoke(Component& c, std::string_view method, float delay) {
  const MethodInfo* m = c.type().findMethod(method);
  if (!m) {
    log_.error("Invoke: " + c.type().name + " has no operation '" + std::string(method) + "'");
    return;
  }
  scheduled_.push_back({Ref<Component>(&c), m, std::string(method), time_.time + std::max(0.0f, delay),
                        scheduleSeq_++, time_.frameCount});
}

void Engine::cancelInvoke(Component& c, std::string_view method) {
  std::erase_if(scheduled_, [&](const Scheduled& s) {
    return s.target.get() == &c && (method.empty() || s.name == method);
  });
}

bool Engine::isInvoking(const Component& c, std::string_view method) const {
  return std::any_of(scheduled_.begin(), scheduled_.end(), [&](const Scheduled& s) {
    return s.target.get() == &c && (method.empty() || s.name == method);
  });
}

void Engine::runScheduled() {
  const uint64_t frame = time_.frameCount;
  for (;;) {
    // Earliest due first, ties in scheduling order. A call made in this frame waits for the next.
    int best = -1;
    for (size_t i = 0; i < scheduled_.size(); ++i) {
      const Scheduled& s = scheduled_[i];
      if (s.frame >= frame || time_.time + kTimeTolerance < s.due) continue;
      if (best < 0 || s.due < scheduled_[best].due ||
          (s.due == scheduled_[best].due && s.seq < scheduled_[best].seq))
        best = static_cast<int>(i);
    }
    if (best < 0) break;
    Scheduled call = std::move(scheduled_[best]);
    scheduled_.erase(scheduled_.begin() + best);
    Component* c = call.target.get();
    if (!c || c->destroying_) continue;
    call.method->call(*c, Arg{});
  }
  std::erase_if(scheduled_, [](const Scheduled& s) {
    const Component* c = s.target.get();
    return !c || c->destroying_;
  });
}

// ---------------------------------------------------------------------------------------------------------
// 8. routines
// ---------------------------------------------------------------------------------------------------------

void routine_detail::Awaiter::await_suspend(Routine::Handle h) noexcept {
  Engine* e = Engine::current();
  WaitState& w = h.promise().wait;
  w = std::move(state);
  if (e) {
    w.frameAwaited = e->time_.frameCount;
    w.startedAt = w.kind == WaitKind::Realtime ? e->time_.unscaledTime : e->time_.time;
  }
}

routine_detail::Awaiter wait(float seconds) {
  routine_detail::Awaiter a;
  if (seconds > 0) {
    a.state.kind = WaitKind::Scaled;
    a.state.seconds = seconds;
  }
  return a;
}

routine_detail::Awaiter waitRealtime(float seconds) {
  routine_detail::Awaiter a;
  a.state.kind = WaitKind::Realtime;
  a.state.seconds = seconds;
  return a;
}

routine_detail::Awaiter nextFrame() { return {}; }

routine_detail::Awaiter waitUntil(std::function<bool()> predicate) {
  routine_detail::Awaiter a;
  a.state.kind = WaitKind::Until;
  a.state.until = std::move(predicate);
  return a;
}

RoutineId Engine::startRoutine(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return 0;
  if (owner.destroying_ || !owner.object().activeInHierarchy_) {
    log_.warning("A routine can't start on " + owner.object().name() + ": the object is inactive");
    h.destroy();
    return 0;
  }
  const RoutineId id = nextRoutineId_++;
  routines_.push_back({id, Ref<Component>(&owner), h, false});
  ++owner.routineCount_;
  resumeRoutineAt(routines_.size() - 1);
  return id;
}

void Engine::resumeRoutineAt(size_t index) {
  Routine::Handle h = routines_[index].handle;
  h.resume();
  // The body may have started other routines: look the entry up again.
  RunningRoutine& r = routines_[index];
  if (h.done() && !r.dead) {
    r.dead = true;
    if (Component* c = r.owner.get()) --c->routineCount_;
  }
}

void Engine::stopRoutine(Component& owner, RoutineId id) {
  for (auto& r : routines_)
    if (r.id == id && !r.dead && r.owner.get() == &owner) {
      r.dead = true;
      --owner.routineCount_;
    }
}

void Engine::stopRoutines(Component& owner) {
  if (owner.routineCount_ == 0) return;
  for (auto& r : routines_)
    if (!r.dead && r.owner.get() == &owner) r.dead = true;
  owner.routineCount_ = 0;
}

void Engine::stopRoutinesInSubtree(SceneObject& obj) {
  // Called for each object that stops being active in hierarchy.
  for (auto& c : obj.components_) stopRoutines(*c);
}

void Engine::runRoutines() {
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    if (routines_[i].dead) continue;
    Component* owner = routines_[i].owner.get();
    if (!owner || owner->destroying_ || !owner->object().activeInHierarchy_) {
      routines_[i].dead = true;
      if (owner) owner->routineCount_ = std::max(0, owner->routineCount_ - 1);
      continue;
    }
    WaitState& w = routines_[i].handle.promise().wait;
    if (w.frameAwaited >= time_.frameCount) continue;
    bool due = false;
    switch (w.kind) {
      case WaitKind::NextFrame: due = true; break;
      case WaitKind::Scaled: due = time_.time - w.startedAt + kTimeTolerance >= w.seconds; break;
      case WaitKind::Realtime: due = time_.unscaledTime - w.startedAt + kTimeTolerance >= w.seconds; break;
      case WaitKind::Until: due = !w.until || w.until(); break;
    }
    if (due && !routines_[i].dead) resumeRoutineAt(i);
  }
  std::erase_if(routines_, [](RunningRoutine& r) {
    if (!r.dead) return false;
    if (r.handle) r.handle.destroy();
    return true;
  });
}

// ---------------------------------------------------------------------------------------------------------
// 9. messages, main-thread queue, application pause
// ---------------------------------------------------------------------------------------------------------

void Engine::sendMessage(SceneObject& obj, std::string_view method, const Arg& arg) {
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component& c = *obj.components_[i];
    if (c.destroying_) continue;
    if (const MethodInfo* m = c.type().findMethod(method)) m->call(c, arg);
  }
}

void Engine::runOnMainThread(std::function<void()> action) {
  std::lock_guard lock(mainThreadMutex_);
  mainThreadQueue_.push_back(std::move(action));
}

void Engine::drainMainThreadQueue() {
  {
    std::lock_guard lock(mainThreadMutex_);
    mainThreadDrain_.swap(mainThreadQueue_);
  }
  for (auto& action : mainThreadDrain_) action();
  mainThreadDrain_.clear();
}

void logInfo(std::string_view text) {
  if (Engine* e = Engine::current()) e->log().info(text);
}
void logWarning(std::string_view text) {
  if (Engine* e = Engine::current()) e->log().warning(text);
}
void logError(std::string_view text) {
  if (Engine* e = Engine::current()) e->log().error(text);
}

}  // namespace platform
