// Destroying: requests, delayed destroys, the one teardown of components, scene unloads. A destroy takes
// effect at the end of the frame; from the request on, the components get no start, per-frame, physics,
// contact, scheduled or routine calls, only their onDisable and onDestroy.
#include <algorithm>
#include <unordered_set>

#include "platform/engine/engine.h"

namespace platform {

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
  for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi]->onDestroyRequested(*c);
  // Torn down at the end of the frame; the object itself stays.
  pendingComponentDestroys_.emplace_back(c);
}

void Engine::markDestroying(SceneObject& obj) {
  obj.destroying_ = true;
  for (auto& c : obj.components_) c->destroying_ = true;
  for (size_t mi = 0; mi < modules_.size(); ++mi) {
    modules_[mi]->onDestroyRequested(obj);
    for (auto& c : obj.components_) modules_[mi]->onDestroyRequested(*c);
  }
  for (Transform* t : obj.transform_.children_) markDestroying(t->object());
}

void Engine::requestDestroy(SceneObject& obj) {
  if (obj.destroying_) return;
  markDestroying(obj);
  destroyQueue_.emplace_back(&obj);
}

// The components of a tree of objects (in tree order, each object's read afresh, since a hook may add one),
// or one component alone, go down in phases: their routines stop, then every onDisable runs, then every
// onDestroy (for those that woke), then the modules forget them. Each phase reaches them all before the
// next begins.
void Engine::tearDown(const std::vector<SceneObject*>& tree, Component* alone) {
  auto forEach = [&](auto&& step) {
    if (alone) {
      step(*alone);
      return;
    }
    for (SceneObject* o : tree)
      for (size_t i = 0; i < o->components_.size(); ++i) step(*o->components_[i]);
  };
  forEach([&](Component& c) { routines_.stopAll(c); });
  forEach([&](Component& c) { disableComponent(c); });
  forEach([&](Component& c) {
    if (c.stage_ == Component::Stage::Destroyed) return;
    const bool woke = c.hasWoken();
    c.stage_ = Component::Stage::Destroyed;
    if (woke) c.onDestroy();
  });
  auto forget = [&](Component& c) {
    for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi]->onComponentDestroyed(c);
  };
  if (alone) {
    forget(*alone);
  } else {
    for (SceneObject* o : tree) {
      for (size_t i = 0; i < o->components_.size(); ++i) forget(*o->components_[i]);
      for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi]->onObjectDestroyed(*o);
    }
  }
  removeFinalizedFromLists();
}

void Engine::finishDestroyMany(const std::vector<SceneObject*>& tops) {
  std::vector<SceneObject*> order;
  for (SceneObject* t : tops) collectTree(*t, order);
  tearDown(order, nullptr);
  std::unordered_set<SceneObject*> dying(order.begin(), order.end());
  for (SceneObject* t : tops)
    if (t->transform_.parent_) t->transform_.detachFromParent();
  // One pass over the roots: a scene unload takes thousands of them at once.
  std::erase_if(roots_, [&](SceneObject* r) { return dying.count(r) > 0; });
  std::erase_if(owned_, [&](const std::unique_ptr<SceneObject>& o) { return dying.count(o.get()) > 0; });
}

void Engine::finishComponentDestroys() {
  std::vector<Ref<Component>> pending;
  pending.swap(pendingComponentDestroys_);
  for (auto& ref : pending) {
    Component* c = ref.get();
    if (!c || c->stage_ == Component::Stage::Destroyed) continue;
    tearDown({}, c);
    auto& comps = c->object().components_;
    std::erase_if(comps, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
}

void Engine::removeFinalizedFromLists() {
  auto gone = [](Component* c) { return c->stage_ == Component::Stage::Destroyed; };
  std::erase_if(updateList_, gone);
  std::erase_if(lateUpdateList_, gone);
  std::erase_if(fixedUpdateList_, gone);
}

// The end of the frame's destroys: the delayed ones that are due, then every queued one. onDestroy may ask
// for more, so it goes on until nothing is queued.
void Engine::finishDestroys() {
  for (size_t i = 0; i < delayedDestroys_.size();) {
    if (time_.time + kTimeTolerance >= delayedDestroys_[i].due) {
      if (SceneObject* o = delayedDestroys_[i].target.get()) requestDestroy(*o);
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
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
}

void Engine::unloadScene() {
  std::vector<SceneObject*> tops;
  for (SceneObject* r : roots_)
    if (!r->keepAcrossLoads_) tops.push_back(r);
  for (SceneObject* t : tops) markDestroying(*t);
  finishDestroyMany(tops);
}

}  // namespace platform
