/*
 * Keeps the device's facts and sends links to the system's handler. openUrl passes a link through
 * linkForSystemHandler, which refuses it with a reason or returns the address to open, and gives
 * that to the spawner picked in the constructor: spawnDetached on the real clock, one that only
 * logs on the simulated clock. spawnDetached starts the program through spawnProcess and leaves a
 * background thread to wait for it.
 */
#include "platform/engine/app.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/engine/engine.h"
#include "platform/services/settings.h"

extern char** environ;

namespace platform {

namespace {

#ifdef ROADCREW_VERSION
constexpr const char* kVersion = ROADCREW_VERSION;
#else
constexpr const char* kVersion = "0.0.0";
#endif

// What a desktop without a readable /proc/meminfo is taken to have: a mid-range device.
constexpr int kFallbackMemoryMb = 4096;
constexpr size_t kMaxUrlLength = 2048;
constexpr std::string_view kStoreWeb = "https://play.google.com/store/";

// A URL as it may appear in a log line: control characters shown as '?', long ones cut.
std::string printable(std::string_view s) {
  std::string out(s.substr(0, 200));
  // The cast matters where char is signed: without it, bytes from 0x80 up would compare below 0x20
  // and become '?' too.
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  if (s.size() > 200) out += "...";
  return out;
}

// A letter first, then letters, digits, '+', '.' or '-'. The casts are needed because isalpha and
// isalnum are undefined for most negative values.
bool validScheme(std::string_view s) {
  if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '.' && c != '-') return false;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// AppModule
// ---------------------------------------------------------------------------------------------------------

AppModule::AppModule(Engine& engine) : engine_(engine), version_(kVersion) {
  // Headless runs and tests play on the simulated clock; a link they open must not start a browser on
  // the machine running them.
  if (engine_.options().simulatedClock) {
    spawner_ = [this](const std::vector<std::string>&, std::string&) {
      engine_.log().info("Device: a simulated run starts no link handler");
      return true;
    };
  } else {
    spawner_ = spawnDetached;
  }
  if (!engine_.module<RunSettings>().settings.reachable) setReachability(Reachability::NotReachable);
  memoryMb_ = readMemTotalMb("/proc/meminfo");
  if (memoryMb_ <= 0) {
    memoryMb_ = kFallbackMemoryMb;
    engine_.log().warning("Device: /proc/meminfo gives no memory size; taking " +
                          std::to_string(kFallbackMemoryMb) + " MB");
  }
}

void AppModule::quit() {
  // Set before stop(), so the flag already stands when the loop ends.
  quitRequested_ = true;
  engine_.log().info("Application: quit requested");
  engine_.stop();
}

bool AppModule::isPortrait() const {
  return orientation_ == ScreenOrientation::Portrait || orientation_ == ScreenOrientation::PortraitUpsideDown;
}

void AppModule::vibrate() {
  ++vibrations_;
  engine_.log().info("Device: vibrate");
}

bool AppModule::openUrl(std::string_view url) {
  std::string reason;
  const std::string link = linkForSystemHandler(url, reason);
  if (link.empty()) {
    engine_.log().warning("Device: refused to open link '" + printable(url) + "': " + reason);
    return false;
  }
  std::string error;
  // The link is a single argument and spawnDetached uses no shell, so characters such as & and ;
  // reach the handler unchanged. Success means the handler started, not that the page opened.
  if (!spawner_ || !spawner_({"xdg-open", link}, error)) {
    engine_.log().warning("Device: couldn't open link '" + link + "': " + (error.empty() ? "no spawner" : error));
    return false;
  }
  engine_.log().info("Device: opening link " + link);
  return true;
}

AppModule& app() { return Engine::current()->module<AppModule>(); }

// ---------------------------------------------------------------------------------------------------------
// links
// ---------------------------------------------------------------------------------------------------------

std::string linkForSystemHandler(std::string_view url, std::string& reason) {
  if (url.empty()) {
    reason = "the link is empty";
    return {};
  }
  if (url.size() > kMaxUrlLength) {
    reason = "the link is longer than " + std::to_string(kMaxUrlLength) + " characters";
    return {};
  }
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    // Refuses 0x00 to 0x20 and everything from 0x7f up, so other characters must arrive
    // percent-encoded.
    if (u <= 0x20 || u >= 0x7f) {
      reason = "the link holds a space, a control character or a character outside ASCII";
      return {};
    }
  }
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || !validScheme(url.substr(0, colon))) {
    reason = "the link has no scheme";
    return {};
  }
  std::string scheme(url.substr(0, colon));
  // Lower-cased only for the comparisons below: HTTPS is accepted, and the url goes back with its
  // case as given.
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string_view rest = url.substr(colon + 1);
  if (!rest.starts_with("//") || rest.size() == 2) {
    reason = "the link has no host";
    return {};
  }
  const std::string_view target = rest.substr(2);
  if (scheme == "http" || scheme == "https") {
    // Position 0 means a path, query or fragment starts right after the slashes, so the host is
    // empty. When none is found, the link simply has no path.
    const size_t hostEnd = target.find_first_of("/?#");
    if (hostEnd == 0) {
      reason = "the link has no host";
      return {};
    }
    return std::string(url);
  }
  if (scheme == "market") {
    // A target of details?id=a.b becomes apps/details?id=a.b under kStoreWeb, while search?q=cars
    // stays at the top level and gains &c=apps.
    if (target.starts_with("search?")) return std::string(kStoreWeb) + std::string(target) + "&c=apps";
    return std::string(kStoreWeb) + "apps/" + std::string(target);
  }
  reason = "the scheme '" + scheme + "' is not one the game opens (http, https, market)";
  return {};
}

// ---------------------------------------------------------------------------------------------------------
// processes and memory
// ---------------------------------------------------------------------------------------------------------

int spawnProcess(const std::vector<std::string>& argv, std::string& error) {
  if (argv.empty() || argv[0].empty()) {
    error = "no program to start";
    return -1;
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // posix_spawnp takes mutable pointers and needs a null at the end. These point into argv's
  // strings, which outlive the call.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  // The error code is the return value, so strerror gets rc, not errno. The child inherits this
  // process's environment.
  const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) {
    error = "can't start '" + argv[0] + "': " + std::strerror(rc);
    return -1;
  }
  return static_cast<int>(pid);
}

bool spawnDetached(const std::vector<std::string>& argv, std::string& error) {
  const int pid = spawnProcess(argv, error);
  if (pid < 0) return false;
  // The handler may live as long as the browser it starts; reap it whenever it ends.
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt the wait, so EINTR tries again; any other failure ends the thread.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

// A line giving 8000000 kB yields 7812, the fraction dropped. A size that isn't positive or a unit
// other than kB yields 0, and the constructor then takes kFallbackMemoryMb.
int readMemTotalMb(const std::filesystem::path& meminfo) {
  std::ifstream in(meminfo);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.starts_with("MemTotal:")) continue;
    std::istringstream fields(line.substr(9));
    long long kb = 0;
    std::string unit;
    if (!(fields >> kb) || kb <= 0) return 0;
    fields >> unit;
    if (!unit.empty() && unit != "kB") return 0;
    return static_cast<int>(kb / 1024);
  }
  return 0;
}

}  // namespace platform
