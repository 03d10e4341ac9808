// The analytics sink: one JSON line per event, appended, typed, escaped, and never a crash.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/services/analytics.h"
#include "platform/services/settings.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using namespace platform;
// Ordered, so parameters read back in the order the file has them.
using json = nlohmann::ordered_json;
using testing_support::TempDir;

namespace {

// Logs events through the analytics sink and then parses the file again, so the tests judge what
// is on disk. They read while the sink is still open, which works only if an event has reached the
// file when logEvent returns. The tests use analytics() only while an Engine is alive, and one
// that needs a fresh sink builds a new Engine. A line that doesn't parse is reported as a failure
// here but is still added to the result, so line counts and indexes keep matching the file.
std::vector<json> readLines(const fs::path& file) {
  std::vector<json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    json j = json::parse(line, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << "not a JSON line: " << line;
    out.push_back(std::move(j));
  }
  return out;
}

TEST(AnalyticsSink, EventsKeepTheirOrderTypesAndText) {
  TempDir dir;
  Engine engine;
  Analytics& sink = analytics();
  ASSERT_TRUE(sink.open(dir.path() / "events.jsonl"));
  // Mixes quotes, a backslash, a newline, a tab, a control character and a two-byte UTF-8 letter.
  // An unescaped newline would split the event over two lines and upset the count below. The space
  // after \x01 has to stay: c, a and f are hex digits and would join the escape.
  const std::string awkward = "say \"hi\"\\ \n\ttab \x01 caf\xc3\xa9";
  sink.logEvent("Level_Start_Mode_0_Level_0");
  sink.logEvent("ad_impression", {{"ad_platform", "AdMob"},
                                  {"value", 0.00125},
                                  {"count", 3},
                                  {"rewarded", true},
                                  {"whole", 2.0f},
                                  {"note", awkward}});
  sink.logEvent(awkward, {{"bytes", std::string("\xff\xfe")}});

  const std::vector<json> lines = readLines(dir.path() / "events.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "Level_Start_Mode_0_Level_0");
  // An event without parameters still has an empty object, so a reader can look into "params"
  // without checking for it first.
  EXPECT_TRUE(lines[0]["params"].is_object() && lines[0]["params"].empty());

  const json& p = lines[1]["params"];
  std::vector<std::string> order;
  for (const auto& [key, value] : p.items()) order.push_back(key);
  EXPECT_EQ(order, (std::vector<std::string>{"ad_platform", "value", "count", "rewarded", "whole", "note"}));
  EXPECT_TRUE(p["ad_platform"].is_string());
  EXPECT_TRUE(p["value"].is_number_float());
  EXPECT_DOUBLE_EQ(p["value"].get<double>(), 0.00125);
  EXPECT_TRUE(p["count"].is_number_integer());
  EXPECT_EQ(p["count"], 3);
  EXPECT_TRUE(p["rewarded"].is_boolean());
  // This depends on how the number is spelled: 2.0 parses back as a float, while a bare 2 would
  // come back as an integer.
  EXPECT_TRUE(p["whole"].is_number_float()) << "a whole float stays a float";
  EXPECT_EQ(p["note"], awkward) << "quotes, backslashes and control characters round-trip";

  EXPECT_EQ(lines[2]["event"], awkward);
  // Each of the two bad bytes turns into one U+FFFD, which is three bytes in UTF-8, so two bytes
  // become six.
  EXPECT_EQ(lines[2]["params"]["bytes"], "\xef\xbf\xbd\xef\xbf\xbd") << "bytes that are not UTF-8 are replaced";
}

TEST(AnalyticsSink, LinesCarryTheTimeInUtcAndInSeconds) {
  using namespace std::chrono;
  struct Case {
    long long ms;
    const char* iso;
  };
  // The case of -1 checks times before 1970. The division into seconds must round down, giving
  // second 59 and 999 ms of the day before; rounding toward zero would leave a negative
  // millisecond part.
  for (const Case& c : {Case{0, "1970-01-01T00:00:00.000Z"}, Case{1714555812345, "2024-05-01T09:30:12.345Z"},
                        Case{-1, "1969-12-31T23:59:59.999Z"}}) {
    const system_clock::time_point when{duration_cast<system_clock::duration>(milliseconds(c.ms))};
    const json line = json::parse(Analytics::formatLine("e", {}, when));
    EXPECT_EQ(line["time"], c.iso) << c.ms;
    EXPECT_DOUBLE_EQ(line["seconds"].get<double>(), static_cast<double>(c.ms) / 1000) << c.ms;
  }

  TempDir dir;
  Engine engine;
  analytics().setClock([] { return system_clock::time_point{seconds(1714555812)}; });
  ASSERT_TRUE(analytics().open(dir.path() / "a.jsonl"));
  analytics().logEvent("pinned");
  // at() throws on an empty list, so a missing line fails the test and doesn't read out of range.
  EXPECT_EQ(readLines(dir.path() / "a.jsonl").at(0)["time"], "2024-05-01T09:30:12.000Z");
}

TEST(AnalyticsSink, GoesToTheDataFolderOnlyWhenTheRunHasOne) {
  TempDir dir;
  {
    // The inner scope ends this engine before the next one is built, so the second half starts
    // with a sink that has no file.
    Engine engine;
    analytics().logEvent("nowhere");
    EXPECT_TRUE(analytics().file().empty());
    EXPECT_TRUE(engine.log().captured().empty()) << "a run without a data folder keeps no records, quietly";
  }
  Engine engine;
  const fs::path data = dir.path() / "not" / "yet";
  // Set before the first event, because it is that event which makes the sink choose and open its
  // file. Neither "not" nor "yet" exists, so the sink has to create the folders as well.
  engine.module<RunSettings>().dataDir = data;
  analytics().logEvent("somewhere");
  EXPECT_EQ(analytics().file(), data / "analytics.jsonl");
  const std::vector<json> lines = readLines(data / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 1u) << "the event is in the file as soon as the call returns";
  EXPECT_EQ(lines[0]["event"], "somewhere");
}

// Two runs of the game at once, each with its own sink on the one file: every line whole, none lost, each
// run's own lines in order, and what was there before kept.
TEST(AnalyticsSink, TwoProcessesAppendToOneFile) {
  TempDir dir;
  const fs::path file = dir.path() / "analytics.jsonl";
  // The temporary stream closes at the end of the statement, so the line is on disk before either
  // process opens the file.
  std::ofstream(file) << R"({"event":"earlier","params":{}})" << '\n';
  constexpr int kEvents = 300;
  // Runs once in each process. The engine is built inside, after the fork, so neither process
  // inherits an open sink from the other.
  auto writeEvents = [&](const char* who) {
    Engine engine;
    if (!analytics().open(file)) return false;
    // A long parameter makes a torn line likely if lines were written in pieces.
    const std::string padding(600, who[0]);
    for (int i = 0; i < kEvents; ++i) analytics().logEvent(who, {{"n", i}, {"pad", padding}});
    return true;
  };

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child reports only through its exit code. _exit skips destructors and the test runner's
  // own shutdown; otherwise the child could remove the temporary folder while the parent is still
  // writing there.
  if (child == 0) _exit(writeEvents("child") ? 0 : 1);
  EXPECT_TRUE(writeEvents("parent"));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  const std::vector<json> lines = readLines(file);
  ASSERT_EQ(lines.size(), 1u + 2 * kEvents);
  EXPECT_EQ(lines[0]["event"], "earlier");
  std::map<std::string, int> next;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string who = lines[i]["event"];
    // The two runs may interleave in any way, so each has its own counter, starting at 0. A lost,
    // doubled or swapped line breaks that run's sequence at once.
    EXPECT_EQ(lines[i]["params"]["n"], next[who]++) << who;
  }
  EXPECT_EQ(next["parent"], kEvents);
  EXPECT_EQ(next["child"], kEvents);
}

TEST(AnalyticsSink, AnUnwritableFolderIsReportedOnceAndTheRunGoesOn) {
  TempDir dir;
  // A plain file stands where a folder is needed. Creating something beneath it fails for root as
  // well, which permission bits would not ensure.
  const fs::path notAFolder = dir.path() / "plain-file";
  std::ofstream(notAFolder) << "x";
  Engine engine;
  engine.module<RunSettings>().dataDir = notAFolder;
  analytics().logEvent("first");
  analytics().logEvent("second");
  EXPECT_FALSE(analytics().open(notAFolder / "other.jsonl"));
  // Three attempts have failed by now, two events and one explicit open, yet a single error may be
  // logged. It has to name the default file, so it comes from the first attempt.
  size_t errors = 0;
  for (const LogLine& line : engine.log().captured())
    if (line.level == LogLevel::Error) {
      ++errors;
      EXPECT_NE(line.text.find((notAFolder / "analytics.jsonl").string()), std::string::npos) << line.text;
      EXPECT_NE(line.text.find("not recorded"), std::string::npos) << line.text;
    }
  EXPECT_EQ(errors, 1u);
  EXPECT_TRUE(analytics().file().empty());
}

}  // namespace
