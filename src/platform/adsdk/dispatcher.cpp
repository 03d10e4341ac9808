/*
 * Runs queued tasks when their time comes, either on the thread that calls pump() or on one the
 * dispatcher owns. Both kinds take a task off the queue under the mutex and run it with the mutex
 * released, so a task can post others. In lockstep, advanceTo() raises released_ and waits on
 * idle_ while run() works off what is due and signals back.
 */
#include "platform/adsdk/dispatcher.h"

#include <chrono>

namespace platform::adsdk {

void ManualDispatcher::post(double due, Task task) {
  std::lock_guard lock(mutex_);
  if (!stopped_) queue_.push(due, std::move(task));
}

void ManualDispatcher::shutdown() {
  std::lock_guard lock(mutex_);
  stopped_ = true;
  queue_.clear();
}

// With tasks due at 1 and 3, and the first posting another due at 1.5, pump(2) runs two and leaves
// the one due at 3.
size_t ManualDispatcher::pump(double now) {
  size_t ran = 0;
  for (;;) {
    Task task;
    {
      std::lock_guard lock(mutex_);
      if (stopped_ || !queue_.hasDue(now)) return ran;
      task = queue_.pop();
    }
    task();
    ++ran;
  }
}

size_t ManualDispatcher::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

ThreadDispatcher::ThreadDispatcher(Pace pace, Clock clock) : pace_(pace), clock_(std::move(clock)) {
  thread_ = std::thread([this] { run(); });
}

ThreadDispatcher::~ThreadDispatcher() { shutdown(); }

void ThreadDispatcher::post(double due, Task task) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    queue_.push(due, std::move(task));
  }
  work_.notify_one();
}

bool ThreadDispatcher::dueLocked() const {
  return queue_.hasDue(pace_ == Pace::Lockstep ? released_ : clock_());
}

// A popped task has left the queue while it still runs, so the wait checks running_ as well.
// Called from inside a task, this would wait for itself.
void ThreadDispatcher::advanceTo(double now) {
  if (pace_ != Pace::Lockstep) return;
  std::unique_lock lock(mutex_);
  if (stopping_) return;
  released_ = now;
  // Most ticks have nothing due: no hand-over to the thread then.
  if (!running_ && !queue_.hasDue(now)) return;
  work_.notify_one();
  // The tick goes on once everything due has been delivered, the tasks those post included.
  idle_.wait(lock, [&] { return stopping_ || (!running_ && !queue_.hasDue(released_)); });
}

void ThreadDispatcher::run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (dueLocked()) {
      Task task = queue_.pop();
      running_ = true;
      lock.unlock();
      task();
      task = nullptr;  // what it captured goes on this thread, before the tick is let go
      lock.lock();
      running_ = false;
      idle_.notify_all();
      continue;
    }
    idle_.notify_all();
    // In lockstep a notification announces new work; when free running the clock moves on
    // silently, hence the 1 ms poll.
    if (pace_ == Pace::Lockstep) work_.wait(lock);
    else work_.wait_for(lock, std::chrono::milliseconds(1));
  }
}

void ThreadDispatcher::shutdown() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  idle_.notify_all();
  // A task may call shutdown() itself, and a thread can't join itself; from another thread the
  // join waits for the running task to end.
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
  std::lock_guard lock(mutex_);
  queue_.clear();
}

}  // namespace platform::adsdk
