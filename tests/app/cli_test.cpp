// The built executable, run as a person runs it: separate processes sharing a data folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// How a run is started, beyond its arguments.
struct RunAs {
  bool withDataDir = true;
  std::vector<std::pair<std::string, std::string>> env;
  // As a user other than the data folder's owner, so a read-only folder is read-only even to root.
  bool unprivileged = false;
};

constexpr uid_t kNobody = 65534;

class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(tmpDir_.path().empty());
    tmp_ = tmpDir_.path();
    dataDir_ = tmp_ / "data";
  }

  // Starts the binary with a private data folder and no display, so nothing reaches the user's own; its
  // output goes to files named after `tag`.
  pid_t start(std::vector<std::string> args, const RunAs& as, const std::string& tag) {
    if (as.withDataDir) {
      args.push_back("--data-dir");
      args.push_back(dataDir_.string());
    }
    const fs::path outFile = tmp_ / (tag + ".out"), errFile = tmp_ / (tag + ".err");
    const pid_t pid = fork();
    if (pid == 0) {
      const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      dup2(out, 1);
      dup2(err, 2);
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      for (const auto& [name, value] : as.env) setenv(name.c_str(), value.c_str(), 1);
      if (as.unprivileged && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(126);
      std::vector<char*> argv{const_cast<char*>(ROADCREW_BINARY)};
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(ROADCREW_BINARY, argv.data());
      _exit(127);
    }
    return pid;
  }

  Outcome finish(pid_t pid, const std::string& tag) {
    Outcome r;
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = slurp(tmp_ / (tag + ".out"));
    r.err = slurp(tmp_ / (tag + ".err"));
    return r;
  }

  Outcome run(std::vector<std::string> args, const RunAs& as) { return finish(start(std::move(args), as, "run"), "run"); }
  Outcome run(std::vector<std::string> args, bool withDataDir = true) {
    RunAs as;
    as.withDataDir = withDataDir;
    return run(std::move(args), as);
  }

  // A run of the built-in player, recorded: one that fails keeps its recording beside the tests' output
  // (test-recordings/ in the folder they run in, which is ctest's build folder) and names it.
  Outcome recordedRun(std::vector<std::string> args, const std::string& what = "") {
    const fs::path file = tmp_ / "run.rec";
    args.insert(args.end(), {"--record", file.string()});
    Outcome r = run(std::move(args));
    if (r.status == 0) return r;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name() + what;
    std::replace(name.begin(), name.end(), '/', '_');
    std::error_code ec;
    fs::create_directories("test-recordings", ec);
    const fs::path kept = fs::absolute("test-recordings") / (name + ".rec");
    fs::copy_file(file, kept, fs::copy_options::overwrite_existing, ec);
    r.err += "(the run's recording: " + kept.string() + "; roadcrew --replay it --headless plays it again)\n";
    return r;
  }

  // As another user, on a data folder it may read but not write (status 126: it could not switch users).
  Outcome runInReadOnlyDataDir(std::vector<std::string> args) {
    fs::permissions(tmp_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(dataDir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    RunAs unprivileged;
    unprivileged.unprivileged = true;
    Outcome r = run(std::move(args), unprivileged);
    fs::permissions(dataDir_, fs::perms::owner_all);
    return r;
  }

  testing_support::TempDir tmpDir_{"roadcrew-cli"};
  fs::path tmp_;
  fs::path dataDir_;
};

// Bad usage and bad input: status 2 and exactly one line saying why.
void expectRefused(const Outcome& r, const std::string& fragment = {}, int status = 2) {
  EXPECT_EQ(r.status, status) << r.err;
  EXPECT_TRUE(r.err.starts_with("roadcrew: ")) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find(fragment), std::string::npos) << "missing '" << fragment << "' in: " << r.err;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST_F(Cli, PrefsPersistAcrossProcesses) {
  EXPECT_EQ(run({"prefs", "set", "LevelLock", "3"}).status, 0);
  EXPECT_EQ(run({"prefs", "get", "LevelLock"}).out, "3\n");
  EXPECT_EQ(run({"prefs", "get", "Mode2LevelLock"}).out, "0\n");

  ASSERT_EQ(run({"prefs", "set", "AvgFPS", "0.1"}).status, 0);
  EXPECT_EQ(run({"prefs", "get", "AvgFPS"}).out, "0.1\n");
  ASSERT_EQ(run({"prefs", "set", "Neg", "-2.5e-3"}).status, 0);
  EXPECT_EQ(run({"prefs", "get", "Neg"}).out, "-0.0025\n");
  ASSERT_EQ(run({"prefs", "set", "--float", "Inf", "inf"}).status, 0);
  ASSERT_EQ(run({"prefs", "set", "--string", "Forced", "42"}).status, 0);
  ASSERT_EQ(run({"prefs", "set", "Word", "inf"}).status, 0);

  const Outcome list = run({"prefs", "list"});
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.out,
            "AvgFPS\tfloat\t0.1\n"
            "Forced\tstring\t42\n"
            "Inf\tfloat\tinf\n"
            "LevelLock\tint\t3\n"
            "Neg\tfloat\t-0.0025\n"
            "Word\tstring\tinf\n");
  EXPECT_TRUE(fs::exists(dataDir_ / "prefs.sqlite"));
}

// --- what the command line refuses, and how a run ends ------------------------------------------------

// One command line: its exit status and a part of its one line on standard error. "{tmp}" stands for the
// test's folder, which holds the files the rows name.
struct ExitRule {
  const char* name;
  std::vector<std::string> args;
  int status;
  const char* fragment;
  bool withDataDir = true;
  bool emptyContent = false;  // a content folder with no levels in it
};

void PrintTo(const ExitRule& rule, std::ostream* os) { *os << rule.name; }

class ExitRules : public Cli, public ::testing::WithParamInterface<ExitRule> {
 protected:
  void SetUp() override {
    Cli::SetUp();
    std::ofstream(tmp_ / "broken-ads.json") << R"({"fill_rate": )";
    std::ofstream(tmp_ / "list-ads.json") << "[1, 2]";
    std::ofstream(tmp_ / "huge-number-ads.json") << R"({"seed": 1e400})";
    std::ofstream(tmp_ / "huge-number-settings.json") << R"({"reachable": [1e400]})";
    std::ofstream(tmp_ / "settings-missing-sim.json") << R"({"ads_sim_file": "missing-sim.json"})";
    std::ofstream(tmp_ / "settings-bad-url.json") << R"({"remote_config_url": "example.org/config.json"})";
    fs::create_directories(tmp_ / "empty-content" / "scenes");
    // Nobody ever writes to it: a reader that opened it as a file would wait forever.
    mkfifo((tmp_ / "fifo.json").c_str(), 0600);
  }
};

TEST_P(ExitRules, EndWithTheirStatusAndOneLineWhy) {
  const ExitRule& rule = GetParam();
  std::vector<std::string> args = rule.args;
  for (std::string& a : args)
    if (const auto at = a.find("{tmp}"); at != std::string::npos) a.replace(at, 5, tmp_.string());
  RunAs as;
  as.withDataDir = rule.withDataDir;
  if (rule.emptyContent) as.env.push_back({"ROADCREW_CONTENT_DIR", (tmp_ / "empty-content").string()});
  expectRefused(run(args, as), rule.fragment, rule.status);
}

const ExitRule kExitRules[] = {
    // usage
    {"UnknownOption", {"--no-such-option"}, 2, "--no-such-option: no such option (see --help)"},
    {"MisspeltOption", {"--headless", "--secnds", "5"}, 2, "--secnds: no such option (did you mean --seconds?)"},
    {"MisspeltOptionWithItsValue", {"prefs", "list", "--data-dri=x"}, 2, "(did you mean --data-dir?)"},
    {"PrefsAlone", {"prefs"}, 2, "prefs takes list, get KEY, set KEY VALUE or delete KEY"},
    {"AdsAlone", {"ads"}, 2, "ads takes check FILE or lookup FILE [--index N] [--name S]"},
    {"PrefsSetWithoutValue", {"prefs", "set", "LevelLock"}, 2, "VALUE"},
    {"NotificationsWithAGameOption", {"notifications", "--headless"}, 2,
     "notifications reads the store only: leave out --headless"},
    {"AdsCheckOfAMissingFile", {"ads", "check", "master.json"}, 2, "master.json: couldn't read the file"},
    {"AdsWithAGameOption", {"ads", "lookup", "master.json", "--headless"}, 2,
     "ads reads the configuration file only: leave out --headless"},
    {"EmptyScreenshotName", {"--screenshot", ""}, 2, "--screenshot: the value is empty"},
    {"ScreenshotNotPng", {"--screenshot", "{tmp}/shot.jpg", "--at", "1"}, 2,
     "the picture is written as PNG only: name a .png file"},
    {"EmptyScene", {"--headless", "--scene", ""}, 2, "--scene: the value is empty"},
    {"EmptyDataDir", {"prefs", "list", "--data-dir", ""}, 2, "--data-dir: the value is empty", false},
    {"ScreenshotOfAHeadlessCampaign", {"--autoplay", "--campaign", "--screenshot", "{tmp}/shot.png", "--at", "5"}, 2,
     "--campaign plays headless, without a window: leave out --screenshot"},
    {"BenchmarkOfAHeadlessCampaign", {"--autoplay", "--campaign", "--bench-frames", "5"}, 2, "leave out --bench-frames"},
    // numbers out of their range, the range said in words
    {"NegativeSeconds", {"--headless", "--seconds", "-1"}, 2, "from 0 to 86400"},
    {"AbsurdSeconds", {"--headless", "--seconds", "1e308"}, 2, "--seconds: expected a number of seconds from 0 to 86400"},
    {"SecondsNotANumber", {"--headless", "--seconds", "nan"}, 2, "from 0 to 86400"},
    {"ScreenshotAtInfinity", {"--screenshot", "{tmp}/shot.png", "--at", "inf"}, 2, "--at: expected a number of seconds"},
    {"NoBenchFrames", {"--bench-frames", "0"}, 2, "--bench-frames: expected a number of frames from 1 to 1000000"},
    {"BenchFramesNotANumber", {"--bench-frames", "abc"}, 2, "from 1 to 1000000"},
    {"QualityOutOfRange", {"--quality", "4"}, 2, "--quality: expected a quality level from 0 to 3"},
    // the ad inputs a run names, on the command line and in the settings file
    {"AdsSimFileMissing", {"--headless", "--scene", "LevelFlowDemo", "--seconds", "0", "--ads-sim", "/nonexistent/sim.json"},
     2, "--ads-sim: /nonexistent/sim.json: no such file"},
    {"AdsSimFileMalformed", {"--headless", "--seconds", "0", "--ads-sim", "{tmp}/broken-ads.json"}, 2,
     "broken-ads.json: malformed JSON: line 1, column 15"},
    {"AdsSimFileWithANumberBeyondADouble", {"--headless", "--seconds", "0", "--ads-sim", "{tmp}/huge-number-ads.json"},
     2, "huge-number-ads.json: malformed JSON: number overflow parsing '1e400'"},
    {"SettingsWithANumberBeyondADouble", {"--headless", "--seconds", "0", "--settings", "{tmp}/huge-number-settings.json"},
     2, "huge-number-settings.json: malformed JSON: number overflow parsing '1e400'"},
    {"AdsSimFileNotAnObject", {"--headless", "--seconds", "0", "--ads-sim", "{tmp}/list-ads.json"}, 2,
     "list-ads.json: expected a JSON object"},
    {"RemoteConfigNotAUrl", {"--headless", "--seconds", "0", "--remote-config", "not-a-url"}, 2,
     "--remote-config: 'not-a-url' is not an http or https URL"},
    {"RemoteConfigOfAnotherScheme", {"--headless", "--seconds", "0", "--remote-config", "ftp://example.org/c.json"}, 2,
     "is not an http or https URL"},
    {"SettingsNameAMissingAdsSimFile", {"--headless", "--seconds", "0", "--settings", "{tmp}/settings-missing-sim.json"},
     2, "settings-missing-sim.json: /ads_sim_file: "},
    {"SettingsNameNoUrl", {"--headless", "--seconds", "0", "--settings", "{tmp}/settings-bad-url.json"}, 2,
     "settings-bad-url.json: /remote_config_url: 'example.org/config.json' is not an http or https URL"},
    // outside files that are no regular file: refused at once, naming the file, never read
    {"AdsCheckOfAFolder", {"ads", "check", "{tmp}"}, 2, "couldn't read the file: it is a folder, not a file"},
    {"AdsCheckOfAFifo", {"ads", "check", "{tmp}/fifo.json"}, 2, "fifo.json: couldn't read the file: it is a FIFO"},
    {"AdsLookupOfAFifo", {"ads", "lookup", "{tmp}/fifo.json", "--index", "1"}, 2, "fifo.json: couldn't read the file: it is a FIFO"},
    {"AdsCheckOfADevice", {"ads", "check", "/dev/zero"}, 2, "/dev/zero: couldn't read the file: it is a device"},
    {"SettingsOfAFifo", {"--headless", "--seconds", "0", "--settings", "{tmp}/fifo.json"}, 2,
     "fifo.json: couldn't read the settings file: it is a FIFO"},
    {"SettingsOfADevice", {"--headless", "--seconds", "0", "--settings", "/dev/zero"}, 2,
     "/dev/zero: couldn't read the settings file: it is a device"},
    {"AdsSimOfADevice", {"--headless", "--seconds", "0", "--ads-sim", "/dev/zero"}, 2,
     "--ads-sim: /dev/zero: couldn't read the file: it is a device"},
    {"AdsSimOfAFolder", {"--headless", "--seconds", "0", "--ads-sim", "{tmp}"}, 2, "couldn't read the file: it is a folder"},
    // the store command
    {"PrefsOfAGameRun", {"prefs", "get", "LevelLock", "--headless"}, 2, "leave out --headless"},
    {"PrefsWithSettings", {"prefs", "list", "--settings", "{tmp}/settings-bad-url.json"}, 2, "leave out --settings"},
    {"PrefsNotAnInt", {"prefs", "set", "--int", "LevelLock", "1.5"}, 2, "'1.5' is not an int"},
    {"PrefsIntTooLarge", {"prefs", "set", "LevelLock", "99999999999"}, 2, "out of an int's range"},
    {"PrefsFloatTooLarge", {"prefs", "set", "AvgFPS", "1e999"}, 2, "'1e999' is out of a float's range"},
    {"PrefsForcedFloatTooLarge", {"prefs", "set", "--float", "AvgFPS", "-1e999"}, 2, "out of a float's range"},
    {"PrefsSetEmptyKey", {"prefs", "set", "", "1"}, 2, "prefs set: the key is empty"},
    {"PrefsGetEmptyKey", {"prefs", "get", ""}, 2, "prefs get: the key is empty"},
    {"PrefsDeleteAbsentKey", {"prefs", "delete", "NeverStored"}, 2, "prefs delete NeverStored: no such key"},
    // scenes and levels that cannot be played
    {"SceneNeitherNameNorFile", {"--headless", "--scene", "/etc/hostname"}, 2,
     "is neither a scene name (a file of content/scenes, without '..' or a leading '/') nor a scene file"},
    {"LevelNotBuilt", {"--headless", "--autoplay", "--mode", "0", "--level", "0"}, 2,
     "--mode 0 --level 0: the level is not built: unknown template", true, true},
    {"LevelNotBuiltWithoutThePlayer", {"--headless", "--mode", "0", "--level", "3", "--seconds", "1"}, 2,
     "--mode 0 --level 3: the level is not built", true, true},
    // no display: in a build with the window, which runs need none; in one without, to run headless
    {"NoDisplay", {}, 2, "--headless"},
    {"NoDisplayForALevel", {"--mode", "0", "--level", "0"}, 2, "--headless"},
    // recording and replaying
    {"ReplayOfAnotherRun", {"--replay", "{tmp}/run.rec", "--mode", "0", "--level", "0"}, 2,
     "--replay plays the run the recording holds, on a fresh store of its own: leave out --mode", false},
    {"ReplayOnThePlayersStore", {"--replay", "{tmp}/run.rec", "--headless"}, 2, "leave out --data-dir"},
    {"ForceWithoutReplay", {"--headless", "--force"}, 2, "--force goes with --replay FILE"},
    {"RecordAndReplay", {"--replay", "{tmp}/run.rec", "--record", "{tmp}/again.rec"}, 2, "--record excludes --replay",
     false},
    {"RecordABenchmark", {"--bench-frames", "5", "--record", "{tmp}/bench.rec"}, 2, "leave out --record"},
    {"RecordIntoNoFolder", {"--headless", "--seconds", "0", "--record", "/nonexistent/run.rec"}, 2,
     "--record: /nonexistent/run.rec: couldn't be created"},
    {"ReplayOfAMissingFile", {"--replay", "{tmp}/missing.rec", "--headless"}, 2, "missing.rec: couldn't be read", false},
    // every headless run ends: a scene run that never quits stops at the default bound
    {"HeadlessSceneAtItsDefaultBound", {"--headless", "--scene", "LevelFlowDemo"}, 1,
     "stopped at the bound of 600 s of simulated time"},
};

INSTANTIATE_TEST_SUITE_P(CommandLines, ExitRules, ::testing::ValuesIn(kExitRules),
                         [](const ::testing::TestParamInfo<ExitRule>& info) { return std::string(info.param.name); });

TEST_F(Cli, VersionAndHelp) {
  const Outcome version = run({"--version"}, false);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "roadcrew " ROADCREW_VERSION "\n");
  const Outcome help = run({"--help"}, false);
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("prefs"), std::string::npos);
}

