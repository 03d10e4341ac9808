// An SDK event: handlers subscribed and unsubscribed from any thread, raised on the network's thread.
// Raising copies the handler list first, so a handler may unsubscribe itself (the splash ad's hidden
// handler does) or subscribe another without touching the list being walked.
#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace platform::adsdk {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = int;

  Token subscribe(Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_.emplace_back(++lastToken_, std::move(handler));
    return lastToken_;
  }
  void unsubscribe(Token token) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
  }
  void raise(const Args&... args) const {
    std::vector<std::pair<Token, Handler>> copy;
    {
      std::lock_guard lock(mutex_);
      copy = handlers_;
    }
    for (const auto& [token, handler] : copy) {
      if (stillSubscribed(token)) handler(args...);
    }
  }
  size_t size() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
  }

 private:
  bool stillSubscribed(Token token) const {
    std::lock_guard lock(mutex_);
    for (const auto& h : handlers_)
      if (h.first == token) return true;
    return false;
  }

  mutable std::mutex mutex_;
  std::vector<std::pair<Token, Handler>> handlers_;
  Token lastToken_ = 0;
};

}  // namespace platform::adsdk
