/*
 * Turns the settings file into a Settings value, checks the ad inputs it names and works out the
 * data folder. loadSettingsFile reads the text and hands it to parseSettings, which collects
 * faults as messages beside whatever values it could use. checkAdsInputs is a separate step that
 * looks at the URL and opens the simulated network's file. The accessors at the end read the
 * current engine's RunSettings and throw when there is no engine.
 */
#include "platform/services/settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "platform/adsdk/sim_settings.h"
#include "platform/engine/engine.h"
#include "platform/json/json.h"
#include "platform/services/outside_file.h"
#include "platform/services/url.h"

namespace platform {

namespace {

// Writes a key as a JSON Pointer, where '~' and '/' need escapes: "a/b~c" becomes "/a~1b~0c".
// Going character by character keeps the '~' of an escape from being escaped again.
std::string pointerTo(const std::string& key) {
  std::string out = "/";
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

// The reader's text starts with "parse error at "; the position and the fault are what a person editing
// the file needs.
std::string parseErrorText(const std::string& what) {
  std::string text = what;
  constexpr std::string_view prefix = "parse error at ";
  if (text.compare(0, prefix.size(), prefix) == 0) text.erase(0, prefix.size());
  return text;
}

RunSettings& runSettings() {
  Engine* engine = Engine::current();
  if (!engine) throw std::logic_error("settings read with no engine");
  return engine->module<RunSettings>();
}

std::filesystem::path homeDir() {
  // An empty HOME counts as unset, and the user's password entry is tried next.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

}  // namespace

// A wrong or unknown key adds an error and the loop goes on, so one pass reports them all. Good
// keys are still stored and bad ones keep their defaults, so callers must check ok() before
// relying on the result.
SettingsLoad parseSettings(std::string_view text, const std::filesystem::path& file) {
  SettingsLoad out;
  const std::string name = file.string();
  Json doc;
  if (std::string error; !parseJson(text, doc, error)) {
    out.errors.push_back(name + ": malformed JSON: " + parseErrorText(error));
    return out;
  }
  if (!doc.is_object()) {
    out.errors.push_back(name + ": expected a JSON object of settings");
    return out;
  }

  // Names the key and the expected kind but not the value found, so a mistyped SDK key is not
  // echoed.
  auto wrongType = [&](const std::string& key, const char* expected) {
    out.errors.push_back(name + ": " + pointerTo(key) + ": expected " + expected);
  };
  for (const auto& [key, value] : doc.items()) {
    if (key == "remote_config_url") {
      if (value.is_string()) out.settings.remoteConfigUrl = value.get<std::string>();
      else wrongType(key, "a string (a URL)");
    } else if (key == "ads_sdk_key") {
      if (value.is_string()) out.settings.adsSdkKey = Secret(value.get<std::string>());
      else wrongType(key, "a string");
    } else if (key == "reachable") {
      if (value.is_boolean()) out.settings.reachable = value.get<bool>();
      else wrongType(key, "true or false");
    } else if (key == "ads_sim_file") {
      // An empty string is refused because an empty adsSimFile already means the bundled settings.
      if (value.is_string() && !value.get<std::string>().empty()) {
        const std::filesystem::path p = value.get<std::string>();
        // With /srv/game/settings.json, "ads_sim.json" becomes /srv/game/ads_sim.json. If the
        // settings file has no folder part, the path stays relative to the working directory.
        out.settings.adsSimFile = p.is_absolute() ? p : file.parent_path() / p;
      } else {
        wrongType(key, "the path of a file");
      }
    } else if (key == "app_services_available") {
      if (value.is_boolean()) out.settings.appServicesAvailable = value.get<bool>();
      else wrongType(key, "true or false");
    } else {
      // A misspelt key is an error, not a silent default. The list of known keys is written by
      // hand and must grow with the branches above.
      out.errors.push_back(name + ": " + pointerTo(key) +
                           ": unknown setting (known: remote_config_url, ads_sdk_key, reachable, ads_sim_file, "
                           "app_services_available)");
    }
  }
  return out;
}

SettingsLoad loadSettingsFile(const std::filesystem::path& file, bool mustExist) {
  std::error_code ec;
  // The error_code form returns false instead of throwing when the lookup itself fails.
  if (!std::filesystem::exists(file, ec)) {
    SettingsLoad out;
    if (mustExist) out.errors.push_back(file.string() + ": no such settings file");
    return out;
  }
  std::string text, error;
  if (!readOutsideFile(file, text, error)) {
    SettingsLoad out;
    out.errors.push_back(file.string() + ": couldn't read the settings file: " + error);
    return out;
  }
  return parseSettings(text, file);
}

namespace {

// Returns the first fault met, going from the file's existence to its syntax to its keys; empty
// means none was found.
std::string adsSimFileFault(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return name + ": no such file";
  std::string text, error;
  if (!readOutsideFile(file, text, error)) return name + ": couldn't read the file: " + error;
  Json doc;
  if (!parseJson(text, doc, error)) return name + ": malformed JSON: " + parseErrorText(error);
  if (!doc.is_object()) return name + ": expected a JSON object";
  // The keys the network reads, as it reads them.
  const adsdk::SimSettingsLoad sim = adsdk::parseSimSettings(text, name);
  if (sim.ok()) return {};
  std::string fault = sim.errors.front();
  // Three errors give the first one followed by " (and 2 more)".
  if (sim.errors.size() > 1) fault += " (and " + std::to_string(sim.errors.size() - 1) + " more)";
  return fault;
}

}  // namespace

AdsInputFaults checkAdsInputs(const Settings& settings) {
  AdsInputFaults faults;
  // An empty URL is valid, since it selects the bundled configuration. The message uses the log
  // form, which drops credentials and the query.
  if (!settings.remoteConfigUrl.empty() && !isHttpUrl(settings.remoteConfigUrl))
    faults.remoteConfigUrl = "'" + urlForLog(settings.remoteConfigUrl) + "' is not an http or https URL";
  if (!settings.adsSimFile.empty()) faults.adsSimFile = adsSimFileFault(settings.adsSimFile);
  return faults;
}

// The first source that gives a folder wins, with no fallback if that folder cannot be created. An
// empty path means failure; `error` may be null when the caller wants no reason.
std::filesystem::path resolveDataDir(const std::string& option, std::string* error, bool create) {
  std::filesystem::path dir;
  if (!option.empty()) {
    dir = option;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    // Relative values are invalid there and ignored, as the base-directory rules say.
    dir = std::filesystem::path(xdg) / "roadcrew";
  } else if (const auto home = homeDir(); !home.empty()) {
    dir = home / ".local" / "share" / "roadcrew";
  } else {
    if (error) *error = "no data folder: HOME is not set; pass --data-dir DIR";
    return {};
  }
  std::error_code ec;
  // Leaves before the disk is touched, so the folder returned here may not exist.
  if (!create) return dir;
  std::filesystem::create_directories(dir, ec);
  // create_directories returns false for a folder that already exists, so its result is ignored;
  // the error code and the directory test decide.
  if (ec || !std::filesystem::is_directory(dir, ec)) {
    if (error) *error = "couldn't create the data folder " + dir.string() + ": " +
                        (ec ? ec.message() : std::string("it is not a folder"));
    return {};
  }
  return dir;
}

// The reference points into the engine's RunSettings module, so it must not outlive that module.
const Settings& settings() { return runSettings().settings; }
const std::filesystem::path& dataDir() { return runSettings().dataDir; }

}  // namespace platform
