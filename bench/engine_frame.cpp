// What one frame of the engine core costs with a busy scene, beside the bare loop that does the same work.
//
// The engine's scene: N root objects on a square grid, each turned about Y by a per-frame component at
// 30 degrees a second, one in ten also running a long out-quadratic tween of its height. The bare loop: the
// same turns and the same tween over plain arrays of poses, one virtual call an object and nothing of the
// engine (no lifecycle checks, handles, modules or passes), which is the limit this work can reach.
//
// By default both run at 1,000, 10,000 and 100,000 objects in one process, interleaved round by round
// (engine, bare, engine, ...), and it prints per size the medians, their ratio and the engine's allocations:
//   objects=N engine_us=X bare_us=Y ratio=R allocs_per_frame=A
// --sizes A,B,C and --rounds R change that. --only engine|bare --n N --frames F runs one side alone for F
// frames after one warm-up frame (for instruction counts under valgrind) and prints us_per_frame. Any
// --benchmark_* argument runs the engine's frame under Google Benchmark instead.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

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

constexpr float kTurnDegreesPerSecond = 30.0f;
constexpr float kTweenHeight = 5.0f;
constexpr float kTweenSeconds = 1000.0f;

// --- the engine's scene -------------------------------------------------------------------------------------

struct Spinner : Component {
  void update() override { transform().rotate({0, kTurnDegreesPerSecond * engine().time().deltaTime, 0}); }
};

Vec3 gridPoint(int i, int side) {
  return {2.0f * static_cast<float>(i % side), 0, 2.0f * static_cast<float>(i / side)};
}

int sideOf(int n) { return static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))); }

std::unique_ptr<Engine> buildEngine(int n) {
  auto e = std::make_unique<Engine>();
  const int side = sideOf(n);
  Engine::WakeBatch batch(*e);
  for (int i = 0; i < n; ++i) {
    SceneObject* obj = e->createObject("Cube");
    obj->transform().setPosition(gridPoint(i, side));
    obj->addComponent<Spinner>();
    if (i % 10 == 0) tween::moveAxis(*obj, Axis::Y, kTweenHeight, kTweenSeconds).ease(Ease::OutQuad);
  }
  return e;
}

// --- the bare loop ------------------------------------------------------------------------------------------
// The same per-object work as the engine's frame, on plain arrays: a pose with the transform's dirty flags,
// one virtual call an object that turns it exactly as Transform::rotate does, and one loop over the tweens
// that eases each height as the tween module does.

struct BarePose {
  bool worldDirty = false;
  bool changed = true;
  Quat rotation{1, 0, 0, 0};
  Vec3 position{0, 0, 0};
  Vec3 scale{1, 1, 1};
};

struct BareBehaviour {
  virtual ~BareBehaviour() = default;
  virtual void update(float dt) = 0;
};

struct BareSpinner final : BareBehaviour {
  explicit BareSpinner(BarePose& p) : pose(&p) {}
  // Out of line, so the loop pays a real call an object as the engine's pass does.
  [[gnu::noinline]] void update(float dt) override {
    const Quat q = pose->rotation * math::euler({0, kTurnDegreesPerSecond * dt, 0});
    const float len2 = glm::dot(q, q);
    pose->rotation = std::abs(len2 - 1.0f) < 1e-5f ? q : glm::normalize(q);
    pose->worldDirty = pose->changed = true;
  }
  BarePose* pose;
};

struct BareTween {
  BarePose* target;
  float from, to;
  double start, duration;
};

struct BareScene {
  std::vector<BarePose> poses;
  std::vector<BareSpinner> spinners;
  std::vector<BareBehaviour*> behaviours;
  std::vector<BareTween> tweens;
  double time = 0;

  explicit BareScene(int n) : poses(static_cast<size_t>(n)) {
    const int side = sideOf(n);
    spinners.reserve(poses.size());
    for (int i = 0; i < n; ++i) {
      BarePose& p = poses[static_cast<size_t>(i)];
      p.position = gridPoint(i, side);
      spinners.emplace_back(p);
      behaviours.push_back(&spinners.back());
      if (i % 10 == 0) tweens.push_back({&p, p.position.y, kTweenHeight, 0, kTweenSeconds});
    }
  }

  void tick(float dt) {
    time += dt;
    for (BareBehaviour* b : behaviours) b->update(dt);
    for (const BareTween& t : tweens) {
      const float f = eased(Ease::OutQuad, static_cast<float>((time - t.start) / t.duration));
      t.target->position.y = t.from + (t.to - t.from) * f;
      t.target->worldDirty = t.target->changed = true;
    }
  }
};

constexpr float kFrame = 1.0f / 60.0f;

// --- measuring ----------------------------------------------------------------------------------------------

template <class Frame>
double microsecondsPerFrame(int frames, Frame&& frame) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int f = 0; f < frames; ++f) frame();
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::micro>(t1 - t0).count() / frames;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

