// The engine's log: plain lines with a level.
//
// A released game switches logging off from its splash screen on; a development run (--verbose) ignores
// the switch. Lines are always captured for tests, whatever the switch says.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  void info(std::string_view text) { write(LogLevel::Info, text); }
  void warning(std::string_view text) { write(LogLevel::Warning, text); }
  void error(std::string_view text) { write(LogLevel::Error, text); }
  void write(LogLevel level, std::string_view text);

  // The game's switch (off in a released build after the splash).
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }
  // A development run: the switch is ignored.
  void setVerbose(bool verbose) { verbose_ = verbose; }

  // Where lines go when logging is on; none by default (headless runs print them).
  void setSink(Sink sink);
  Sink sink() const;

  // Every line written, whatever the switch (the last `limit` of them, 100,000 unless set; 0 keeps none);
  // safe from any thread. Tests read them; a game has its sink and keeps none, so an evening of play
  // does not grow by its log.
  void setCaptureLimit(size_t limit);
  std::vector<LogLine> captured() const;
  bool contains(std::string_view text) const;
  size_t count(std::string_view text) const;
  void clearCaptured();

 private:
  mutable std::mutex mutex_;
  bool enabled_ = true;
  bool verbose_ = false;
  Sink sink_;
  size_t captureLimit_ = 100000;
  std::vector<LogLine> captured_;
};

const char* logLevelName(LogLevel level);

}  // namespace platform
