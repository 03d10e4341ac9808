#include "platform/services/analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "platform/engine/engine.h"
#include "platform/services/settings.h"

namespace platform {

namespace {

std::string isoUtc(std::chrono::system_clock::time_point when) {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(when.time_since_epoch()).count();
  // Floor division, so an instant before the epoch still gets a millisecond part in 0..999.
  const long long secs = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
  const int millis = static_cast<int>(ms - secs * 1000);
  const std::time_t t = static_cast<std::time_t>(secs);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char buf[48];
  const size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(buf + n, sizeof buf - n, ".%03dZ", millis);
  return buf;
}

// The whole line in one write: O_APPEND puts each write at the end of the file as it is then, so
// another process appending at the same moment can't split a line.
bool writeAll(int fd, const std::string& text, std::string& reason) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      reason = std::strerror(errno);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

Analytics::Analytics(Engine& engine) : Analytics(engine, kFileName, "analytics") {}

Analytics::Analytics(Engine& engine, std::string fileName, std::string serviceName)
    : engine_(engine),
      run_(engine.module<RunSettings>()),
      fileName_(std::move(fileName)),
      serviceName_(std::move(serviceName)),
      clock_([] { return std::chrono::system_clock::now(); }) {}

Analytics::~Analytics() {
  if (fd_ >= 0) ::close(fd_);
}

void Analytics::setClock(Clock clock) {
  std::lock_guard lock(mutex_);
  clock_ = std::move(clock);
}

std::filesystem::path Analytics::file() const {
  std::lock_guard lock(mutex_);
  return file_;
}

bool Analytics::open(const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  triedDefault_ = true;
  return openLocked(file);
}

bool Analytics::openLocked(const std::filesystem::path& file) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  file_.clear();
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    reportOnce(serviceName_ + ": couldn't create the folder of " + file.string() + ": " + ec.message() +
               "; events of this run are not recorded");
    return false;
  }
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    reportOnce(serviceName_ + ": couldn't open " + file.string() + " for appending: " + std::strerror(errno) +
               "; events of this run are not recorded");
    return false;
  }
  fd_ = fd;
  file_ = file;
  return true;
}

void Analytics::reportOnce(const std::string& text) {
  if (reported_) return;
  reported_ = true;
  engine_.log().error(text);
}

void Analytics::logEvent(std::string_view name, const std::vector<AnalyticsParam>& params) {
  std::lock_guard lock(mutex_);
  if (fd_ < 0 && !triedDefault_) {
    triedDefault_ = true;
    // Read on first use: a run fills in its data folder after the engine is made.
    const std::filesystem::path& dir = run_.dataDir;
    if (!dir.empty()) openLocked(dir / fileName_);
  }
  if (fd_ < 0) return;
  std::string reason;
  if (!writeAll(fd_, formatLine(name, params, clock_()) + '\n', reason))
    reportOnce(serviceName_ + ": couldn't write to " + file_.string() + ": " + reason +
               "; later events may be missing");
}

std::string Analytics::formatLine(std::string_view name, const std::vector<AnalyticsParam>& params,
                                  std::chrono::system_clock::time_point when) {
  nlohmann::ordered_json line;
  line["event"] = std::string(name);
  nlohmann::ordered_json& out = line["params"] = nlohmann::ordered_json::object();
  for (const AnalyticsParam& p : params)
    std::visit([&](const auto& v) { out[p.name] = v; }, p.value.value());
  line["time"] = isoUtc(when);
  line["seconds"] =
      std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() / 1000.0;
  // Text that is not UTF-8 (a name built from raw bytes) is written with replacement characters rather
  // than losing the event.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

Analytics& analytics() {
  Engine* engine = Engine::current();
  if (!engine) throw std::logic_error("analytics() called with no engine");
  return engine->module<Analytics>();
}

}  // namespace platform
