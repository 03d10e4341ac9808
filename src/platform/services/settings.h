// What a player's or operator's machine sets: settings.json in the data folder (or --settings FILE),
// overridden by command-line options.
//
//   {
//     "remote_config_url": "https://example.org/roadcrew/config.json",
//     "ads_sdk_key": "…",
//     "reachable": true,
//     "ads_sim_file": "ads_sim.json",
//     "app_services_available": true
//   }
//
// Every key is optional. A relative "ads_sim_file" is taken from the settings file's folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/module.h"

namespace platform {

class Engine;

// A value that must never reach a log, a listing or a help text: it has no text form of its own, and
// reading it takes a call that says what it does.
class Secret {
 public:
  Secret() = default;
  explicit Secret(std::string value) : value_(std::move(value)) {}
  const std::string& reveal() const { return value_; }
  bool empty() const { return value_.empty(); }

 private:
  std::string value_;
};

struct Settings {
  std::string remoteConfigUrl;          // empty: the bundled remote configuration acts as the remote
  Secret adsSdkKey;                     // the ad networks' SDK key
  bool reachable = true;                // what the device reports as internet reachability
  std::filesystem::path adsSimFile;     // the simulated ad network's settings; empty: the bundled ones
  bool appServicesAvailable = true;     // what the app-services dependency check reports
};

struct SettingsLoad {
  Settings settings;
  std::vector<std::string> errors;  // "FILE: /key: message", one per fault
  bool ok() const { return errors.empty(); }
};

// Reads a settings file. A missing file gives the defaults unless it was asked for by name (mustExist).
SettingsLoad loadSettingsFile(const std::filesystem::path& file, bool mustExist);
// The same from text already read; `file` names it in errors and anchors relative paths.
SettingsLoad parseSettings(std::string_view json, const std::filesystem::path& file);

// What is wrong with the ad inputs a run names, each empty when nothing is: the remote configuration's URL
// must be an http or https URL, and the simulated ad network's file must exist and hold a JSON object of
// the keys the network reads, each of its kind (platform/adsdk/sim_settings.h).
struct AdsInputFaults {
  std::string remoteConfigUrl;  // "'x' is not an http or https URL"
  std::string adsSimFile;       // "FILE: no such file", "FILE: malformed JSON: line 1, column 2: ..."
};
AdsInputFaults checkAdsInputs(const Settings& settings);

// The data folder: `option` (--data-dir) when given, else $XDG_DATA_HOME/roadcrew, else
// ~/.local/share/roadcrew; created when missing (unless `create` is false: a command that only reads
// leaves the disk as it found it). Empty and a reason when it cannot be made.
std::filesystem::path resolveDataDir(const std::string& option, std::string* error, bool create = true);

// The settings and the data folder of a run, held by the engine so services can read them. An engine
// that nobody configured has the defaults and no data folder (tests).
class RunSettings : public EngineModule {
 public:
  explicit RunSettings(Engine&) {}
  Settings settings;
  std::filesystem::path dataDir;
  std::filesystem::path contentDir;  // where the bundled configuration is; empty: none (tests)
};

// Those of the current engine.
const Settings& settings();
const std::filesystem::path& dataDir();

}  // namespace platform
