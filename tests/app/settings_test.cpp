/*
 * Checks how settings are read from JSON text and from a file, and how the data folder is picked.
 * A parse gives back settings and a list of faults together, so the tests look at both. The folder
 * test works in a fresh temporary directory and sets HOME and XDG_DATA_HOME through a scope guard
 * that puts the old values back.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/services/settings.h"

namespace fs = std::filesystem;
using platform::parseSettings;

TEST(Settings, AFullFileIsRead) {
  const auto load = parseSettings(R"({
      "remote_config_url": "https://example.org/cfg.json",
      "ads_sdk_key": "k-123",
      "reachable": false,
      "ads_sim_file": "sims/fill_half.json"
    })",
                                  "/etc/roadcrew/settings.json");
  ASSERT_TRUE(load.ok()) << load.errors.front();
  EXPECT_EQ(load.settings.remoteConfigUrl, "https://example.org/cfg.json");
  EXPECT_EQ(load.settings.adsSdkKey.reveal(), "k-123");
  EXPECT_FALSE(load.settings.reachable);
  // The relative path in the text is resolved against the folder of the settings file, not the
  // working directory.
  EXPECT_EQ(load.settings.adsSimFile, fs::path("/etc/roadcrew/sims/fill_half.json"));

  const auto empty = parseSettings("{}", "s.json");
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty.settings.reachable);
  EXPECT_TRUE(empty.settings.adsSdkKey.empty());
}

TEST(Settings, FaultsNameTheFileAndTheKey) {
  struct Case {
    const char* text;
    std::vector<std::string> errors;
  };
  // Whole lists are compared, so order counts: in the second case the faults come sorted by key,
  // not as written. The key a/b appears as a~1b because a JSON Pointer uses the slash as its
  // separator.
  const Case cases[] = {
      {R"({"reachble": true})",
       {"s.json: /reachble: unknown setting (known: remote_config_url, ads_sdk_key, reachable, ads_sim_file, "
        "app_services_available)"}},
      {R"({"reachable": 1, "ads_sim_file": "", "a/b": 0})",
       {"s.json: /a~1b: unknown setting (known: remote_config_url, ads_sdk_key, reachable, ads_sim_file, "
        "app_services_available)",
        "s.json: /ads_sim_file: expected the path of a file", "s.json: /reachable: expected true or false"}},
      {R"(["reachable"])", {"s.json: expected a JSON object of settings"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseSettings(c.text, "s.json").errors, c.errors);
  }
  const auto malformed = parseSettings("{\n  \"reachable\": true,\n}", "s.json");
  ASSERT_EQ(malformed.errors.size(), 1u);
  EXPECT_TRUE(malformed.errors[0].starts_with("s.json: malformed JSON: line 3, column 1:")) << malformed.errors[0];
}

TEST(Settings, AMissingFileIsTheDefaultsUnlessNamed) {
  const fs::path missing = fs::temp_directory_path() / "roadcrew-no-such-settings.json";
  EXPECT_TRUE(platform::loadSettingsFile(missing, false).ok());
  const auto named = platform::loadSettingsFile(missing, true);
  ASSERT_EQ(named.errors.size(), 1u);
  EXPECT_NE(named.errors[0].find(missing.string()), std::string::npos);
}

namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied at once, since the setenv below may invalidate the pointer from getenv.
    if (const char* old = getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  // Holds nothing when the variable was unset, which is not the same as set to an empty string.
  std::optional<std::string> old_;
};

}  // namespace

TEST(Settings, TheDataFolderIsChosenAndCreated) {
  std::string pattern = (fs::temp_directory_path() / "roadcrew-data-XXXXXX").string();
  // mkdtemp writes the real name over the X's in place, so pattern is the folder's path only after
  // this call.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path tmp = pattern;
  std::string error;

  ScopedEnv home("HOME", (tmp / "home").c_str());
  {
    ScopedEnv xdg("XDG_DATA_HOME", (tmp / "xdg").c_str());
    EXPECT_EQ(platform::resolveDataDir((tmp / "given").string(), &error), tmp / "given");
    EXPECT_EQ(platform::resolveDataDir("", &error), tmp / "xdg" / "roadcrew");
  }
  {
    // A relative XDG_DATA_HOME is passed over and the choice falls to HOME.
    ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(platform::resolveDataDir("", &error), tmp / "home" / ".local" / "share" / "roadcrew");
  }
  for (const auto* dir : {"given", "xdg/roadcrew", "home/.local/share/roadcrew"})
    EXPECT_TRUE(fs::is_directory(tmp / dir)) << dir;

  std::ofstream(tmp / "a-file") << "x";
  // A plain file already has this name, so the result is an empty path and the error names it.
  EXPECT_TRUE(platform::resolveDataDir((tmp / "a-file").string(), &error).empty());
  EXPECT_NE(error.find("a-file"), std::string::npos) << error;
  fs::remove_all(tmp);
}
