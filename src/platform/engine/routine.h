// Timed routines as C++20 coroutines.
//
//   platform::Routine Blink(Light* l) {
//     for (;;) { l->toggle(); co_await platform::wait(0.5f); }
//   }
//   startRoutine(Blink(light));
//
// A routine belongs to the component that started it: it stops for good when that component is
// destroyed or its object stops being active in hierarchy. Disabling only the component leaves it
// running.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace platform {

enum class WaitKind { NextFrame, Scaled, Realtime, Until };

// What a suspended routine waits for; filled by the awaiters below.
struct WaitState {
  WaitKind kind = WaitKind::NextFrame;
  double seconds = 0;          // Scaled / Realtime
  double startedAt = 0;        // game time or real time at the await
  uint64_t frameAwaited = 0;   // a routine never resumes in the pass that suspended it
  std::function<bool()> until;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  // Hands the coroutine over to the engine's runner.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace routine_detail {
struct Awaiter {
  WaitState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};
}  // namespace routine_detail

// Scaled seconds; s <= 0 waits one frame.
routine_detail::Awaiter wait(float seconds);
routine_detail::Awaiter waitRealtime(float seconds);
routine_detail::Awaiter nextFrame();
// Tests the predicate from the next routine pass on.
routine_detail::Awaiter waitUntil(std::function<bool()> predicate);

using RoutineId = uint64_t;

}  // namespace platform
