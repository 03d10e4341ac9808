// Weak handles to engine objects.
//
// Every reference the game holds to a scene object, a component or an asset is a Ref<T>. A Ref reads as
// null once its target has been destroyed, so a stale reference is never a dangling pointer: that is the
// engine's answer to "a destroyed object compares equal to null".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace platform {

class Engine;
class EngineObject;

// Shared by an object and every Ref to it; the object clears `target` when it dies.
struct HandleBlock {
  EngineObject* target = nullptr;
};

// Base of everything a Ref can point at: scene objects, components, assets.
class EngineObject {
 public:
  EngineObject();
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;
  virtual ~EngineObject();

  const std::shared_ptr<HandleBlock>& handleBlock() const { return handle_; }
  uint64_t instanceId() const { return instanceId_; }

 private:
  std::shared_ptr<HandleBlock> handle_;
  uint64_t instanceId_;
};

// Untyped part of a Ref, so the loader and the response lists can set any reference generically.
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const EngineObject* target)
      : block_(target ? target->handleBlock() : nullptr) {}

  EngineObject* rawTarget() const { return block_ ? block_->target : nullptr; }
  void resetTo(const EngineObject* target) { block_ = target ? target->handleBlock() : nullptr; }
  void reset() { block_.reset(); }
  // True when the Ref was set but its target is gone.
  bool isStale() const { return block_ && !block_->target; }

 protected:
  std::shared_ptr<HandleBlock> block_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : RefBase(static_cast<const EngineObject*>(target)) {}
  Ref(T& target) : RefBase(static_cast<const EngineObject*>(&target)) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : RefBase(static_cast<const EngineObject*>(other.get())) {}

  T* get() const {
    EngineObject* p = rawTarget();
    return p ? static_cast<T*>(p) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
};

}  // namespace platform
