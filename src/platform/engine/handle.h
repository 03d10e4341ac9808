// Weak handles to engine objects.
//
// Every reference the game holds to a scene object, a component or an asset is a Ref<T>. A Ref reads as
// null once its target has been destroyed, so a stale reference is never a dangling pointer: that is the
// engine's answer to "a destroyed object compares equal to null".
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace platform {

class Engine;
class EngineObject;
struct TypeInfo;

// Shared by an object and every Ref to it; the object clears `target` when it dies, and the last of them
// to let go frees it. Counted in place, so an object holds one pointer to it rather than a shared_ptr's two.
struct HandleBlock {
  EngineObject* target = nullptr;
  uint64_t instanceId = 0;
  // A component's type: asked for by look-ups, not by the frame, so it is kept here rather than in the
  // component, which the passes read one after another.
  const TypeInfo* type = nullptr;
  std::atomic<uint32_t> refs{1};

  void retain() { refs.fetch_add(1, std::memory_order_relaxed); }
  void release() {
    if (refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
};

// Base of everything a Ref can point at: scene objects, components, assets. It holds nothing but the
// handle, so the fields a frame reads start near the object's vtable pointer.
class EngineObject {
 public:
  EngineObject();
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;
  virtual ~EngineObject();

  HandleBlock* handleBlock() const { return handle_; }
  uint64_t instanceId() const { return handle_->instanceId; }

 private:
  HandleBlock* handle_;
};

// Untyped part of a Ref, so the loader and the response lists can set any reference generically.
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const EngineObject* target) : block_(target ? target->handleBlock() : nullptr) {
    if (block_) block_->retain();
  }
  RefBase(const RefBase& other) : block_(other.block_) {
    if (block_) block_->retain();
  }
  RefBase(RefBase&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
  RefBase& operator=(const RefBase& other) {
    if (other.block_) other.block_->retain();
    drop();
    block_ = other.block_;
    return *this;
  }
  RefBase& operator=(RefBase&& other) noexcept {
    if (this != &other) {
      drop();
      block_ = other.block_;
      other.block_ = nullptr;
    }
    return *this;
  }
  ~RefBase() { drop(); }

  EngineObject* rawTarget() const { return block_ ? block_->target : nullptr; }
  void resetTo(const EngineObject* target) {
    HandleBlock* next = target ? target->handleBlock() : nullptr;
    if (next) next->retain();
    drop();
    block_ = next;
  }
  void reset() {
    drop();
    block_ = nullptr;
  }
  // True when the Ref was set but its target is gone.
  bool isStale() const { return block_ && !block_->target; }

 private:
  void drop() {
    if (block_) block_->release();
  }

  HandleBlock* block_ = nullptr;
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
