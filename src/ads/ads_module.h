// What the four ad modules share: the manager on their scene object, and the lock that guards the
// state each module shares with the networks' thread. Module calls never wait on the networks (every
// SDK call returns at once), and a module's lock is only ever taken before the app-open module's,
// never after it, so the locks cannot deadlock.
#pragma once

#include <initializer_list>
#include <mutex>
#include <string>

#include "ads/zaq_ad_ids.h"
#include "platform/engine/engine.h"

namespace ads {

class AdsManager;
class AdsAppOpenModule;

class AdsModule : public platform::Component {
 public:
  // Set by the manager when it wakes, before either network starts.
  void attach(AdsManager& manager) { manager_ = &manager; }

 protected:
  using Lock = std::lock_guard<std::recursive_mutex>;

  // The manager's four log kinds, with this module's tag; nothing before the manager is attached.
  void Log(const std::string& tag, const std::string& msg) const;
  void LogSuccess(const std::string& tag, const std::string& msg) const;
  void LogWarning(const std::string& tag, const std::string& msg) const;
  void LogError(const std::string& tag, const std::string& msg) const;
  // Unscaled seconds since start, from any thread.
  double now() const;
  AdsAppOpenModule* appOpen() const;

  AdsManager* manager_ = nullptr;
  mutable std::recursive_mutex mutex_;
};

// "{0}"-style filling of a log text, as the ad layer's lines are written.
std::string fill(std::string text, std::initializer_list<std::string> values);

}  // namespace ads
