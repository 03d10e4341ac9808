// Actions posted from any thread (an ad network's callback thread, say) to run on the main thread. The
// engine drains the queue once per tick, after input, in posting order; what is posted during the drain
// waits for the next tick.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class MainThreadQueue {
 public:
  void post(std::function<void()> action);
  void drain();

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
  std::vector<std::function<void()>> draining_;
};

}  // namespace platform
