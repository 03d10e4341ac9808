/*
 * Captures log lines for later reading and forwards them to one replaceable sink. A write stores
 * the line first and checks the switches and the sink afterwards. The captured lines and the sink
 * are shared under one mutex, and readers get copies.
 */
#include "platform/engine/log.h"

namespace platform {

const char* logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::write(LogLevel level, std::string_view text) {
  Sink sink;
  {
    std::lock_guard lock(mutex_);
    // Bound the capture so a long run cannot grow without limit; half goes at once, so the erase is rare.
    if (captureLimit_ > 0) {
      // The oldest lines go: a limit of 5 drops (5 + 1) / 2 = 3, and the + 1 makes a limit of 1
      // drop one line, not none.
      if (captured_.size() >= captureLimit_)
        captured_.erase(captured_.begin(), captured_.begin() + static_cast<std::ptrdiff_t>((captureLimit_ + 1) / 2));
      captured_.push_back({level, std::string(text)});
    }
    if (!(enabled_ || verbose_) || !sink_) return;
    // The copy is called after the lock ends, so a sink may itself write to the log without
    // locking the mutex twice.
    sink = sink_;
  }
  sink(level, text);
}

void Log::setCaptureLimit(size_t limit) {
  std::lock_guard lock(mutex_);
  captureLimit_ = limit;
  if (captured_.size() > limit) captured_.erase(captured_.begin(), captured_.end() - static_cast<std::ptrdiff_t>(limit));
}

void Log::setSink(Sink sink) {
  std::lock_guard lock(mutex_);
  sink_ = std::move(sink);
}

Log::Sink Log::sink() const {
  std::lock_guard lock(mutex_);
  return sink_;
}

std::vector<LogLine> Log::captured() const {
  std::lock_guard lock(mutex_);
  return captured_;
}

bool Log::contains(std::string_view text) const { return count(text) > 0; }

// Counts lines equal to the whole text; a line that merely contains it does not match.
size_t Log::count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const auto& l : captured_)
    if (l.text == text) ++n;
  return n;
}

void Log::clearCaptured() {
  std::lock_guard lock(mutex_);
  captured_.clear();
}

}  // namespace platform
