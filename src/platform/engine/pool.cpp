#include "platform/engine/pool.h"

#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A slot given back reads as freed memory, so a use after destroy is still caught.
#define ROADCREW_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ROADCREW_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ROADCREW_POISON(p, n) ((void)(p), (void)(n))
#define ROADCREW_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace platform::pool {

namespace {

constexpr std::size_t kChunkBytes = 16384;
constexpr std::size_t kHeaderBytes = 64;  // keeps the first slot on a cache line of its own

struct FreeSlot {
  FreeSlot* next;
};

struct Chunk {
  SlabPool* pool;
  uint64_t serial;           // the order chunks were made in: addresses rise with it within a region
  FreeSlot* free = nullptr;  // slots given back, reused first
  std::size_t bumped = 0;    // slots handed out from the untouched tail so far
  std::size_t live = 0;
  Chunk* region = nullptr;     // the first chunk of the run of chunks allocated together
  uint32_t regionChunks = 0;   // in a region's first chunk: how many it holds
  uint32_t regionInUse = 0;    // in a region's first chunk: how many of them hold a live object
  uint32_t color = 0;          // bytes the first slot starts after the header, see SlabPool
};
static_assert(sizeof(Chunk) <= kHeaderBytes);

// Chunks come in regions, allocated together: one aligned allocation a chunk would lay them out every
// other 16 KiB, which wastes the gaps on this data and maps it to half the cache's sets. A pool's regions
// double up to this many chunks, so a scene's pools hold little more than they use.
constexpr std::size_t kSmallRegionChunks = 16;
// A pool past this many chunks takes regions of one huge page each, where the system allows it: a pass
// over a big scene's objects reads a line of each, one every few hundred bytes, and on small pages that
// is a new page (and TLB miss) every dozen objects.
constexpr std::size_t kHugeRegionChunks = 128;
constexpr std::size_t kHugePage = 2u << 20;
static_assert(kHugeRegionChunks * kChunkBytes == kHugePage);

Chunk* chunkOf(void* p) {
  return reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(p) & ~(std::uintptr_t{kChunkBytes} - 1));
}

char* body(Chunk& c) { return reinterpret_cast<char*>(&c) + kHeaderBytes; }
char* firstSlot(Chunk& c) { return body(c) + c.color; }

std::atomic<std::size_t> gLive{0};
std::atomic<std::size_t> gChunks{0};

}  // namespace

class SlabPool {
 public:
  // Slots of whole cache lines (objects) would start at the same line of every chunk, and each chunk's
  // lines a pass touches would fall on the same few cache sets: each next chunk starts its slots a line
  // further on, so they cover all of them.
  explicit SlabPool(std::size_t slot)
      : slot_(slot),
        colors_(slot % 64 == 0 && slot > 64 ? slot / 64 : 1),
        perChunk_((kChunkBytes - kHeaderBytes - (colors_ - 1) * 64) / slot) {}

  void* allocate() {
    std::lock_guard lock(mutex_);
    // The oldest chunk with room keeps a scene's objects in creation order and the pool compact.
    if (roomy_.empty()) addRegion();
    Chunk& c = *roomy_.begin()->second;
    if (c.live == 0) ++c.region->regionInUse;
    void* p;
    if (c.free) {
      p = c.free;
      ROADCREW_UNPOISON(p, slot_);
      c.free = c.free->next;
    } else {
      p = firstSlot(c) + c.bumped * slot_;
      ROADCREW_UNPOISON(p, slot_);
      ++c.bumped;
    }
    ++c.live;
    ++gLive;
    if (full(c)) roomy_.erase(roomy_.begin());
    return p;
  }

  void release(Chunk& c, void* p) {
    std::lock_guard lock(mutex_);
    --gLive;
    const bool wasFull = full(c);
    if (--c.live == 0) {
      // An empty chunk starts afresh; once its whole region is empty, the region goes back to the heap,
      // so a scene unload leaves nothing behind.
      c.free = nullptr;
      c.bumped = 0;
      ROADCREW_POISON(body(c), kChunkBytes - kHeaderBytes);
      if (wasFull) roomy_.emplace(c.serial, &c);
      Chunk& region = *c.region;
      if (--region.regionInUse == 0) freeRegion(region);
      return;
    }
    auto* slot = static_cast<FreeSlot*>(p);
    slot->next = c.free;
    c.free = slot;
    ROADCREW_POISON(static_cast<char*>(p) + sizeof(FreeSlot), slot_ - sizeof(FreeSlot));
    if (wasFull) roomy_.emplace(c.serial, &c);
  }

