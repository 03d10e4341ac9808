// Template parts of SceneObject and Component; included from object.h only.
#pragma once

#include "platform/engine/engine.h"

namespace platform {

template <class T>
T* SceneObject::addComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T*>(addComponent(engine_.registry().add<T>()));
}

// The cast holds because the untyped look-up returns only a component whose type passes isA for T.
template <class T>
T* SceneObject::getComponent() const {
  const TypeInfo& want = engine_.registry().add<T>();
  return static_cast<T*>(getComponent(want));
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
  const TypeInfo& want = engine_.registry().add<T>();
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->isDestroying() && c->type().isA(want)) out.push_back(static_cast<T*>(c.get()));
  return out;
}

// Starts at this object's own transform and climbs to the root, so the nearest match wins.
template <class T>
T* SceneObject::getComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (T* c = t->object().getComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
  // An inactive object ends the search of its whole branch, as nothing below it can be active in
  // the hierarchy.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* c = getComponent<T>()) return c;
  for (const Transform* child : transform_.children()) {
    if (T* c = child->object().getComponentInChildren<T>(includeInactive)) return c;
  }
  return nullptr;
}

// A component that is enabled but still waits for its start is at stage Enabled, not Running, so
// it may not run yet.
inline bool Engine::mayRun(const Component& c) {
  return c.stage_ == Component::Stage::Running && !c.destroying_;
}

// Both go through object_, which attachComponent sets, so neither may be called on a component
// before it is attached.
inline Transform& Component::transform() const { return object_->transform(); }
inline Engine& Component::engine() const { return object_->engine(); }

template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}

template <class T>
T* Engine::findObjectOfType() {
  return static_cast<T*>(findObjectOfType(registry_.add<T>()));
}

template <class T>
std::vector<T*> Engine::findObjectsOfType() {
  std::vector<T*> out;
  for (Component* c : findObjectsOfType(registry_.add<T>())) out.push_back(static_cast<T*>(c));
  return out;
}

// Null means either that no asset has this name or that the one found is not a T.
template <class T>
T* AssetStore::get(std::string_view name) {
  Asset* a = find(name);
  if (!a) return nullptr;
  return a->type().isA(engine_.registry().add<T>()) ? static_cast<T*>(a) : nullptr;
}

template <class T>
T* AssetStore::create(std::string name) {
  static_assert(std::is_base_of_v<Asset, T>);
  const TypeInfo& type = engine_.registry().add<T>();
  return static_cast<T*>(adopt(std::move(name), std::make_unique<T>(), type));
}

// Returns the first module that is an M or derives from it, and makes one from the engine if there
// is none. The reference outlasts growth of the list, which moves the owning pointers and not the
// modules.
template <class M>
M& Engine::module() {
  for (auto& m : modules_)
    if (auto* p = dynamic_cast<M*>(m.get())) return *p;
  return addModule(std::make_unique<M>(*this));
}

template <class M>
M& Engine::addModule(std::unique_ptr<M> m) {
  // Taken before the move, which leaves m null.
  M& ref = *m;
  modules_.push_back(std::move(m));
  return ref;
}

}  // namespace platform