// --help lists only what works and says the bound of a headless run; the README documents every option
// it lists and every prefs command.
TEST_F(Cli, HelpListsWhatWorksAndTheReadmeDocumentsIt) {
  const Outcome help = run({"--help"}, false);
  ASSERT_EQ(help.status, 0);
  const std::string readme = slurp(ROADCREW_SOURCE_DIR "/README.md");
  EXPECT_NE(help.out.find("\n  notifications"), std::string::npos) << help.out;
  EXPECT_NE(readme.find("roadcrew notifications"), std::string::npos) << "the README documents notifications";
  EXPECT_NE(help.out.find("\n  ads "), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("600 s"), std::string::npos) << "the default bound of a headless run:\n" << help.out;

  const std::regex option("--[a-z][a-z-]+");
  int options = 0;
  for (auto it = std::sregex_iterator(help.out.begin(), help.out.end(), option); it != std::sregex_iterator(); ++it) {
    ++options;
    EXPECT_NE(readme.find(it->str()), std::string::npos) << it->str() << " is in --help but not in README.md";
  }
  EXPECT_GE(options, 15) << help.out;
  const Outcome prefsHelp = run({"prefs", "--help"}, false);
  for (const char* command : {"list", "get", "set", "delete"}) {
    EXPECT_NE(prefsHelp.out.find(command), std::string::npos) << prefsHelp.out;
    EXPECT_NE(readme.find(std::string("prefs ") + command), std::string::npos) << "prefs " << command;
  }
}

