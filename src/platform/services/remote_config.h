// The remote-configuration service and its app-services dependency check.
//
//   checkAndFixDependencies(done)   available unless the setting "app_services_available" is false
//   setDefaults({key: value})       the in-app defaults
//   fetch(cacheExpiration, done)    the remote's values, held until activated
//   activate(done)                  fetched values become the ones read
//   getString(key), getBool(key)    the activated value, else the default
//
// The remote is `--remote-config URL` or "remote_config_url" in the settings (http or https, fetched
// with libcurl); with neither, the bundled content/config/remote_config.json acts as the remote. It
// answers one JSON object of key -> value (string, bool or number).
//
// Every step has a time limit: a remote that accepts and never answers, or answers slowly, is given
// up on after the fetch limit, with the reason logged, and the values already there stay in force.
// While a fetch is out, the simulated clock keeps to real time, so a headless run gives the network
// the same seconds a player's machine would.
//
// Completions run on the main thread, through the engine's main-thread queue. Quitting (the service going
// away) does not wait for a fetch under way: it is abandoned at once.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>

#include "platform/engine/module.h"

namespace platform {

class Engine;

enum class DependencyStatus { Available, UnavailableDisabled };

using RemoteValue = std::variant<std::string, bool, double>;

struct FetchOutcome {
  bool ok = false;
  std::string reason;      // why not, when it failed
  bool abandoned = false;  // given up because the service is going away
};

// The remote's answer, one JSON object of key -> string, bool or number; false and why otherwise.
bool parseRemoteValues(const std::string& text, std::map<std::string, RemoteValue>& values, std::string& reason);

class RemoteConfig : public EngineModule {
 public:
  // How long a fetch may take to connect, and in all; a bigger answer than kMaxAnswerBytes is refused.
  static constexpr double kConnectSeconds = 5;
  static constexpr double kFetchSeconds = 10;
  static constexpr size_t kMaxAnswerBytes = 1 << 20;
  static constexpr const char* kBundledFile = "config/remote_config.json";

  explicit RemoteConfig(Engine& engine);
  ~RemoteConfig() override;

  void checkAndFixDependencies(std::function<void(DependencyStatus)> done);
  void setDefaults(std::map<std::string, RemoteValue> defaults);
  // A cache expiration of 0 always fetches afresh; this service keeps no cache between runs.
  void fetch(double cacheExpirationSeconds, std::function<void(FetchOutcome)> done);
  void activate(std::function<void(bool changed)> done);
  std::string getString(const std::string& key) const;
  bool getBool(const std::string& key) const;

  // Tests shorten the limits.
  void setTimeLimits(double connectSeconds, double fetchSeconds);
  bool fetching() const;
  // Where the next fetch goes (for messages): the URL as it may be logged (url.h), or the bundled file.
  std::string source() const;

  // A recorded or replayed run waits, in the tick after a fetch starts, until it is over (within its
  // own time limits), so its answer reaches the game on the same frame in both.
  void setWaitForFetches(bool wait) { waitForFetches_ = wait; }

  void beforeTick() override;

 private:
  FetchOutcome fetchNow(const std::string& url, const std::filesystem::path& file, double connect, double total,
                        std::map<std::string, RemoteValue>& values);
  // curl_easy_perform that the destructor can interrupt (`easy` is a CURL*; curl stays out of this header).
  int perform(void* easy, bool& abandoned);
  const RemoteValue* find(const std::string& key) const;

  Engine& engine_;
  mutable std::mutex mutex_;
  std::condition_variable fetched_;
  std::map<std::string, RemoteValue> defaults_;
  std::map<std::string, RemoteValue> active_;
  std::map<std::string, RemoteValue> fetchedValues_;
  bool haveFetched_ = false;
  bool inFlight_ = false;
  bool quitting_ = false;
  void* transfer_ = nullptr;  // the CURLM* of the fetch under way
  bool waitForFetches_ = false;
  double connectSeconds_ = kConnectSeconds;
  double fetchSeconds_ = kFetchSeconds;
  std::thread worker_;
};

}  // namespace platform