struct Options {
  std::vector<int> sizes{1000, 10000, 100000};
  int rounds = 15;
  std::string only;  // "engine" or "bare": one side, --n objects, --frames frames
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

bool parseSizes(const char* text, std::vector<int>& out) {
  out.clear();
  std::string item;
  for (const char* c = text;; ++c) {
    if (*c == ',' || *c == '\0') {
      int v = 0;
      if (!parseInt(item.c_str(), v)) return false;
      out.push_back(v);
      item.clear();
      if (*c == '\0') return true;
    } else {
      item += *c;
    }
  }
}

// --key value or --key=value for --n, --frames, --rounds, --sizes and --only.
bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string key = arg;
    const char* value = nullptr;
    if (const size_t eq = arg.find('='); eq != std::string::npos) {
      key = arg.substr(0, eq);
      value = argv[i] + eq + 1;
    } else if (i + 1 < argc) {
      value = argv[++i];
    }
    bool ok = value != nullptr;
    if (key == "--n") {
      ok = ok && parseInt(value, o.n);
    } else if (key == "--frames") {
      ok = ok && parseInt(value, o.frames);
    } else if (key == "--rounds") {
      ok = ok && parseInt(value, o.rounds);
    } else if (key == "--sizes") {
      ok = ok && parseSizes(value, o.sizes);
    } else if (key == "--only") {
      ok = ok && (std::strcmp(value, "engine") == 0 || std::strcmp(value, "bare") == 0);
      if (ok) o.only = value;
    } else {
      std::fprintf(stderr, "engine_frame: unknown argument '%s' (use --sizes A,B,C --rounds R, or --only engine|bare --n N --frames F)\n", argv[i]);
      return false;
    }
    if (!ok) {
      std::fprintf(stderr, "engine_frame: '%s' needs %s, got '%s'\n", key.c_str(),
                   key == "--only" ? "engine or bare" : key == "--sizes" ? "positive whole numbers separated by commas" : "a positive whole number",
                   value ? value : "nothing");
      return false;
    }
  }
  return true;
}

int runOne(const Options& o) {
  double us = 0;
  if (o.only == "bare") {
    BareScene bare(o.n);
    bare.tick(kFrame);
    us = microsecondsPerFrame(o.frames, [&] { bare.tick(kFrame); });
  } else {
    auto e = buildEngine(o.n);
    e->tick();  // starts run; tweens are first advanced from here on
    us = microsecondsPerFrame(o.frames, [&] { e->tick(); });
  }
  std::printf("side=%s objects=%d frames=%d us_per_frame=%.1f\n", o.only.c_str(), o.n, o.frames, us);
  return 0;
}

// Each size's engine and bare scene live side by side; every round times each of them once, so a busy
// machine's slow stretches fall on both sides alike.
int runSideBySide(const Options& o) {
  struct Size {
    int n;
    int frames;  // about two million object updates a sample
    std::unique_ptr<Engine> engine;
    std::unique_ptr<BareScene> bare;
    std::vector<double> engineUs, bareUs;
    uint64_t allocations = 0;
    uint64_t engineFrames = 0;
  };
  std::vector<Size> sizes;
  for (int n : o.sizes) {
    Size s{n, std::max(4, 2000000 / n), buildEngine(n), std::make_unique<BareScene>(n), {}, {}, 0, 0};
    // The first frame runs the starts, the second the tweens' first step, which captures their start values.
    s.engine->tick();
    s.engine->tick();
    s.bare->tick(kFrame);
    sizes.push_back(std::move(s));
  }
  for (int r = 0; r < o.rounds; ++r) {
    for (Size& s : sizes) {
      const uint64_t before = gAllocations.load();
      const double us = microsecondsPerFrame(s.frames, [&] { s.engine->tick(); });
      s.allocations += gAllocations.load() - before;
      s.engineUs.push_back(us);
      s.engineFrames += static_cast<uint64_t>(s.frames);
      s.bareUs.push_back(microsecondsPerFrame(s.frames, [&] { s.bare->tick(kFrame); }));
    }
  }
  for (const Size& s : sizes) {
    const double engine = median(s.engineUs), bare = median(s.bareUs);
    std::printf("objects=%d engine_us=%.1f bare_us=%.1f ratio=%.2f allocs_per_frame=%.3f\n", s.n, engine, bare,
                engine / bare, static_cast<double>(s.allocations) / static_cast<double>(s.engineFrames));
  }
  return 0;
}

void BM_EngineFrame(benchmark::State& state) {
  auto e = buildEngine(static_cast<int>(state.range(0)));
  e->tick();
  for (auto _ : state) e->tick();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_BareLoop(benchmark::State& state) {
  BareScene bare(static_cast<int>(state.range(0)));
  bare.tick(kFrame);
  for (auto _ : state) bare.tick(kFrame);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareLoop)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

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
  return o.only.empty() ? runSideBySide(o) : runOne(o);
}
