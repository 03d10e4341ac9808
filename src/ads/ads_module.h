// What the four ad modules share: the manager on their scene object, and the lock that guards the
// state each module shares with the networks' thread. Module calls never wait on the networks (every
// SDK call returns at once), and a module's lock is only ever taken before the app-open module's,
// never after it, so the locks cannot deadlock.
#pragma once

#include <mutex>
#include <string>

#include "ads/ads_manager.h"
#include "platform/engine/engine.h"

namespace ads {

class AdsModule : public platform::Component {
 public:
  // Set by the manager when it wakes, before either network starts.
  void attach(AdsManager& manager) { manager_ = &manager; }

 protected:
  using Lock = std::lock_guard<std::recursive_mutex>;

  void Log(const std::string& tag, const std::string& msg) const {
    if (manager_) manager_->Log(tag, msg);
  }
  void LogSuccess(const std::string& tag, const std::string& msg) const {
    if (manager_) manager_->LogSuccess(tag, msg);
  }
  void LogWarning(const std::string& tag, const std::string& msg) const {
    if (manager_) manager_->LogWarning(tag, msg);
  }
  void LogError(const std::string& tag, const std::string& msg) const {
    if (manager_) manager_->LogError(tag, msg);
  }
  double now() const { return manager_ ? manager_->unscaledNow() : 0; }
  AdsAppOpenModule* appOpen() const;

  AdsManager* manager_ = nullptr;
  mutable std::recursive_mutex mutex_;
};

// "{0}"-style filling of a log text, as the ad layer's lines are written.
std::string fill(std::string text, std::initializer_list<std::string> values);

}  // namespace ads
