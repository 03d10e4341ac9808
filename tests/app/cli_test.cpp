// The built executable, run as a person runs it: separate processes sharing a data folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "roadcrew-cli-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    tmp_ = pattern;
    dataDir_ = tmp_ / "data";
  }
  void TearDown() override { fs::remove_all(tmp_); }

  // Runs the binary with a private data folder and no display, so nothing reaches the user's own.
  Outcome run(std::vector<std::string> args, bool withDataDir = true) {
    if (withDataDir) {
      args.push_back("--data-dir");
      args.push_back(dataDir_.string());
    }
    const fs::path outFile = tmp_ / "stdout", errFile = tmp_ / "stderr";
    const pid_t pid = fork();
    if (pid == 0) {
      const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(out, 1);
      dup2(err, 2);
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      std::vector<char*> argv{const_cast<char*>(ROADCREW_BINARY)};
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(ROADCREW_BINARY, argv.data());
      _exit(127);
    }
    Outcome r;
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = slurp(outFile);
    r.err = slurp(errFile);
    return r;
  }

  fs::path tmp_;
  fs::path dataDir_;
};

// Bad usage and bad input: status 2 and exactly one line saying why.
void expectRefused(const Outcome& r, const std::string& fragment = {}) {
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_TRUE(r.err.starts_with("roadcrew: ")) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find(fragment), std::string::npos) << "missing '" << fragment << "' in: " << r.err;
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

TEST_F(Cli, BadUsageIsRefusedWithOneLine) {
  const std::vector<std::vector<std::string>> cases = {
      {"--no-such-option"},
      {"prefs"},
      {"prefs", "set", "LevelLock"},
      {"prefs", "set", "--int", "LevelLock", "1.5"},
      {"prefs", "set", "LevelLock", "99999999999"},
      {"prefs", "get", "LevelLock", "--headless"},
      {"--headless", "--seconds", "-1"},
      {"ads", "check", "master.json"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
    expectRefused(run(args));
  }
  expectRefused(run({"notifications"}), "not available in this build");
}

TEST_F(Cli, VersionAndHelp) {
  const Outcome version = run({"--version"}, false);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "roadcrew " ROADCREW_VERSION "\n");
  const Outcome help = run({"--help"}, false);
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("prefs"), std::string::npos);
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
    const Outcome r = run({"--settings", file.string(), "prefs", "list"});
    expectRefused(r, file.string());
    expectRefused(r, c.fragment);
  }

  // The data folder's own settings.json is read too.
  fs::create_directories(dataDir_);
  std::ofstream(dataDir_ / "settings.json") << R"({"ads_sdk": "x"})";
  expectRefused(run({"prefs", "list"}), (dataDir_ / "settings.json").string());
}

TEST_F(Cli, TheSdkKeyIsNeverPrinted) {
  const std::string key = "sdk-key-5f1c9e";
  fs::create_directories(dataDir_);
  std::ofstream(dataDir_ / "settings.json") << R"({"ads_sdk_key": ")" << key << R"("})";
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"prefs", "list"}, {"--help"}, {"--headless", "--verbose", "--scene", "Nowhere"}}) {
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
      {{"--headless", "--mode", "0", "--level", "0", "--scene", "city__"}, "--scene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back() + " " + c.fragment);
    expectRefused(run(c.args), c.fragment);
  }
  EXPECT_FALSE(fs::exists(dataDir_ / "prefs.sqlite")) << "nothing is stored for a refused run";
}

TEST_F(Cli, ALevelRunPreparesTheStoreAsLevelSelectionDoes) {
  ASSERT_EQ(run({"prefs", "set", "Mode2LevelLock", "4"}).status, 0);
  // A device past its first run: the memory rule would otherwise store this machine's graphics grade.
  ASSERT_EQ(run({"prefs", "set", "Settings", "1"}).status, 0);
  ASSERT_EQ(run({"--headless", "--mode", "4", "--level", "2", "--seconds", "0.5"}).status, 0);
  EXPECT_EQ(run({"prefs", "list"}).out,
            "CurrentLevel\tint\t2\n"
            "LevelLock\tint\t1\n"
            "Mode2LevelLock\tint\t4\n"
            "Mode4LevelLock\tint\t1\n"
            "SelectedMode\tint\t4\n"
            "Settings\tint\t1\n");
  // The parking jam keeps its own level index too.
  run({"--headless", "--mode", "2", "--level", "17", "--seconds", "0.5"});
  EXPECT_EQ(run({"prefs", "get", "Level"}).out, "17\n");
  EXPECT_EQ(run({"prefs", "get", "SelectedMode"}).out, "2\n");
}

