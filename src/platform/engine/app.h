// Application, screen and device facts: version, quit, orientation and screen size, sleep timeout,
// reachability, memory size, vibration, and opening links with the system's handler.
//
// Screen sizes are in the UI's reference units, 1920x1080 in landscape and 1080x1920 in portrait; the
// client scales them to its window. They switch the moment the orientation does.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/module.h"
#include "platform/math/math.h"

namespace platform {

class Engine;

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };
enum class Reachability { NotReachable = 0, ViaCarrierNetwork = 1, ViaLocalAreaNetwork = 2 };

inline constexpr Vec2 kReferenceLandscape{1920, 1080};
inline constexpr Vec2 kReferencePortrait{1080, 1920};

// Starts a program from an argument vector, no shell; true when it started, else false and why.
using ProcessSpawner = std::function<bool(const std::vector<std::string>& argv, std::string& error)>;

class AppModule : public EngineModule {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSleepSetting = -2;

  explicit AppModule(Engine& engine);

  // --- application ---------------------------------------------------------------------------------
  const std::string& version() const { return version_; }
  void setVersion(std::string v) { version_ = std::move(v); }
  // Asks the run to end: sets the flag the runner reads and stops the engine's loop.
  void quit();
  bool quitRequested() const { return quitRequested_; }

  // --- screen --------------------------------------------------------------------------------------
  ScreenOrientation orientation() const { return orientation_; }
  void setOrientation(ScreenOrientation o) { orientation_ = o; }
  bool isPortrait() const;
  Vec2 screenSize() const { return isPortrait() ? kReferencePortrait : kReferenceLandscape; }
  float screenWidth() const { return screenSize().x; }
  float screenHeight() const { return screenSize().y; }
  // Seconds of idle before the display sleeps, or kNeverSleep / kSystemSleepSetting.
  int sleepTimeout() const { return sleepTimeout_; }
  void setSleepTimeout(int seconds) { sleepTimeout_ = seconds; }

  // --- device --------------------------------------------------------------------------------------
  // Starts from the run's "reachable" setting (a local network, or none); tests may change it. Read
  // from any thread.
  Reachability reachability() const { return reachability_.load(std::memory_order_relaxed); }
  void setReachability(Reachability r) { reachability_.store(r, std::memory_order_relaxed); }
  // Total memory in megabytes, read from the system once; a setting may stand in for it.
  int systemMemoryMb() const { return memoryMb_; }
  void setSystemMemoryMb(int mb) { memoryMb_ = mb; }
  // A desktop cannot buzz: the request is logged and counted.
  void vibrate();
  int vibrationCount() const { return vibrations_; }

  // --- links ---------------------------------------------------------------------------------------
  // Opens http, https and market links with the system's handler ("xdg-open URL"); a store link goes to
  // the store's web page, since a desktop has no store app. False, with a logged reason, for anything
  // else or when the handler can't be started.
  bool openUrl(std::string_view url);
  // Replaces the spawner. An engine on the real clock (the desktop client) starts with spawnDetached;
  // one on the simulated clock (headless runs, tests) with one that only logs.
  void setSpawner(ProcessSpawner spawner) { spawner_ = std::move(spawner); }

 private:
  Engine& engine_;
  std::string version_;
  bool quitRequested_ = false;
  ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
  int sleepTimeout_ = kSystemSleepSetting;
  std::atomic<Reachability> reachability_{Reachability::ViaLocalAreaNetwork};
  int memoryMb_ = 0;
  int vibrations_ = 0;
  ProcessSpawner spawner_;
};

// The current engine's application module.
AppModule& app();

// The URL the system handler gets for `url`, or empty and the reason it is refused. Allowed: http and
// https with a host; market links, rewritten to the store's web pages.
std::string linkForSystemHandler(std::string_view url, std::string& reason);

// Starts argv[0] (looked up in PATH) with argv, no shell, without waiting for it; the child is reaped
// in the background. The spawner every AppModule starts with.
bool spawnDetached(const std::vector<std::string>& argv, std::string& error);
// The same, handing back the child's pid for the caller to wait on; -1 when it could not start.
int spawnProcess(const std::vector<std::string>& argv, std::string& error);

// MemTotal of a meminfo file in megabytes; 0 when it can't be read.
int readMemTotalMb(const std::filesystem::path& meminfo);

}  // namespace platform
