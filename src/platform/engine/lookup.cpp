// Finding objects and components, and calling operations on them by name.
#include "platform/engine/engine.h"

namespace platform {

namespace {

// Depth first: an object's own components come before its children's, and the first match ends the
// search. An object inactive in hierarchy cuts off its whole branch.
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

// Splits at the first slash: "HUD/Panels/Pause" looks for a root "HUD", whose transform then finds
// "Panels/Pause". Without a slash, substr(0, npos) keeps the whole name.
SceneObject* Engine::findObject(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (SceneObject* r : roots_) {
    if (!r->activeInHierarchy_ || r->destroying_ || r->name() != head) continue;
    if (slash == std::string_view::npos) return r;
    Transform* t = r->transform_.find(path.substr(slash + 1));
    // A miss or an inactive target moves on to the next root, since several roots may share a
    // name.
    if (t && t->object().activeInHierarchy_) return &t->object();
  }
  return nullptr;
}

void Engine::sendMessage(SceneObject& obj, std::string_view method, const Arg& arg) {
  // By index, because an operation may add a component and grow the vector, which would invalidate
  // iterators; the added one is then reached too.
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component& c = *obj.components_[i];
    if (c.destroying_) continue;
    // Components without the operation are passed over silently, unlike Component::invoke, which
    // logs an error.
    if (const MethodInfo* m = c.type().findMethod(method)) m->call(c, arg);
  }
}

}  // namespace platform