// The road levels as the player meets them playing the mode in order, and the rings each one's routes
// pay 30 coins for on the way.
struct RoadLevel {
  int level;
  int rings;
};
constexpr RoadLevel kRoadLevels[] = {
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
// The last level's win leaves the count where it is: there is no level after it to open.
constexpr int kLastUnlock = 11;

// What winning a level as the newest open one leaves: the unlock count, and the coins it pays (30 a ring
// on the way and the unlock count it leaves times 500).
int unlockAfterWinning(int level) { return std::min(level + 2, kLastUnlock); }
int coinsForWinning(const RoadLevel& row) { return 500 * unlockAfterWinning(row.level) + 30 * row.rings; }

// Each road level on its own, its store as playing the mode in order leaves it: the levels before it
// won, so its own unlock count is open.
TEST_F(Cli, AutoplayWinsEachRoadLevelAsTheNewestOpenOne) {
  for (const RoadLevel& row : kRoadLevels) {
    const std::string level = std::to_string(row.level);
    SCOPED_TRACE("level " + level);
    fs::remove_all(dataDir_);
    ASSERT_EQ(run({"prefs", "set", "LevelLock", std::to_string(row.level + 1)}).status, 0);
    const Outcome r = run({"--headless", "--autoplay", "--mode", "0", "--level", level, "--verbose"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    for (const char* trouble : {"[warning]", "[error]"})
      EXPECT_EQ((r.out + r.err).find(trouble), std::string::npos) << "the level plays through cleanly:\n" << r.out << r.err;
    const int coins = coinsForWinning(row);
    EXPECT_NE(r.out.find("result: won mode=0 level=" + level + " sim_seconds="), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" coins=" + std::to_string(coins) + "\n"), std::string::npos) << r.out;
    EXPECT_EQ(run({"prefs", "get", "LevelLock"}).out, std::to_string(unlockAfterWinning(row.level)) + "\n");
    EXPECT_EQ(run({"prefs", "get", "TotalCoins"}).out, std::to_string(coins) + "\n");

    const std::string analytics = slurp(dataDir_ / "analytics.jsonl");
    const auto started = analytics.find("\"Level_Start_Mode_0_Level_" + level + "\"");
    const auto won = analytics.find("\"Mode_0_Level_" + level + "_Completed_Success\"");
    ASSERT_NE(started, std::string::npos) << analytics;
    ASSERT_NE(won, std::string::npos) << analytics;
    EXPECT_LT(started, won);
  }
}

// The whole road mode in one data folder, from nothing: every win opens the next level, the coins add
// up across the runs, and the last win leaves the mode fully open.
TEST_F(Cli, AutoplayPlaysTheRoadModeThroughFromAnEmptyDataFolder) {
  int coins = 0;
  for (const RoadLevel& row : kRoadLevels) {
    const std::string level = std::to_string(row.level);
    SCOPED_TRACE("level " + level);
    const Outcome r = run({"--headless", "--autoplay", "--mode", "0", "--level", level, "--seconds", "180"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    coins += coinsForWinning(row);
    EXPECT_NE(r.out.find(" coins=" + std::to_string(coins) + "\n"), std::string::npos) << r.out;
  }
  EXPECT_EQ(run({"prefs", "get", "LevelLock"}).out, std::to_string(kLastUnlock) + "\n");
  EXPECT_EQ(run({"prefs", "get", "TotalCoins"}).out, std::to_string(coins) + "\n");
  EXPECT_EQ(run({"prefs", "get", "CurrentLevel"}).out, "10\n");
}

// Every parking-jam level, headless: the player clears the lot, and the run leaves "Level" where it was
// (only the win panel's next button moves it on) and the level's start and win in the analytics file.
class CliParkingJam : public Cli, public ::testing::WithParamInterface<int> {};

TEST_P(CliParkingJam, AutoplayClearsTheLot) {
  const std::string level = std::to_string(GetParam());
  const Outcome r = run({"--headless", "--autoplay", "--mode", "2", "--level", level, "--verbose"});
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

// A campaign goes on only while levels are won: the first that is not ends it, with the reason kept.
TEST_F(Cli, ACampaignStopsAtTheFirstLevelNotWon) {
  const Outcome r = run({"--headless", "--autoplay", "--campaign", "--seconds", "5"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("result: timeout mode=0 level=0 sim_seconds=5.0 coins=0\ncampaign: stopped after 1 level\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("level=1"), std::string::npos) << r.out;
}

TEST_F(Cli, AutoplayTimesOutAtItsBoundOfSimulatedTime) {
  const Outcome r = run({"--headless", "--autoplay", "--mode", "0", "--level", "0", "--seconds", "5"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("result: timeout mode=0 level=0 sim_seconds=5.0 coins=0\n"), std::string::npos) << r.out;
}
