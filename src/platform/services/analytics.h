// The analytics service: named events with typed parameters, kept as JSON lines a person can read.
//
//   platform::analytics().logEvent("ad_impression", {{"ad_platform", "AdMob"}, {"value", 0.0021}});
//
// Each event is one line of analytics.jsonl in the run's data folder:
//
//   {"event":"ad_impression","params":{"ad_platform":"AdMob","value":0.0021},
//    "time":"2024-05-01T09:30:12.345Z","seconds":1714555812.345}
//
// "time" is UTC; "seconds" the same instant since the Unix epoch. Parameters keep the order they are
// given in. The file is only ever appended to, one write per line, so the lines of two runs sharing a
// data folder never mix, and a line is in the file before logEvent returns.
//
// A run without a data folder (tests, tools) records nothing unless a file is opened by hand. A folder
// that can't be written logs one error and the run goes on without records.
//
// logEvent may be called from any thread (the ad networks report revenue on theirs); the module itself is
// made on the main thread, by the first analytics() call.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/module.h"

namespace platform {

class Engine;
class RunSettings;

// A parameter value: int, float (kept as a double), string or bool. Each kind has its own constructor,
// so a string literal stays a string instead of turning into a bool.
class AnalyticsValue {
 public:
  enum class Kind { Int, Float, String, Bool };

  AnalyticsValue(int v) : value_(v) {}
  AnalyticsValue(double v) : value_(v) {}
  AnalyticsValue(bool v) : value_(v) {}
  AnalyticsValue(std::string v) : value_(std::move(v)) {}
  AnalyticsValue(std::string_view v) : value_(std::string(v)) {}
  AnalyticsValue(const char* v) : value_(std::string(v ? v : "")) {}

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  const std::variant<int, double, std::string, bool>& value() const { return value_; }

 private:
  std::variant<int, double, std::string, bool> value_;
};

struct AnalyticsParam {
  std::string name;
  AnalyticsValue value;
};

class Analytics : public EngineModule {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  static constexpr const char* kFileName = "analytics.jsonl";

  explicit Analytics(Engine& engine);
  // The same kind of log in another file of the data folder, for a service of its own (attribution).
  Analytics(Engine& engine, std::string fileName, std::string serviceName);
  ~Analytics() override;
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  // Appends to this file from now on, creating it and its folder when missing. False (and one logged
  // error) when it can't be opened; events are then not recorded until a file opens.
  bool open(const std::filesystem::path& file);
  // The file events go to; empty until the first event (or open) finds one.
  std::filesystem::path file() const;

  void logEvent(std::string_view name, const std::vector<AnalyticsParam>& params = {});

  // The time stamped on events; the system clock unless a test pins it.
  void setClock(Clock clock);

  // One event as the line written for it, without the newline.
  static std::string formatLine(std::string_view name, const std::vector<AnalyticsParam>& params,
                                std::chrono::system_clock::time_point when);

 private:
  bool openLocked(const std::filesystem::path& file);
  void reportOnce(const std::string& text);

  Engine& engine_;
  const RunSettings& run_;
  const std::string fileName_;
  const std::string serviceName_;
  mutable std::mutex mutex_;
  Clock clock_;
  std::filesystem::path file_;
  int fd_ = -1;
  bool triedDefault_ = false;  // the data folder's file was looked for
  bool reported_ = false;      // the one error of a run is out
};

// The analytics service of the current engine, for game code.
Analytics& analytics();

}  // namespace platform
