/*
 * Gathers actions under a mutex, then runs them unlocked from a swapped-out vector, so an action
 * may itself post.
 */
#include "platform/engine/main_thread_queue.h"

namespace platform {

void MainThreadQueue::post(std::function<void()> action) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(action));
}

void MainThreadQueue::drain() {
  {
    std::lock_guard lock(mutex_);
    draining_.swap(queue_);
  }
  for (auto& action : draining_) action();
  draining_.clear();
}

}  // namespace platform