TEST_F(Cli, ABadSettingsFileIsRefusedNamingIt) {
  struct Case {
    const char* text;
    const char* fragment;
  };
  const Case cases[] = {
      {R"({"reachable": true, "colour": "red"})", "/colour"},
      {R"({"reachable": "yes"})", "/reachable"},
      {R"({"reachable": tru)", "malformed"},
  };
  const fs::path file = tmp_ / "my-settings.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::ofstream(file) << c.text;
    const Outcome r = run({"--settings", file.string(), "--headless", "--scene", "LevelFlowDemo", "--seconds", "0"});
    expectRefused(r, file.string());
    expectRefused(r, c.fragment);
  }

  // The data folder's own settings.json is read too.
  fs::create_directories(dataDir_);
  std::ofstream(dataDir_ / "settings.json") << R"({"ads_sdk": "x"})";
  expectRefused(run({"--headless", "--scene", "LevelFlowDemo", "--seconds", "0"}), (dataDir_ / "settings.json").string());
  // The store command reads no settings: a broken file never keeps the progress out of reach.
  ASSERT_EQ(run({"prefs", "set", "LevelLock", "3"}).status, 0);
  const Outcome list = run({"prefs", "list"});
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(list.out, "LevelLock\tint\t3\n");
}

TEST_F(Cli, TheSdkKeyIsNeverPrinted) {
  const std::string key = "sdk-key-5f1c9e";
  fs::create_directories(dataDir_);
  std::ofstream(dataDir_ / "settings.json") << R"({"ads_sdk_key": ")" << key << R"("})";
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"prefs", "list"},
           {"--help"},
           {"--headless", "--verbose", "--scene", "Nowhere"},
           {"--headless", "--verbose", "--scene", "LevelFlowDemo", "--seconds", "2"}}) {
    const Outcome r = run(args);
    EXPECT_EQ(r.out.find(key), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find(key), std::string::npos) << r.err;
  }
}

TEST_F(Cli, ASceneThatDoesNotExistIsRefused) {
  expectRefused(run({"--headless", "--scene", "NoSuchScene", "--seconds", "1"}), "NoSuchScene");
  const std::string missingFile = (tmp_ / "missing_scene.json").string();
  expectRefused(run({"--headless", "--scene", missingFile, "--seconds", "1"}), "missing_scene");
}

