// Scene objects: a name, a tag, a render layer, an active flag, a transform and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/pool.h"
#include "platform/engine/transform.h"

namespace platform {

class Component;
class Engine;
struct TypeInfo;

class SceneObject : public EngineObject {
 public:
  SceneObject(Engine& engine, std::string name);
  ~SceneObject() override;

  // Objects live in one pool in creation order, a cache line to a slot's start (pool.h), so the
  // transforms a frame writes lie in the order the passes reach them.
  static void* operator new(std::size_t size) {
    return pool::allocate(size == sizeof(SceneObject) ? pool::of<SceneObject>(64) : pool::forSize(size), size);
  }
  static void operator delete(void* p, std::size_t size) noexcept { pool::release(p, size); }

  Engine& engine() const { return engine_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // --- activity ---------------------------------------------------------------
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs the awake/onEnable/onDisable hooks it causes before it returns.
  void setActive(bool active);
  // Destroy was requested; the object is gone at the end of the frame (or its delay).
  bool isDestroying() const { return destroying_; }

  // --- components -------------------------------------------------------------
  template <class T>
  T* addComponent();
  Component* addComponent(const TypeInfo& type);

  template <class T>
  T* getComponent() const;
  Component* getComponent(const TypeInfo& type) const;
  template <class T>
  std::vector<T*> getComponents() const;
  template <class T>
  T* getComponentInParent() const;  // self first, then ancestors; only active objects, like a search by a player
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;  // self first, then descendants in tree order

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // --- hierarchy shortcuts ----------------------------------------------------
  SceneObject* parentObject() const;
  // By name or path ("Arm/Bucket") below this object.
  SceneObject* find(std::string_view path) const;

 private:
  friend class Engine;
  friend class Transform;

  void onParentChanged(bool wasRoot);
  size_t rootIndex() const;
  void attachComponent(std::unique_ptr<Component> c);

  // The engine and the transform first: per-frame code reads these and little else.
  Engine& engine_;
  Transform transform_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  bool keepAcrossLoads_ = false;
  int layer_ = 0;
  std::string name_;
  std::string tag_ = "Untagged";
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform

#include "platform/engine/component.h"
#include "platform/engine/object_inl.h"
#include "platform/reflect/response_list.h"