 private:
  bool full(const Chunk& c) const { return !c.free && c.bumped == perChunk_; }

  void addRegion() {
    // Small pools (most component types) take one chunk; a pool that grows takes ever larger regions.
    const std::size_t n = chunks_ >= kHugeRegionChunks ? kHugeRegionChunks
                                                        : std::min(kSmallRegionChunks, std::max<std::size_t>(1, chunks_));
    const std::size_t bytes = n * kChunkBytes;
    void* memory = std::aligned_alloc(bytes == kHugePage ? kHugePage : kChunkBytes, bytes);
    if (!memory) throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
    if (bytes == kHugePage) madvise(memory, bytes, MADV_HUGEPAGE);
#endif
    auto* first = static_cast<Chunk*>(memory);
    for (std::size_t k = 0; k < n; ++k) {
      auto* c = new (static_cast<char*>(memory) + k * kChunkBytes) Chunk{this, nextSerial_++};
      c->region = first;
      // Shifted by one more with each region: the chunks at the same place of two huge pages map to the
      // same cache sets, and 128 chunks a region would otherwise give them the same colour whenever the
      // colours divide 128 (slots of 4 lines, say).
      c->color = static_cast<uint32_t>((k + regions_) % colors_ * 64);
      ROADCREW_POISON(body(*c), kChunkBytes - kHeaderBytes);
      roomy_.emplace(c->serial, c);
    }
    first->regionChunks = static_cast<uint32_t>(n);
    ++regions_;
    chunks_ += n;
    gChunks += n;
  }

  void freeRegion(Chunk& region) {
    const std::size_t n = region.regionChunks;
    for (std::size_t k = 0; k < n; ++k) {
      auto* c = reinterpret_cast<Chunk*>(reinterpret_cast<char*>(&region) + k * kChunkBytes);
      roomy_.erase({c->serial, c});
      ROADCREW_UNPOISON(body(*c), kChunkBytes - kHeaderBytes);
    }
    chunks_ -= n;
    gChunks -= n;
    std::free(&region);
  }

  std::mutex mutex_;
  const std::size_t slot_;
  const std::size_t colors_;
  const std::size_t perChunk_;
  std::set<std::pair<uint64_t, Chunk*>> roomy_;  // chunks with a free slot, oldest first
  std::size_t chunks_ = 0;
  uint64_t nextSerial_ = 0;
  std::size_t regions_ = 0;  // made so far, freed or not
};

namespace {

std::mutex& registryMutex() {
  static std::mutex m;
  return m;
}

std::size_t roundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

SlabPool* lookUp(std::map<std::pair<std::type_index, std::size_t>, std::unique_ptr<SlabPool>>& pools,
                 std::type_index type, std::size_t slot) {
  std::lock_guard lock(registryMutex());
  auto& p = pools[{type, slot}];
  if (!p) p = std::make_unique<SlabPool>(slot);
  return p.get();
}

// Never destroyed: an object made from a pool may outlive every static of the process.
auto& pools() {
  static auto* map = new std::map<std::pair<std::type_index, std::size_t>, std::unique_ptr<SlabPool>>();
  return *map;
}

struct SizeOnly {};

}  // namespace

SlabPool* forType(std::type_index type, std::size_t size, std::size_t align, std::size_t granule) {
  // An over-aligned type's delete goes to the aligned heap form, so it must come from the heap too.
  if (size > kLargestSlot || align > __STDCPP_DEFAULT_NEW_ALIGNMENT__) return nullptr;
  return lookUp(pools(), type, roundUp(size, granule));
}

SlabPool* forSize(std::size_t size) {
  if (size > kLargestSlot) return nullptr;
  return lookUp(pools(), typeid(SizeOnly), roundUp(size, 16));
}

void* allocate(SlabPool* pool, std::size_t size) {
  if (!pool) return ::operator new(size);
  return pool->allocate();
}

void release(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (size > kLargestSlot) {
    ::operator delete(p);
    return;
  }
  Chunk* c = chunkOf(p);
  c->pool->release(*c, p);
}

Stats stats() { return {gLive.load(), gChunks.load()}; }

}  // namespace platform::pool