TEST_F(Cli, ABrokenSceneIsRefusedNamingTheFileAndThePath) {
  struct Case {
    const char* fault;
    const char* json;
    const char* pointer;
  };
  const Case cases[] = {
      {"unknown field", R"({"objects":[{"name":"P","components":[{"type":"ParkingPoint","fields":{"nextLevl":"."}}]}]})",
       "/objects/0/components/0/fields/nextLevl"},
      {"bad type", R"({"objects":[{"name":"P","components":[{"type":"ParkingPoint","fields":{"isfinalparking":3}}]}]})",
       "/objects/0/components/0/fields/isfinalparking"},
      {"dangling reference",
       R"({"objects":[{"name":"P","components":[{"type":"ParkingPoint","fields":{"nextLevel":"../Nowhere"}}]}]})",
       "/objects/0/components/0/fields/nextLevel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    const fs::path file = tmp_ / "broken.json";
    std::ofstream(file) << c.json;
    const Outcome r = run({"--headless", "--scene", file.string(), "--seconds", "1"});
    expectRefused(r, file.string() + ": " + c.pointer);
  }
}

TEST_F(Cli, AHeadlessSceneRunPrintsItsLog) {
  const Outcome r = run({"--headless", "--scene", "LevelFlowDemo", "--seconds", "14"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("[info] sublevel"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("[info] Start Engine"), std::string::npos) << r.out;
}

// --- one level, as level selection starts it --------------------------------------------------------------

TEST_F(Cli, ALevelRunIsRefusedForAModeOrLevelThatDoesNotExist) {
  struct Case {
    std::vector<std::string> args;
    const char* fragment;
  };
  const Case cases[] = {
      {{"--headless", "--autoplay", "--mode", "3", "--level", "0"}, "--mode 3"},
      {{"--headless", "--autoplay", "--mode", "-1", "--level", "0"}, "--mode -1"},
      {{"--headless", "--autoplay", "--mode", "0", "--level", "11"}, "levels 0 to 10"},
      {{"--headless", "--autoplay", "--mode", "4", "--level", "-1"}, "levels 0 to 10"},
      {{"--headless", "--mode", "2", "--level", "30"}, "levels 0 to 29"},
      {{"--headless", "--mode", "1"}, "--level"},
      {{"--headless", "--level", "1"}, "--mode"},
      {{"--headless", "--autoplay"}, "--mode M --level L"},
      {{"--headless", "--campaign"}, "--autoplay"},
      {{"--headless", "--autoplay", "--campaign", "--mode", "0", "--level", "0"}, "leave out --mode"},
      {{"--headless", "--autoplay", "--mode", "0", "--level", "0", "--repeat", "2"}, "--repeat repeats the campaign"},
      {{"--headless", "--autoplay", "--campaign", "--repeat", "0"}, "--repeat"},
      {{"--headless", "--mode", "0", "--level", "0", "--scene", "city__"}, "--scene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back() + " " + c.fragment);
    expectRefused(run(c.args), c.fragment);
  }
  EXPECT_FALSE(fs::exists(dataDir_ / "prefs.sqlite")) << "nothing is stored for a refused run";
}

TEST_F(Cli, ALevelRunPreparesTheStoreAsLevelSelectionDoes) {
  // Content with the two levels played here, so the run is about the store and not about the level.
  const fs::path content = tmp_ / "content";
  fs::create_directories(content / "scenes");
  fs::create_directories(content / "resources" / "Levels" / "TransportMode");
  for (const char* scene : {"city_TransportMode", "Game"}) std::ofstream(content / "scenes" / (std::string(scene) + ".json")) << R"({"objects": []})";
  std::ofstream(content / "resources" / "Levels" / "TransportMode" / "T_Level_3.json") << R"({"name": "T_Level_3"})";
  RunAs withContent;
  withContent.env = {{"ROADCREW_CONTENT_DIR", content.string()}};

  ASSERT_EQ(run({"prefs", "set", "Mode2LevelLock", "4"}).status, 0);
  // A device past its first run: the memory rule would otherwise store this machine's graphics grade.
  ASSERT_EQ(run({"prefs", "set", "Settings", "1"}).status, 0);
  const Outcome transport = run({"--headless", "--mode", "4", "--level", "2", "--seconds", "0.5"}, withContent);
  ASSERT_EQ(transport.status, 0) << transport.err;
  EXPECT_EQ(run({"prefs", "list"}).out,
            "CurrentLevel\tint\t2\n"
            "LevelLock\tint\t1\n"
            "Mode2LevelLock\tint\t4\n"
            "Mode4LevelLock\tint\t1\n"
            "SelectedMode\tint\t4\n"
            "Settings\tint\t1\n");
  // The parking jam keeps its own level index too.
  const Outcome parkingJam = run({"--headless", "--mode", "2", "--level", "17", "--seconds", "0.5"}, withContent);
  ASSERT_EQ(parkingJam.status, 0) << parkingJam.err;
  EXPECT_EQ(run({"prefs", "get", "Level"}).out, "17\n");
  EXPECT_EQ(run({"prefs", "get", "SelectedMode"}).out, "2\n");
}

// The road levels as the player meets them playing the mode in order, and the rings each one's routes
// pay 30 coins for on the way.
struct LevelRow {
  int level;
  int rings;
};
constexpr LevelRow kRoadLevels[] = {
    {0, 5},   // dumper to the soil location
    {1, 6},   // excavator to the soil location, then two dig cycles fill the dumper
    {2, 7},   // loaded dumper to the new road, unload, on to the parking at its end
    {3, 4},   // leveler to the new road, then over the soil; the parking past the end of the strip
    {4, 7},   // water tank to the plant, filling, to the new road, pipes up, valves open, spraying; parking
    {5, 9},   // truck to the warehouse, stone loading, to the new road, unload, parking
    {6, 2},   // leveler to the new road, then over the stones; parking
    {7, 4},   // roller to the new road, then over the stones; parking
    {8, 8},   // paver up Avenue 2, truck to the warehouse, asphalt loading, to the paver, unloading
    {9, 2},   // paver the last stretch, then over the road; parking
    {10, 4},  // roller to the new road, then over the carpet; parking
};
void PrintTo(const LevelRow& row, std::ostream* os) { *os << "level " << row.level; }
// The last level's win leaves the count where it is: there is no level after it to open.
constexpr int kLastUnlock = 11;

// What a construction mode pays and counts its unlocks in.
struct ModeFacts {
  int mode;
  const char* unlockKey;
  int base;  // a win pays this times the unlock count it leaves
};
constexpr ModeFacts kRoadMode{0, "LevelLock", 500};
constexpr ModeFacts kTransportMode{4, "Mode4LevelLock", 300};

// What winning a level as the newest open one leaves: the unlock count, and the coins it pays (30 a ring
// on the way and the unlock count it leaves times the mode's base).
int unlockAfterWinning(int level) { return std::min(level + 2, kLastUnlock); }
int coinsForWinning(const ModeFacts& m, const LevelRow& row) {
  return m.base * unlockAfterWinning(row.level) + 30 * row.rings;
}

class LevelRun : public Cli {
 protected:
  // The level on its own, its store as playing the mode in order leaves it: the levels before it won, so
  // its own unlock count is open. It plays through cleanly and pays what it should.
  void winAsTheNewestOpen(const ModeFacts& m, const LevelRow& row) {
    const std::string mode = std::to_string(m.mode), level = std::to_string(row.level);
    ASSERT_EQ(run({"prefs", "set", m.unlockKey, std::to_string(row.level + 1)}).status, 0);
    const Outcome r = recordedRun({"--headless", "--autoplay", "--mode", mode, "--level", level, "--verbose"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    for (const char* trouble : {"[warning]", "[error]"})
      EXPECT_EQ((r.out + r.err).find(trouble), std::string::npos) << "the level plays through cleanly:\n" << r.out << r.err;
    const int coins = coinsForWinning(m, row);
    EXPECT_NE(r.out.find("result: won mode=" + mode + " level=" + level + " sim_seconds="), std::string::npos) << r.out;
    // From a store holding no coins, what the level earned is the balance.
    EXPECT_NE(r.out.find(" coins=" + std::to_string(coins) + " saved=yes earned=" + std::to_string(coins) + "\n"),
              std::string::npos) << r.out;
    EXPECT_EQ(run({"prefs", "get", m.unlockKey}).out, std::to_string(unlockAfterWinning(row.level)) + "\n");
    EXPECT_EQ(run({"prefs", "get", "TotalCoins"}).out, std::to_string(coins) + "\n");

    const std::string analytics = slurp(dataDir_ / "analytics.jsonl");
    const auto started = analytics.find("\"Level_Start_Mode_" + mode + "_Level_" + level + "\"");
    const auto won = analytics.find("\"Mode_" + mode + "_Level_" + level + "_Completed_Success\"");
    ASSERT_NE(started, std::string::npos) << analytics;
    ASSERT_NE(won, std::string::npos) << analytics;
    EXPECT_LT(started, won);
  }

  // The whole mode in one data folder, from nothing: every win opens the next level, the coins add up
  // across the runs, and the last win leaves the mode fully open.
  template <size_t N>
  void playTheModeThrough(const ModeFacts& m, const LevelRow (&rows)[N], const char* seconds) {
    int coins = 0;
    for (const LevelRow& row : rows) {
      const std::string level = std::to_string(row.level);
      SCOPED_TRACE("level " + level);
      const Outcome r = recordedRun(
          {"--headless", "--autoplay", "--mode", std::to_string(m.mode), "--level", level, "--seconds", seconds},
          ".level" + level);
      ASSERT_EQ(r.status, 0) << r.out << r.err;
      coins += coinsForWinning(m, row);
      EXPECT_NE(r.out.find(" coins=" + std::to_string(coins) + " saved=yes earned=" +
                           std::to_string(coinsForWinning(m, row)) + "\n"),
                std::string::npos) << r.out;
    }
    EXPECT_EQ(run({"prefs", "get", m.unlockKey}).out, std::to_string(kLastUnlock) + "\n");
    EXPECT_EQ(run({"prefs", "get", "TotalCoins"}).out, std::to_string(coins) + "\n");
    EXPECT_EQ(run({"prefs", "get", "CurrentLevel"}).out, "10\n");
  }
};

class RoadLevelRun : public LevelRun, public ::testing::WithParamInterface<LevelRow> {};

TEST_P(RoadLevelRun, AutoplayWinsItAsTheNewestOpenOne) { winAsTheNewestOpen(kRoadMode, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Road, RoadLevelRun, ::testing::ValuesIn(kRoadLevels),
                         [](const ::testing::TestParamInfo<LevelRow>& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

TEST_F(LevelRun, AutoplayPlaysTheRoadModeThroughFromAnEmptyDataFolder) {
  playTheModeThrough(kRoadMode, kRoadLevels, "180");
}

// The transport levels in the order a player meets them: the machine loaded on the low-loader at the
// depot (a ring lines it up with the ramp), the rig's run, then the road task; the rings each pays for.
constexpr LevelRow kTransportLevels[] = {
    {0, 1},   // the dumper onto the trailer, and the rig pulls out
    {1, 7},   // excavator brought in, to the soil lot from its east side, two dig cycles
    {2, 7},   // loaded dumper brought in, to the new road, unload, parking
    {3, 5},   // leveler brought in, over the soil
    {4, 8},   // water tank brought in, filled at the plant, delivered to the new road
    {5, 10},  // stone truck brought in, stone loading, unload, parking
    {6, 3},   // leveler brought in, over the stones
    {7, 5},   // roller brought in, its 28th stone tile ends the level
    {8, 9},   // paver brought in and parked, the truck loaded at the warehouse, to the paver, poured in
    {9, 3},   // paver brought in, over the road
    {10, 5},  // roller brought in, over the carpet; parking
};

class TransportLevelRun : public LevelRun, public ::testing::WithParamInterface<LevelRow> {};

TEST_P(TransportLevelRun, AutoplayWinsItAsTheNewestOpenOne) {
  winAsTheNewestOpen(kTransportMode, GetParam());
  EXPECT_EQ(run({"prefs", "get", "LevelLock"}).out, "1\n") << "the road mode's count is left alone";
}

INSTANTIATE_TEST_SUITE_P(Transport, TransportLevelRun, ::testing::ValuesIn(kTransportLevels),
                         [](const ::testing::TestParamInfo<LevelRow>& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

TEST_F(LevelRun, AutoplayPlaysTheTransportModeThroughFromAnEmptyDataFolder) {
  playTheModeThrough(kTransportMode, kTransportLevels, "240");
}

// Every parking-jam level, headless: the player clears the lot, and the run leaves "Level" where it was
// (only the win panel's next button moves it on) and the level's start and win in the analytics file.
class CliParkingJam : public Cli, public ::testing::WithParamInterface<int> {};

TEST_P(CliParkingJam, AutoplayClearsTheLot) {
  const std::string level = std::to_string(GetParam());
  const Outcome r = recordedRun({"--headless", "--autoplay", "--mode", "2", "--level", level, "--verbose"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("result: won mode=2 level=" + level + " sim_seconds="), std::string::npos) << r.out;
  for (const char* trouble : {"[warning]", "[error]"})
    EXPECT_EQ((r.out + r.err).find(trouble), std::string::npos) << "the level plays through cleanly:\n" << r.out << r.err;
  EXPECT_EQ(run({"prefs", "get", "Level"}).out, level + "\n");
  const std::string analytics = slurp(dataDir_ / "analytics.jsonl");
  const auto started = analytics.find("\"GamePlay_Start_JamMode_" + level + "\"");
  const auto won = analytics.find("\"SuccessGame_JamMode_" + level + "\"");
  ASSERT_NE(started, std::string::npos) << analytics;
  ASSERT_NE(won, std::string::npos) << analytics;
  EXPECT_LT(started, won);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, CliParkingJam, ::testing::Range(0, 30),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The bridge levels in order: the truck crane and the barge driven through their rings, then a crane
// working each step of the bridge. Each win as the newest open level pays 450 times the unlock count it
// leaves, and 30 a ring on the way.
struct BridgeLevel {
  int level;
  int rings;
  const char* crane;  // the crane member at work, or none
};
constexpr BridgeLevel kBridgeLevels[] = {
    {0, 4, nullptr},  // the truck crane onto the barge at the quay
    {1, 3, nullptr},  // the barge up the river to the bridge site
    {2, 0, "CraneControllerDropPipes"},
    {3, 0, "CraneControllerPushwithWeight"},
    {4, 0, "CraneControllerPushwithWeight"},
    {5, 0, "CraneControllerDropPipes"},
    {6, 0, "CraneControllerFillingUnderWaterPipes"},
    {7, 0, "CraneControllerDropBigPipe"},
    {8, 0, "CraneControllerFillingPiller"},
    {9, 0, "CraneControllerDropSlabAndGarder"},
    {10, 0, "CraneControllerDropRoadPaches"},
};

TEST_F(Cli, AutoplayPlaysTheBridgeModeThroughFromAnEmptyDataFolder) {
  int coins = 0;
  for (const BridgeLevel& row : kBridgeLevels) {
    const std::string level = std::to_string(row.level);
    SCOPED_TRACE("bridge level " + level);
    const Outcome r =
        recordedRun({"--headless", "--autoplay", "--mode", "1", "--level", level, "--seconds", "240", "--verbose"},
                    ".level" + level);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    for (const char* trouble : {"[warning]", "[error]"})
      EXPECT_EQ((r.out + r.err).find(trouble), std::string::npos) << "the level plays through cleanly:\n" << r.out << r.err;
    const int earned = 450 * unlockAfterWinning(row.level) + 30 * row.rings;
    coins += earned;
    EXPECT_NE(r.out.find("result: won mode=1 level=" + level + " "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" coins=" + std::to_string(coins) + " saved=yes earned=" + std::to_string(earned) + "\n"),
              std::string::npos) << r.out;
    EXPECT_EQ(run({"prefs", "get", "Mode2LevelLock"}).out, std::to_string(unlockAfterWinning(row.level)) + "\n");
    if (row.crane) {
      const std::string level_file = slurp(fs::path(ROADCREW_SOURCE_DIR) / "content/resources/Levels" /
                                            ("Mode2Level" + std::to_string(row.level + 1) + ".json"));
      EXPECT_NE(level_file.find(std::string("\"type\": \"") + row.crane + "\""), std::string::npos)
          << "the level's crane is " << row.crane;
    }
  }
  EXPECT_EQ(run({"prefs", "get", "Mode2LevelLock"}).out, "11\n");
  EXPECT_EQ(run({"prefs", "get", "TotalCoins"}).out, std::to_string(coins) + "\n");
}

// A campaign goes on only while levels are won: the first that is not ends it, with the reason kept.
TEST_F(Cli, ACampaignStopsAtTheFirstLevelNotWon) {
  const Outcome r = run({"--headless", "--autoplay", "--campaign", "--seconds", "5"});
  EXPECT_EQ(r.status, 1);
  const std::regex row(R"(\nroad +0 +timeout +5\.0 +0 +0\ntotal: 0 of 1 levels won, [0-9.]+ s simulated, 0 coins\n)"
                       R"(campaign: stopped after 1 level\n$)");
  EXPECT_TRUE(std::regex_search(r.out, row)) << r.out;
  EXPECT_EQ(r.out.find("bridge"), std::string::npos) << r.out;
  expectRefused(r, "road level 0 timed out: its bound of 5 s of simulated time ran out", 1);
}

// From an empty data folder the built-in player goes through the splash, the menu, the mode and level
// selections into every level, as a person would: road, bridge and transport, eleven levels each with
// "next" after each, back to the mode selection after the eleventh, then the parking jam's thirty.
TEST_F(Cli, TheCampaignPlaysTheWholeGameThroughTheMenus) {
  const Outcome r = recordedRun({"--headless", "--autoplay", "--campaign", "--verbose"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out.ends_with("campaign: won after 63 levels\n")) << r.out;
  // Its recording replays to its last digest, and says what the run said.
  const Outcome replayed = run({"--replay", (tmp_ / "run.rec").string(), "--headless"}, false);
  EXPECT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_TRUE(replayed.out.ends_with("campaign: won after 63 levels\n")) << replayed.out;
  EXPECT_NE(r.out.find("total: 63 of 63 levels won"), std::string::npos) << r.out;
  for (const char* key : {"LevelLock", "Mode2LevelLock", "Mode4LevelLock"})
    EXPECT_EQ(run({"prefs", "get", key}).out, "11\n") << key;
  for (const char* key : {"Mode2Unlocked", "Mode3Unlocked"}) EXPECT_EQ(run({"prefs", "get", key}).out, "1\n") << key;

  // The level events, in the order they were sent.
  std::vector<std::string> expected, started;
  for (int mode : {0, 1, 4})
    for (int level = 0; level < 11; ++level)
      expected.push_back("Level_Start_Mode_" + std::to_string(mode) + "_Level_" + std::to_string(level));
  for (int level = 0; level < 30; ++level) expected.push_back("GamePlay_Start_JamMode_" + std::to_string(level));
  const std::regex start(R"re("event":"((Level_Start_Mode_\d+_Level_\d+)|(GamePlay_Start_JamMode_\d+))")re");
  for (const std::string& line : linesOf(slurp(dataDir_ / "analytics.jsonl"))) {
    std::smatch m;
    if (std::regex_search(line, m, start)) started.push_back(m[1]);
  }
  EXPECT_EQ(started, expected);

  // The shipped ad configuration as a player meets it over the whole game: no full-screen ad before the
  // first level is on screen, and none within two minutes of the one before, a chosen video included.
  const size_t firstLevel = r.out.find("Level Instantiate _Path_");
  ASSERT_NE(firstLevel, std::string::npos);
  const std::regex fullScreen(R"(Full-screen (\S+) ad started at ([0-9.]+) s)");
  std::vector<double> starts;
  for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), fullScreen); it != std::sregex_iterator(); ++it) {
    EXPECT_GT(static_cast<size_t>(it->position()), firstLevel) << it->str() << " before the first level";
    starts.push_back(std::stod((*it)[2]));
  }
  EXPECT_GE(starts.size(), 5u) << "the breaks of play still carry ads";
  for (size_t i = 1; i < starts.size(); ++i)
    EXPECT_GE(starts[i] - starts[i - 1], 120) << "full-screen ads at " << starts[i - 1] << " s and " << starts[i] << " s";
}

// A store that holds progress: the campaign still starts at the first level (a replay, paid as one) rather
// than at the level the selection highlights, and says why it stopped.
TEST_F(Cli, ACampaignOnAStoreWithProgressReplaysFromTheFirstLevel) {
  ASSERT_EQ(run({"prefs", "set", "LevelLock", "11"}).status, 0);
  const Outcome r = run({"--headless", "--autoplay", "--campaign", "--seconds", "70"});
  EXPECT_EQ(r.status, 1) << r.err;
  const std::vector<std::string> lines = linesOf(r.out);
  ASSERT_GE(lines.size(), 3u) << r.out;
  // A replay pays by the unlock count, which stays at eleven.
  const std::string replayPays = std::to_string(kRoadMode.base * 11 + 30 * kRoadLevels[0].rings);
  EXPECT_TRUE(std::regex_match(lines[1], std::regex("road +0 +won +[0-9.]+ +" + replayPays + " +" + replayPays)))
      << lines[1];
  EXPECT_TRUE(std::regex_match(lines[2], std::regex("road +1 +timeout +70\\.0 .*"))) << lines[2];
  EXPECT_EQ(run({"prefs", "get", "LevelLock"}).out, "11\n");
  expectRefused(r, "road level 1 timed out: its bound of 70 s", 1);
}

// The progress lines of the run come first; its last line says why it stopped.
TEST_F(Cli, NoTimeToPlayIsSaid) {
  const Outcome r = run({"--headless", "--autoplay", "--mode", "0", "--level", "0", "--seconds", "0"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("result: timeout mode=0 level=0 "), std::string::npos) << r.out;
  const std::vector<std::string> err = linesOf(r.err);
  ASSERT_FALSE(err.empty());
  EXPECT_EQ(err.back(), "roadcrew: road level 0 timed out: --seconds 0 leaves the player no time to play");
}

// Ctrl-C or SIGTERM in the middle of a run: it stops cleanly, keeping what it stored and what it printed.
struct Interruption {
  const char* name;
  std::vector<std::string> args;
  const char* shownFirst;  // in the output (out and err) before the signal is sent
  int signal;
  const char* said;        // the last line of standard output, or empty
};

class Interrupted : public Cli, public ::testing::WithParamInterface<Interruption> {};

TEST_P(Interrupted, StopsKeepingItsProgressAndRows) {
  const Interruption& c = GetParam();
  const pid_t pid = start(c.args, RunAs{}, "run");
  std::string shown;
  for (int waited = 0; shown.find(c.shownFirst) == std::string::npos && waited < 60000; waited += 20) {
    usleep(20000);
    shown = slurp(tmp_ / "run.out") + slurp(tmp_ / "run.err");
  }
  ASSERT_NE(shown.find(c.shownFirst), std::string::npos) << shown;
  kill(pid, c.signal);
  const Outcome r = finish(pid, "run");
  EXPECT_EQ(r.status, 128 + c.signal) << r.out << r.err;
  const std::vector<std::string> err = linesOf(r.err);
  ASSERT_FALSE(err.empty());
  EXPECT_TRUE(err.back().starts_with("roadcrew: interrupted (" + std::string(c.signal == SIGINT ? "SIGINT" : "SIGTERM") + ")"))
      << r.err;
  EXPECT_NE(err.back().find("the progress stored so far is kept"), std::string::npos) << r.err;
  if (*c.said) {
    // Every row shown before the signal is still there, and the run says where it stopped.
    EXPECT_NE(r.out.find("road              0  won"), std::string::npos) << r.out;
    EXPECT_TRUE(std::regex_search(r.out, std::regex(c.said))) << r.out;
    EXPECT_GE(std::stoi(run({"prefs", "get", "LevelLock"}).out), 2) << "the first win is kept";
  }
}

const Interruption kInterruptions[] = {
    {"ACampaignByCtrlC", {"--headless", "--autoplay", "--campaign"}, "road              0  won", SIGINT,
     R"(campaign: interrupted after [0-9]+ levels?\n$)"},
    {"ALevelBySigterm", {"--headless", "--mode", "1", "--level", "0", "--seconds", "86400", "--verbose"}, "[info]",
     SIGTERM, ""},
    {"ASceneRunByCtrlC", {"--headless", "--scene", "Boot", "--seconds", "86400"}, "[info]", SIGINT, ""},
};

INSTANTIATE_TEST_SUITE_P(Signals, Interrupted, ::testing::ValuesIn(kInterruptions),
                         [](const ::testing::TestParamInfo<Interruption>& info) { return info.param.name; });

TEST_F(Cli, AutoplayTimesOutAtItsBoundOfSimulatedTime) {
  const Outcome r = run({"--headless", "--autoplay", "--mode", "0", "--level", "0", "--seconds", "5"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("result: timeout mode=0 level=0 sim_seconds=5.0 coins=0 saved=yes earned=0\n"), std::string::npos) << r.out;
}

// --- the store, and the data folder a game holds ----------------------------------------------------------

TEST_F(Cli, PrefsDeletesAKeyAndListsEachEntryOnOneLine) {
  const std::string note = "line one\nline\ttwo \\ end";
  ASSERT_EQ(run({"prefs", "set", "Note", note}).status, 0);
  ASSERT_EQ(run({"prefs", "set", "LevelLock", "3"}).status, 0);
  EXPECT_EQ(run({"prefs", "list"}).out, "LevelLock\tint\t3\nNote\tstring\tline one\\nline\\ttwo \\\\ end\n");
  EXPECT_EQ(run({"prefs", "get", "Note"}).out, note + "\n") << "get prints the value as stored";

  const Outcome removed = run({"prefs", "delete", "Note"});
  EXPECT_EQ(removed.status, 0) << removed.err;
  EXPECT_EQ(removed.err, "");
  EXPECT_EQ(run({"prefs", "list"}).out, "LevelLock\tint\t3\n");
  EXPECT_EQ(run({"prefs", "get", "Note"}).out, "0\n");
}

// A store that cannot be opened, or can be read but not written: said on standard error before the level
// plays, the level still plays, and the result line and the exit status say the progress was not kept.
TEST_F(Cli, AStoreThatCannotKeepProgressIsSaidAndShowsInTheResult) {
  // A folder where the store file should be: nothing can be opened.
  fs::create_directories(dataDir_ / "prefs.sqlite");
  const Outcome unopened = run({"--headless", "--autoplay", "--mode", "0", "--level", "0"});
  EXPECT_EQ(unopened.status, 1) << unopened.err;
  const auto lines = linesOf(unopened.err);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find("couldn't open " + (dataDir_ / "prefs.sqlite").string()), std::string::npos) << lines.front();
  EXPECT_NE(lines.front().find("this run's progress is not kept"), std::string::npos) << lines.front();
  EXPECT_NE(unopened.out.find("result: won mode=0 level=0 "), std::string::npos) << unopened.out;
  EXPECT_NE(unopened.out.find(" saved=no earned="), std::string::npos) << unopened.out;
}

// A command that only reads leaves a data folder that does not exist as it is, and answers as an empty
// store would.
struct ReadingCommand {
  const char* name;
  std::vector<std::string> args;
  const char* out;
};

class ReadingCommands : public Cli, public ::testing::WithParamInterface<ReadingCommand> {};

TEST_P(ReadingCommands, CreateNothing) {
  const Outcome r = run(GetParam().args);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, GetParam().out);
  EXPECT_EQ(r.err, "roadcrew: no progress stored in " + dataDir_.string() + " yet\n");
  EXPECT_FALSE(fs::exists(dataDir_));
}

INSTANTIATE_TEST_SUITE_P(OnAMissingDataFolder, ReadingCommands,
                         ::testing::Values(ReadingCommand{"PrefsList", {"prefs", "list"}, ""},
                                           ReadingCommand{"PrefsGet", {"prefs", "get", "LevelLock"}, "0\n"},
                                           ReadingCommand{"Notifications", {"notifications"}, "no reminders pending\n"}),
                         [](const ::testing::TestParamInfo<ReadingCommand>& info) { return info.param.name; });

TEST_F(Cli, AFolderThatCannotBeWrittenIsNamedAsSuch) {
  fs::create_directories(dataDir_);
  const Outcome r = runInReadOnlyDataDir({"prefs", "set", "LevelLock", "3"});
  if (r.status == 126) GTEST_SKIP() << "couldn't run as an unprivileged user";
  expectRefused(r, "the folder " + dataDir_.string() + " can't be written (Permission denied)");
  EXPECT_EQ(r.err.find("unable to open database file"), std::string::npos) << r.err;
}

TEST_F(Cli, AReadOnlyDataFolderIsPlayedFromButSaysNothingIsKept) {
  ASSERT_EQ(run({"prefs", "set", "LevelLock", "3"}).status, 0);
  ASSERT_EQ(run({"prefs", "set", "TotalCoins", "100"}).status, 0);
  const Outcome r = runInReadOnlyDataDir({"--headless", "--autoplay", "--mode", "0", "--level", "2", "--seconds", "2"});
  if (r.status == 126) GTEST_SKIP() << "couldn't run as an unprivileged user";
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("the data folder " + dataDir_.string() + " can't be written (Permission denied): it is "
                       "played from without its lock"),
            std::string::npos) << r.err;
  EXPECT_NE(r.err.find("can't be written"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("nothing written is kept"), std::string::npos) << r.err;
  // The progress that is there is played from: the coins on the result line are the stored ones.
  EXPECT_NE(r.out.find("result: timeout mode=0 level=2 sim_seconds=2.0 coins=100 saved=no earned=0\n"), std::string::npos) << r.out;
  EXPECT_EQ(run({"prefs", "list"}).out, "LevelLock\tint\t3\nTotalCoins\tint\t100\n");
}

TEST_F(Cli, ACorruptStoreMovedAsideByAGameRunIsSaid) {
  fs::create_directories(dataDir_);
  std::ofstream(dataDir_ / "prefs.sqlite") << "not a database at all, but long enough to look like a file header";
  const Outcome r = run({"--headless", "--autoplay", "--mode", "0", "--level", "0", "--seconds", "1"});
  EXPECT_EQ(r.status, 1) << r.err;
  const auto lines = linesOf(r.err);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find("is not a usable store"), std::string::npos) << r.err;
  EXPECT_NE(lines.front().find("moved it to " + (dataDir_ / "prefs.sqlite.corrupt-").string()), std::string::npos) << r.err;
  EXPECT_NE(r.out.find(" saved=yes earned="), std::string::npos) << "the fresh store keeps the run: " << r.out;
  int asideFiles = 0;
  for (const auto& entry : fs::directory_iterator(dataDir_))
    asideFiles += entry.path().filename().string().starts_with("prefs.sqlite.corrupt-");
  EXPECT_EQ(asideFiles, 1);
}

// One game process per data folder: a second game is refused naming the holder; the store can still be
// read, and a write is refused with the reason rather than lost under the game's own writes.
TEST_F(Cli, AGameHoldsItsDataFolder) {
  fs::create_directories(dataDir_);
  ASSERT_EQ(run({"prefs", "set", "LevelLock", "2"}).status, 0);
  const pid_t game = start({"--headless", "--scene", "LevelFlowDemo", "--seconds", "86400"}, {}, "game");
  // The game writes its process id into the lock file once it holds the folder.
  const std::string holder = std::to_string(game) + "\n";
  for (int tries = 0; tries < 1000 && slurp(dataDir_ / "roadcrew.lock") != holder; ++tries) usleep(10000);
  ASSERT_EQ(slurp(dataDir_ / "roadcrew.lock"), holder) << "the game never took the folder";

  expectRefused(run({"--headless", "--autoplay", "--mode", "0", "--level", "0"}),
                "the data folder " + dataDir_.string() + " is in use by roadcrew process " + std::to_string(game));
  const Outcome read = run({"prefs", "get", "LevelLock"});
  EXPECT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(read.out, "2\n");
  expectRefused(run({"prefs", "set", "LevelLock", "5"}), "prefs set: the data folder");
  expectRefused(run({"prefs", "delete", "LevelLock"}), "quit the game first");

  kill(game, SIGTERM);
  finish(game, "game");
  EXPECT_EQ(run({"prefs", "set", "LevelLock", "5"}).status, 0) << "the folder is free once the game is gone";
  EXPECT_EQ(run({"prefs", "get", "LevelLock"}).out, "5\n");
}

// The lock fails closed: a lock file that can't be opened in a folder the game could write keeps a game
// and a prefs write from running, naming the file and why, and the store is left as it was.
TEST_F(Cli, ALockFileThatCannotBeOpenedKeepsAGameFromAWritableFolder) {
  ASSERT_EQ(run({"prefs", "set", "LevelLock", "2"}).status, 0);
  const fs::path lockFile = dataDir_ / "roadcrew.lock";
  fs::remove(lockFile);
  fs::create_directories(lockFile);
  expectRefused(run({"--headless", "--scene", "LevelFlowDemo", "--seconds", "1"}),
                "couldn't open the lock file " + lockFile.string() + ": Is a directory");
  expectRefused(run({"prefs", "set", "LevelLock", "5"}), "prefs set: couldn't open the lock file " + lockFile.string());
  EXPECT_EQ(run({"prefs", "get", "LevelLock"}).out, "2\n");
}

TEST_F(Cli, AReadOnlyLockFileKeepsAGameFromAWritableFolder) {
  ASSERT_EQ(run({"prefs", "set", "LevelLock", "2"}).status, 0);
  const fs::path lockFile = dataDir_ / "roadcrew.lock";
  std::ofstream(lockFile) << "";
  fs::permissions(lockFile, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(tmp_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(dataDir_, fs::perms::all);
  RunAs unprivileged;
  unprivileged.unprivileged = true;
  const Outcome r = run({"--headless", "--scene", "LevelFlowDemo", "--seconds", "1"}, unprivileged);
  fs::permissions(dataDir_, fs::perms::owner_all);
  if (r.status == 126) GTEST_SKIP() << "couldn't run as an unprivileged user";
  expectRefused(r, "couldn't open the lock file " + lockFile.string() + ": Permission denied");
}

// --- what a run prints --------------------------------------------------------------------------------------

// A game run prints its log only with --verbose, and an error once, on standard error.
TEST_F(Cli, AGameRunPrintsItsLogOnlyWhenVerbose) {
  const Outcome quiet = run({"--headless", "--mode", "0", "--level", "0", "--seconds", "1"});
  EXPECT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.out, "");
  EXPECT_EQ(quiet.err, "");
  const Outcome verbose = run({"--headless", "--mode", "0", "--level", "0", "--seconds", "1", "--verbose"});
  EXPECT_EQ(verbose.status, 0) << verbose.err;
  EXPECT_NE(verbose.out.find("[info] "), std::string::npos) << verbose.out;

  // A broken scene's faults: the one-line reason on standard error, and no copy of them on standard output.
  const fs::path broken = tmp_ / "broken.json";
  std::ofstream(broken) << R"({"objects":[{"name":"P","components":[{"type":"ParkingPoint","fields":{"nextLevl":"."}}]}]})";
  const Outcome r = run({"--headless", "--scene", broken.string(), "--seconds", "1"});
  expectRefused(r, "nextLevl");
  EXPECT_EQ(r.out.find("nextLevl"), std::string::npos) << r.out;
}

// The progress the run shows is what the level has done, as a watcher sees it: it only grows, passes
// through a step for each ring, and a won level ends at 100 %.
TEST_F(Cli, TheProgressShownIsWhatTheLevelHasDone) {
  const std::regex progressLine(R"(^roadcrew: [0-9.]+ s: ([0-9]+) % done: (.*)$)");
  auto percents = [&](const Outcome& r, std::string* lastActivity) {
    std::vector<int> out;
    for (const std::string& line : linesOf(r.err)) {
      std::smatch m;
      if (!std::regex_match(line, m, progressLine)) continue;
      out.push_back(std::stoi(m[1]));
      if (lastActivity) *lastActivity = m[2];
    }
    return out;
  };
  const Outcome won = run({"--headless", "--autoplay", "--mode", "0", "--level", "0"});
  ASSERT_EQ(won.status, 0) << won.err;
  std::string last;
  const std::vector<int> shown = percents(won, &last);
  ASSERT_FALSE(shown.empty()) << won.err;
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << won.err;
  EXPECT_EQ(shown.front(), 0);
  EXPECT_EQ(shown.back(), 100);
  EXPECT_EQ(last, "won");
  std::vector<int> steps(shown);
  steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
  EXPECT_GE(steps.size(), 2u + kRoadLevels[0].rings) << "a step for each of the level's 5 rings:\n" << won.err;

  // Out of time before the end: short of 100 %.
  const Outcome timedOut = run({"--headless", "--autoplay", "--mode", "0", "--level", "0", "--seconds", "50"});
  EXPECT_EQ(timedOut.status, 1);
  const std::vector<int> partly = percents(timedOut, nullptr);
  ASSERT_FALSE(partly.empty()) << timedOut.err;
  EXPECT_LT(partly.back(), 100) << timedOut.err;
}
