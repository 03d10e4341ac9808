// What one frame of the engine core costs with a busy scene: N objects laid out on a square grid, each
// turned about Y by a per-frame component at 30 degrees a second, one in ten also running a long
// out-quadratic tween of its height. Prints
//   us_per_frame=X
//   allocs_per_frame=Y
// for --frames simulated 1/60 s frames after one warm-up frame. --n and --frames change the sizes; any
// --benchmark_* argument runs the same frame under Google Benchmark instead.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform/engine/engine.h"
#include "platform/tween/tween.h"

// --- counting allocations ---------------------------------------------------------------------------------
// Every operator new of the process goes through here, so the timed frames can be checked for allocation.

namespace {
std::atomic<uint64_t> gAllocations{0};
}  // namespace

namespace {
// Out of line, so the compiler does not pair a free() it can see with the operator new it can see.
[[gnu::noinline]] void* take(std::size_t size) { return std::malloc(size ? size : 1); }
[[gnu::noinline]] void give(void* p) noexcept { std::free(p); }
}  // namespace

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = take(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { give(p); }
void operator delete[](void* p) noexcept { give(p); }
void operator delete(void* p, std::size_t) noexcept { give(p); }
void operator delete[](void* p, std::size_t) noexcept { give(p); }
void* operator new(std::size_t size, std::align_val_t align) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* p, std::align_val_t) noexcept { give(p); }
void operator delete[](void* p, std::align_val_t) noexcept { give(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { give(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { give(p); }

namespace {

using namespace platform;

struct Spinner : Component {
  void update() override { transform().rotate({0, 30.0f * engine().time().deltaTime, 0}); }
};

struct Scene {
  std::unique_ptr<Engine> engine;
};

Scene build(int n) {
  Scene s{std::make_unique<Engine>()};
  Engine& e = *s.engine;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  Engine::WakeBatch batch(e);
  for (int i = 0; i < n; ++i) {
    SceneObject* obj = e.createObject("Cube");
    obj->transform().setPosition({2.0f * static_cast<float>(i % side), 0, 2.0f * static_cast<float>(i / side)});
    obj->addComponent<Spinner>();
    if (i % 10 == 0) tween::moveAxis(*obj, Axis::Y, 5, 1000).ease(Ease::OutQuad);
  }
  return s;
}

struct Options {
  int n = 10000;
  int frames = 600;
};

bool parseInt(const char* text, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (!text[0] || *end || v <= 0 || v > 100000000) return false;
  out = static_cast<int>(v);
  return true;
}

// --n N, --n=N, --frames F, --frames=F.
bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = nullptr;
    int* slot = nullptr;
    for (auto [key, target] : {std::pair<std::string, int*>{"--n", &o.n}, {"--frames", &o.frames}}) {
      if (arg == key && i + 1 < argc) {
        value = argv[++i], slot = target;
      } else if (arg.rfind(key + "=", 0) == 0) {
        value = argv[i] + key.size() + 1, slot = target;
      }
      if (slot) break;
    }
    if (!slot) {
      std::fprintf(stderr, "engine_frame: unknown argument '%s' (use --n N --frames F)\n", argv[i]);
      return false;
    }
    if (!parseInt(value, *slot)) {
      std::fprintf(stderr, "engine_frame: '%s' needs a positive whole number, got '%s'\n", arg.c_str(), value);
      return false;
    }
  }
  return true;
}

void BM_EngineFrame(benchmark::State& state) {
  Scene s = build(static_cast<int>(state.range(0)));
  s.engine->tick();
  for (auto _ : state) s.engine->tick();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--benchmark", 11) == 0) {
      benchmark::Initialize(&argc, argv);
      benchmark::RunSpecifiedBenchmarks();
      benchmark::Shutdown();
      return 0;
    }
  }
  Options o;
  if (!parse(argc, argv, o)) return 2;

  Scene s = build(o.n);
  Engine& e = *s.engine;
  e.tick();  // starts run; tweens are first advanced from here on

  const uint64_t allocationsBefore = gAllocations.load();
  const auto t0 = std::chrono::steady_clock::now();
  for (int f = 0; f < o.frames; ++f) e.tick();
  const auto t1 = std::chrono::steady_clock::now();
  const uint64_t allocations = gAllocations.load() - allocationsBefore;

  const double us = std::chrono::duration<double, std::micro>(t1 - t0).count() / o.frames;
  std::printf("objects=%d frames=%d tweens=%zu\n", o.n, o.frames, e.module<TweenModule>().liveCount());
  std::printf("us_per_frame=%.1f\n", us);
  std::printf("allocs_per_frame=%.3f\n", static_cast<double>(allocations) / o.frames);
  return 0;
}
