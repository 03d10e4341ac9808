/*
 * Builds up a scene object and answers look-ups on it, leaving activity and hooks to the engine. A
 * new component is made by its type's factory, tied to its object, stored, and then registered
 * with the engine, which may run its first hooks at once. A parent change updates the engine's
 * list of roots before activity is worked out again.
 */
#include "platform/engine/object.h"

#include <algorithm>

namespace platform {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(engine), transform_(*this), name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Components go first, while their object is still whole.
  components_.clear();
}

void SceneObject::setLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void SceneObject::setActive(bool active) { engine_.setActiveInternal(*this, active); }

Component* SceneObject::addComponent(const TypeInfo& type) {
  // A type without a factory, or one for an asset, adds nothing and gives null.
  if (!type.factory || type.isAsset) return nullptr;
  std::unique_ptr<EngineObject> made = type.factory();
  auto* c = static_cast<Component*>(made.release());
  c->handleBlock()->type = &type;
  attachComponent(std::unique_ptr<Component>(c));
  return c;
}

void SceneObject::attachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = this;
  // Stored before registering, since awake can run in there and may look the component up on its
  // object.
  components_.push_back(std::move(c));
  engine_.registerComponent(*raw);
}

void SceneObject::onParentChanged(bool wasRoot) {
  const bool isRoot = transform_.parent_ == nullptr;
  auto& roots = engine_.roots_;
  if (wasRoot && !isRoot) roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
  if (!wasRoot && isRoot) roots.push_back(this);
  // Moving under an inactive parent hides, under an active one shows: run the hooks that causes.
  engine_.applyActivityChange(*this);
}

// The first match in the order of attaching wins; a component waiting to be destroyed is passed
// over.
Component* SceneObject::getComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (!c->isDestroying() && c->type().isA(type)) return c.get();
  return nullptr;
}

SceneObject* SceneObject::parentObject() const {
  return transform_.parent() ? &transform_.parent()->object() : nullptr;
}

SceneObject* SceneObject::find(std::string_view path) const {
  Transform* t = transform_.find(path);
  return t ? &t->object() : nullptr;
}

// An object that is not a root gets the number of roots, one past the last index.
size_t SceneObject::rootIndex() const {
  const auto& roots = engine_.roots();
  return static_cast<size_t>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

}  // namespace platform
