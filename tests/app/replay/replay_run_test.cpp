// Recorded runs of the built executable replayed by it: an autoplay level of each mode matches to its
// last digest, an input moved by a few frames diverges at that time, a run killed half-way replays to
// where its recording stops, and a recording of other content is refused unless forced.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "app/replay/recording.h"
#include "support/temp_dir.h"

extern char** environ;

namespace app::replay {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out, err;
};

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class Replay : public ::testing::Test {
 protected:
  // Starts the binary with its output in files of the test's folder.
  pid_t start(const std::vector<std::string>& args) {
    std::vector<std::string> argv{ROADCREW_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, (dir() / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, (dir() / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, ROADCREW_BINARY, &files, nullptr, raw.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    return pid;
  }
  Outcome finish(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), slurp(dir() / "stdout"),
            slurp(dir() / "stderr")};
  }
  Outcome run(const std::vector<std::string>& args) { return finish(start(args)); }
  // A headless autoplay level, recorded.
  Outcome recordLevel(int mode, int level, const fs::path& file) {
    return run({"--headless", "--autoplay", "--mode", std::to_string(mode), "--level", std::to_string(level),
                "--data-dir", (dir() / "data").string(), "--record", file.string()});
  }
  Outcome replay(const fs::path& file, const std::vector<std::string>& more = {}) {
    std::vector<std::string> args{"--replay", file.string(), "--headless"};
    args.insert(args.end(), more.begin(), more.end());
    return run(args);
  }
  const fs::path& dir() const { return tmp_.path(); }

  testing_support::TempDir tmp_{"roadcrew-replay"};
};

class EachMode : public Replay, public ::testing::WithParamInterface<int> {};

TEST_P(EachMode, AnAutoplayLevelReplaysToItsLastDigest) {
  const fs::path file = dir() / "level.rec";
  const Outcome played = recordLevel(GetParam(), 0, file);
  ASSERT_EQ(played.status, 0) << played.err;
  std::string error;
  const auto rec = readRecording(file, error);
  ASSERT_TRUE(rec) << error;
  ASSERT_TRUE(rec->endFrame);
  EXPECT_FALSE(rec->inputs.empty());
  // One a second of the level, and the end's.
  EXPECT_GE(rec->digests.size(), 5u);
  EXPECT_EQ(rec->digests.back().frame, *rec->endFrame);

  const Outcome replayed = replay(file);
  EXPECT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(replayed.out, played.out);
  EXPECT_TRUE(replayed.out.starts_with("result: won mode=" + std::to_string(GetParam()))) << replayed.out;
  // The player's own data folder is not the replay's: the played run's store is as it left it.
  EXPECT_TRUE(fs::exists(dir() / "data" / "prefs.sqlite"));
}

INSTANTIATE_TEST_SUITE_P(Recorded, EachMode, ::testing::Values(0, 1, 2, 4),
                         [](const ::testing::TestParamInfo<int>& info) { return "Mode" + std::to_string(info.param); });

// The replay's line "the replay diverges at T s (frame F; it matched at T0 s): object ...", its frame.
long divergenceFrame(const std::string& err) {
  std::smatch m;
  const std::regex line(R"(diverges at [0-9.]+ s \(frame ([0-9]+); it matched at [0-9.]+ s\): object ')");
  if (!std::regex_search(err, m, line)) return -1;
  return std::stol(m[1]);
}

TEST_F(Replay, AnInputMovedByAFewFramesDivergesAtThatTime) {
  const fs::path file = dir() / "level.rec";
  ASSERT_EQ(recordLevel(0, 0, file).status, 0);
  // The player's first press on the throttle, made eight frames later.
  std::string text = slurp(file);
  const std::smatch press = [&] {
    std::smatch m;
    std::regex_search(text, m, std::regex(R"(\ni ([0-9]+) press Up ([0-9]+)\n)"));
    return m;
  }();
  ASSERT_FALSE(press.empty()) << "no press of Up in the recording";
  const long frame = std::stol(press[1]);
  const long moved = frame + 8;
  text.replace(static_cast<size_t>(press.position(0)), static_cast<size_t>(press.length(0)),
               "\ni " + std::to_string(moved) + " press Up " + press[2].str() + "\n");
  std::ofstream(dir() / "edited.rec", std::ios::binary) << text;

  const Outcome r = replay(dir() / "edited.rec");
  EXPECT_EQ(r.status, 1) << r.err;
  // At the first digest after the edit: within the second after it.
  const long at = divergenceFrame(r.err);
  EXPECT_GE(at, frame) << r.err;
  EXPECT_LE(at, moved + 60) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(Replay, ARunKilledHalfWayReplaysUpToWhereItsRecordingStops) {
  // A level nobody plays runs until its bound of a day: killed long before.
  const fs::path file = dir() / "killed.rec";
  const pid_t pid = start({"--headless", "--mode", "0", "--level", "0", "--seconds", "86400", "--data-dir",
                           (dir() / "data").string(), "--record", file.string()});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  auto digests = [&] {
    const std::string t = slurp(file);
    size_t n = 0;
    for (size_t at = t.find("\nd "); at != std::string::npos; at = t.find("\nd ", at + 1)) ++n;
    return n;
  };
  while (digests() < 5 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  kill(pid, SIGKILL);
  ASSERT_EQ(finish(pid).status, 128 + SIGKILL);
  std::string error;
  const auto rec = readRecording(file, error);
  ASSERT_TRUE(rec) << error;
  ASSERT_FALSE(rec->endFrame);
  ASSERT_GE(rec->digests.size(), 4u);

  const Outcome r = replay(file);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("the recording stops at frame " + std::to_string(rec->lastFrame()) + " "), std::string::npos)
      << r.err;
}

TEST_F(Replay, ARecordingOfOtherContentIsRefusedUnlessForced) {
  const fs::path file = dir() / "level.rec";
  ASSERT_EQ(recordLevel(2, 0, file).status, 0);
  std::string text = slurp(file);
  text = std::regex_replace(text, std::regex("\ncontent [0-9a-f]+\n"), "\ncontent 0000000000000000\n");
  std::ofstream(dir() / "other.rec", std::ios::binary) << text;

  const Outcome refused = replay(dir() / "other.rec");
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("other.rec: it was recorded with other content (digest 0000000000000000"),
            std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("--force"), std::string::npos);
  // Forced, it replays; the content is in fact the same, so it matches.
  const Outcome forced = replay(dir() / "other.rec", {"--force"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_TRUE(forced.out.starts_with("result: won mode=2")) << forced.out;
}

// What a recording names for the ad network is checked as the command line's own would be.
TEST_F(Replay, ARecordingWithAMalformedAdNetworkFileIsRefused) {
  const fs::path file = dir() / "level.rec";
  ASSERT_EQ(recordLevel(2, 0, file).status, 0);
  std::string text = slurp(file);
  text.replace(text.find("\nbegin\n"), 7, "\nads_sim {\\s\"fill_rate\":\nbegin\n");
  std::ofstream(dir() / "bad-ads.rec", std::ios::binary) << text;
  const Outcome r = replay(dir() / "bad-ads.rec");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("the recording's ads_sim: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("malformed JSON"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace app::replay
