// Where the simulated ad network delivers its callbacks.
//
// Real ad SDKs call back on threads of their own; the simulated network does the same through a
// ThreadDispatcher. Tasks carry a due time on the engine's real-time clock (simulated time in headless
// runs), so a load that takes 1.5 s takes 1.5 s of the game's clock whatever the machine's speed.
//
//   Lockstep   the engine hands the thread each tick's time at the start of the tick and waits until
//              everything due has run: callbacks stay on the network's thread, yet a headless run
//              with a seed plays out the same every time.
//   FreeRunning the thread watches the clock by itself, as a real SDK does; the thread-sanitizer run
//              of the mediation tests uses it.
//
// Tests that want every step in hand use a ManualDispatcher and pump it on their own thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace platform::adsdk {

class Dispatcher {
 public:
  using Task = std::function<void()>;
  virtual ~Dispatcher() = default;

  // From any thread: run `task` once the clock reaches `due`. Tasks due at the same time run in
  // posting order.
  virtual void post(double due, Task task) = 0;
  // The start of a tick, on the main thread: the clock now reads `now`.
  virtual void advanceTo(double now) {}
  // After it returns no task runs again; pending ones are dropped.
  virtual void shutdown() = 0;
};

// A queue of due tasks, ordered by due time, then posting order.
class TaskQueue {
 public:
  void push(double due, Dispatcher::Task task) { tasks_.emplace(Key{due, ++seq_}, std::move(task)); }
  bool hasDue(double now) const { return !tasks_.empty() && tasks_.begin()->first.first <= now; }
  Dispatcher::Task pop() {
    auto node = tasks_.extract(tasks_.begin());
    return std::move(node.mapped());
  }
  size_t size() const { return tasks_.size(); }
  void clear() { tasks_.clear(); }

 private:
  using Key = std::pair<double, uint64_t>;
  std::map<Key, Dispatcher::Task> tasks_;
  uint64_t seq_ = 0;
};

class ManualDispatcher : public Dispatcher {
 public:
  void post(double due, Task task) override;
  void shutdown() override;
  // Runs, on the calling thread, every task due by `now`, those they post included; how many ran.
  size_t pump(double now);
  size_t pending() const;

 private:
  mutable std::mutex mutex_;
  TaskQueue queue_;
  bool stopped_ = false;
};

class ThreadDispatcher : public Dispatcher {
 public:
  enum class Pace { Lockstep, FreeRunning };
  using Clock = std::function<double()>;

  // `clock` is read on the network's thread when free running; it must be safe to read from there.
  ThreadDispatcher(Pace pace, Clock clock);
  ~ThreadDispatcher() override;

  void post(double due, Task task) override;
  void advanceTo(double now) override;
  void shutdown() override;

 private:
  void run();
  bool dueLocked() const;

  const Pace pace_;
  const Clock clock_;
  std::mutex mutex_;
  std::condition_variable work_;  // a task was posted, time was handed over, or it is time to stop
  std::condition_variable idle_;  // the thread finished a task or found nothing due
  TaskQueue queue_;
  double released_ = 0;  // lockstep: tasks due by this time may run
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform::adsdk
