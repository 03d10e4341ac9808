// Pooled storage for scene objects and components, so a pass over them walks memory in order.
//
// Each type gets its own pool of fixed-size slots in 16 KiB chunks; a new object takes the first free slot
// of the oldest chunk that has one, so the objects of a freshly built scene lie in creation order, a type's
// next to each other, and the slots of destroyed ones are filled again before the pool grows. A chunk whose
// objects are all gone goes back to the heap. Objects never move: pointers and Ref<T> handles stay valid
// for their whole life. Pools outlive every engine (they belong to the process) and lock, so objects may
// come and go on any thread.
#pragma once

#include <cstddef>
#include <new>
#include <typeindex>

namespace platform::pool {

class SlabPool;

// Larger objects, and over-aligned ones, use the ordinary heap (forType gives no pool for them).
inline constexpr std::size_t kLargestSlot = 1024;

// The pool of one type's objects (slots rounded up to `granule` bytes, 16 or a cache line), or of
// objects of one size whose type is not known (a plain `new` of a component).
SlabPool* forType(std::type_index type, std::size_t size, std::size_t align, std::size_t granule);
SlabPool* forSize(std::size_t size);

void* allocate(SlabPool* pool, std::size_t size);
// Memory from allocate, of an object of this size (the heap's when it is larger than kLargestSlot).
void release(void* p, std::size_t size) noexcept;

// Live objects and chunks of all pools, for tests and the benchmarks.
struct Stats {
  std::size_t live = 0;
  std::size_t chunks = 0;
};
Stats stats();

template <class T>
SlabPool* of(std::size_t granule = 16) {
  static SlabPool* const p = forType(typeid(T), sizeof(T), alignof(T), granule);
  return p;
}

// A T built in its type's pool; T's class operator delete (Component's) gives the slot back.
template <class T>
T* make() {
  SlabPool* p = of<T>();
  if (!p) return new T();
  void* memory = allocate(p, sizeof(T));
  try {
    return ::new (memory) T();
  } catch (...) {
    release(memory, sizeof(T));
    throw;
  }
}

}  // namespace platform::pool
