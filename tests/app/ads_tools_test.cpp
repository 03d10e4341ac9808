// The ad tools and the boot step of the built executable: `ads check`, `ads lookup`, and
// `--headless --scene Boot` against a local remote.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ads/zaq_ad_ids.h"
#include "support/http_server.h"
#include "support/temp_dir.h"

// Declared by hand because POSIX leaves the declaration to the program. It is handed to
// posix_spawn so that the child runs with the environment of the test.
extern char** environ;

namespace {

// How one run of the executable ended. The status stays -1 when the process could not be started,
// which no expected exit code equals, so such a run fails the status check.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

class AdsTools : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture for each test, so every test has its own directory and file
  // names such as "doc.json" can be used again. The inputs, the captured output and the game's
  // data all go below it.
  testing_support::TempDir dir{"roadcrew-ads-tools"};

  // The stream is a temporary that ends with its statement, so the text is flushed and the file
  // closed before the path is returned and a child process can read it.
  std::string write(const std::string& name, const std::string& text) {
    const auto file = dir.path() / name;
    std::ofstream(file) << text;
    return file.string();
  }

  // Starts the built executable with these arguments, waits until it ends, and returns its exit
  // status with everything it wrote. Arguments are passed as they are, with no shell between, so
  // paths and names need no quoting.
  Outcome run(std::vector<std::string> args) {
    args.insert(args.begin(), ROADCREW_BINARY);
    // Keeps what the game stores away from the data of the user running the tests. The autoplay
    // test also reads the analytics and attribution files from this directory.
    args.insert(args.end(), {"--data-dir", (dir.path() / "data").string()});
    // Output goes to files and not pipes: the parent only waits and reads nothing meanwhile, so a
    // child with much to log could fill a pipe and then neither side would go on.
    const std::string out = (dir.path() / "out").string(), err = (dir.path() / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 are the child's standard output and error. Truncating matters when one
    // test runs the executable twice, since both runs use the same two files.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not be changed from here until the
    // process is started. The null pointer after them marks the end of the list.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    Outcome r;
    // posix_spawn returns 0 on success and an error number otherwise. Only a started child may be
    // waited for, as pid is not set to a real process in the other case.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      waitpid(pid, &status, 0);
      // A signal is mapped the way shells do it: an exit with 2 stays 2, while a child ended by
      // signal 11 gives 139. A crash can therefore not pass for the refusal status 2.
      r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    // Read only after the wait, when the child has ended and both files are complete.
    r.out = read(out);
    r.err = read(err);
    return r;
  }

  // A file that cannot be opened gives an empty string and no failure here, so a missing analytics
  // file shows up as a search that finds nothing.
  static std::string read(const std::string& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

// A document and the full message expected for it, from the place of the fault to the end of its
// reason.
struct Malformed {
  const char* document;
  const char* place;
};

class AdsCheckMalformed : public AdsTools, public ::testing::WithParamInterface<Malformed> {};

TEST_P(AdsCheckMalformed, ExitsTwoNamingThePlace) {
  const std::string file = write("doc.json", GetParam().document);
  const Outcome r = run({"ads", "check", file});
  EXPECT_EQ(r.status, 2) << r.err;
  // Standard error is compared whole, so a second message or a warning beside this one would fail.
  // The closing words tie the tool's finding to the line the game itself would log for the same
  // document.
  EXPECT_EQ(r.err, "roadcrew: " + file + ": " + GetParam().place +
                       " (the game logs \"Failed to parse Master Config\")\n");
  EXPECT_EQ(r.out, "");
}

// The truncated document is 13 characters long, so the library reports the end of input at column
// 14. The library's wording is spelled out in full here, unlike in master_ad_config_test.cpp, so a
// library that words its errors differently changes these rows.
INSTANTIATE_TEST_SUITE_P(Documents, AdsCheckMalformed,
                         ::testing::Values(Malformed{R"({"screens": [{"index": "1"}]})", "/screens/0/index: expected a whole number"},
                                           Malformed{R"({"banners": 1})", "/banners: expected a JSON object"},
                                           Malformed{"{\"screens\": [", "malformed JSON: parse error at line 1, column 14: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
                                           Malformed{R"({"screens": [{"index": 1e400}]})", "malformed JSON: number overflow parsing '1e400'"},
                                           Malformed{R"({"screens": [{"index": 18446744073709551615}]})", "/screens/0/index: expected a whole number"}));

TEST_F(AdsTools, CheckWarnsOfIgnoredKeysAndListsEveryPlacementTheGameRequests) {
  const std::string file = write("doc.json", R"({"banner": {}, "screens": [
      {"index": 1}, {"index": 2, "active": false}, {"index": 4, "network": "NONE"},
      {"name": "Half", "network": "ADMOB", "fallback": false}, {"name": "pause"}, {"name": "Complete", "nam": 1}]})");
  const Outcome r = run({"ads", "check", file});
  EXPECT_EQ(r.status, 0) << r.err;
  // An ignored key is only a warning: the status stays 0 and the report is still printed. "nam"
  // sits in the sixth placement, hence /screens/5.
  EXPECT_EQ(r.err, "roadcrew: warning: " + file + ": /banner: the game ignores this key\n"
                   "roadcrew: warning: " + file + ": /screens/5/nam: the game ignores this key\n");
  // The lines follow the tool's own list of requests, not the document: index 3 appears though no
  // item has it, and "Complete" comes before "pause" though it is written after it. "ADMOB only"
  // results from "fallback": false. Index 4 is blocked by its network "NONE" even though its
  // fallback is left at the default of true.
  EXPECT_EQ(r.out,
            "index 1 (main menu): shows (MAX first, then the other)\n"
            "index 2 (main menu): blocked (inactive)\n"
            "index 3 (main menu, before mode selection): blocked (no placement for it)\n"
            "index 4 (level selection, before gameplay): blocked (network \"NONE\" shows nothing)\n"
            "name \"Half\" (gameplay HUD, between sub-levels): shows (ADMOB only)\n"
            "name \"Complete\" (level-complete loading panel): shows (MAX first, then the other)\n"
            "name \"Selection\" (loading panel outside gameplay): blocked (no placement for it)\n"
            "name \"pause\" (pause panel): shows (MAX first, then the other)\n"
            "name \"WIN PJ\" (parking-jam win): blocked (no placement for it)\n"
            "full-screen ads: no minimum time apart\n");
}

// The configuration the game ships, checked as the file it is (the master document held as a string under
// "ads_master_config"): no full-screen ad in the menus or before a level, the natural breaks of play only,
// and two minutes at least between full-screen ads.
TEST_F(AdsTools, TheBundledRemoteConfigurationShowsFullScreenAdsOnlyAtBreaksOfPlayTwoMinutesApart) {
  // The path points into the source tree, so this reads the configuration as it is checked in. A
  // change to that file's placements or interval has to be matched by the text expected below.
  const std::string file = ROADCREW_SOURCE_DIR "/content/config/remote_config.json";
  const Outcome r = run({"ads", "check", file});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            file + " is a remote configuration: checking the master ad configuration in its \"ads_master_config\"\n"
            "index 1 (main menu): blocked (inactive)\n"
            "index 2 (main menu): blocked (inactive)\n"
            "index 3 (main menu, before mode selection): blocked (inactive)\n"
            "index 4 (level selection, before gameplay): blocked (inactive)\n"
            "name \"Half\" (gameplay HUD, between sub-levels): shows (MAX first, then the other)\n"
            "name \"Complete\" (level-complete loading panel): shows (ADMOB first, then the other)\n"
            "name \"Selection\" (loading panel outside gameplay): blocked (inactive)\n"
            "name \"pause\" (pause panel): blocked (inactive)\n"
            "name \"WIN PJ\" (parking-jam win): shows (MAX first, then the other)\n"
            "full-screen ads: at least 120 s apart (interstitials and app-open ads wait; rewarded videos never)\n");
  // The document is JSON inside a JSON string, so it is parsed twice: the outer file gives the
  // unescaped text, and the game's own parser reads that. This reaches the app-open and rewarded
  // settings, which the report above does not print.
  const std::string doc = nlohmann::json::parse(read(file)).at("ads_master_config").get<std::string>();
  const auto parsed = ads::parseMasterAdConfig(doc);
  ASSERT_TRUE(parsed.config) << parsed.error;
  EXPECT_FALSE(parsed.config->app_open.splash.enabled) << "no app-open ad at launch";
  EXPECT_FALSE(parsed.config->app_open.resume.enabled) << "no app-open ad on coming back to the window";
  EXPECT_FALSE(parsed.config->rewarded.show_app_open_after_reward) << "no ad straight after a chosen video";
  // An inactive placement may still carry the app-open setting, since it never shows; only both
  // flags together count against the rule.
  for (const ads::ScreenItem& s : parsed.config->screens)
    EXPECT_FALSE(s.active && s.show_app_open_after) << s.name << s.index << " asks for an app-open ad after itself";
}

TEST_F(AdsTools, AFaultInTheDocumentOfARemoteConfigurationNamesTheKey) {
  const std::string broken = write("remote.json", R"({"ads_master_config": "{\"banners\": 1}"})");
  const Outcome r = run({"ads", "check", broken});
  EXPECT_EQ(r.status, 2);
  // A fault inside the held document is named by the key in quotes and then a path that starts
  // again at the inner document's root, so /banners here is not a key of the file.
  EXPECT_EQ(r.err, "roadcrew: " + broken + ": \"ads_master_config\": /banners: expected a JSON object"
                   " (the game logs \"Failed to parse Master Config\")\n");
  const std::string notText = write("remote2.json", R"({"ads_master_config": {"banners": {}}})");
  const Outcome r2 = run({"ads", "check", notText});
  EXPECT_EQ(r2.status, 2);
  // Here the held value is an object and not text, so the fault lies in the outer file and its
  // path begins with the key itself. Only the start of the message is checked.
  EXPECT_NE(r2.err.find(notText + ": /ads_master_config: expected the master ad configuration as a string"),
            std::string::npos) << r2.err;
}

// The options given after the file name, and the exact standard output. A lookup that matches
// nothing is also an answer and exits with 0.
struct LookupCase {
  std::vector<std::string> keys;
  const char* out;
};

class AdsLookup : public AdsTools, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(AdsLookup, PrintsThePlacementTheGameFinds) {
  // The items are arranged so that each step of the search can be told apart: two share index 2,
  // "Half" stands before both, and one is named "4" with no index.
  const std::string file = write("doc.json", R"({"screens": [
      {"name": "Half", "index": 7}, {"index": 2, "active": false, "name": "a"}, {"index": 2, "name": "b"},
      {"name": "4", "placement_tag": "t"}]})");
  std::vector<std::string> args{"ads", "lookup", file};
  args.insert(args.end(), GetParam().keys.begin(), GetParam().keys.end());
  const Outcome r = run(args);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, GetParam().out);
}

// Index 2 with the name "Half" finds "a", since the index is tried over the whole list before any
// name. With -1 the name decides. Index 4 alone finds nothing, because the name "4" is not an
// index, while index 9 fails and the name "4" is then found. The newline is a separate literal
// because a raw string would keep the backslash.
INSTANTIATE_TEST_SUITE_P(
    Keys, AdsLookup,
    ::testing::Values(
        LookupCase{{"--index", "2", "--name", "Half"},
                   R"({"index":2,"name":"a","active":false,"network":"MAX","fallback":true,"show_app_open_after":false,"app_open_count_after":1,"placement_tag":""})"
                   "\n"},
        LookupCase{{"--index", "-1", "--name", "Half"},
                   R"({"index":7,"name":"Half","active":true,"network":"MAX","fallback":true,"show_app_open_after":false,"app_open_count_after":1,"placement_tag":""})"
                   "\n"},
        LookupCase{{"--index", "4"}, "no placement matches index 4 or name \"\": the game blocks it (\"StrictBlock\")\n"},
        LookupCase{{"--index", "9", "--name", "4"},
                   R"({"index":-1,"name":"4","active":true,"network":"MAX","fallback":true,"show_app_open_after":false,"app_open_count_after":1,"placement_tag":"t"})"
                   "\n"}));

TEST_F(AdsTools, HeadlessBootLoadsTheDocumentTheRemoteServes) {
  testing_support::HttpServer server(
      R"({"ads_master_config": "{\"screens\": [{\"name\": \"Half\"}]}", "EnableAllAds": true})");
  // The remote is the server in this test, so no outside network is needed. The three seconds
  // limit how long the headless game runs, which is what makes the process end.
  const Outcome r = run({"--headless", "--scene", "Boot", "--remote-config", server.url(), "--seconds", "3"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("[info] Master Config Loaded Successfully\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.err.find("no front end yet"), std::string::npos) << "the boot scene leads to the splash:\n" << r.err;
  // One request in the whole run: the boot step fetches the configuration once and the scenes
  // after it do not ask again.
  EXPECT_EQ(server.requests(), 1);
}

TEST_F(AdsTools, HeadlessBootLogsTheParseFailureOfABrokenDocumentAndGoesOn) {
  // The outer answer is valid JSON, so the fetch succeeds and the failure comes from the master
  // document alone.
  testing_support::HttpServer server(R"({"ads_master_config": "{\"screens\": {}}"})");
  const Outcome r = run({"--headless", "--scene", "Boot", "--remote-config", server.url(), "--seconds", "3"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("[error] Failed to parse Master Config\n"), std::string::npos) << r.err;
  // This line shows that the run got beyond the failed parse. The exit status alone would not
  // tell, as it is 0 for a run that simply lasts its time. Information is looked for on standard
  // output and the error on standard error.
  EXPECT_NE(r.out.find("Manager Initialized"), std::string::npos) << r.out;
  EXPECT_EQ(r.err.find("no front end yet"), std::string::npos) << "the boot scene leads to the splash:\n" << r.err;
}

struct HostileAnswer {
  const char* name;
  // A std::string and not a plain pointer, because one answer contains a zero byte and would be
  // cut off there, and others are built by repeating characters.
  std::string body;
  const char* logged;  // the reason, in the run's log
};

// GoogleTest finds this through the type's namespace and uses it to describe the parameter.
// Without it the raw bytes of the struct would be printed, which say nothing about the case.
void PrintTo(const HostileAnswer& a, std::ostream* os) { *os << a.name; }

class HostileRemote : public AdsTools, public ::testing::WithParamInterface<HostileAnswer> {};

// Whoever serves the configuration (or stands in the path of an http fetch) cannot stop the game from
// starting: the boot goes on, within the fetch's time limit, with the reason in the log.
TEST_P(HostileRemote, BootGoesOnWithTheReasonLogged) {
  testing_support::HttpServer server(GetParam().body);
  const Outcome r = run({"--headless", "--scene", "Boot", "--remote-config", server.url(), "--seconds", "3"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Both streams are joined because the rows differ in where their reason is logged: some name an
  // error line and others only part of a message.
  EXPECT_NE((r.out + r.err).find(GetParam().logged), std::string::npos) << r.out << r.err;
  EXPECT_NE(r.out.find("Manager Initialized"), std::string::npos) << r.out;
}

// Valid JSON of the given depth: nested(2) is "[[]]". A depth of 200000 takes 400000 bytes, which
// is below the 1 MiB limit, so the answer is refused for its content and not for its size.
std::string nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The length 4 keeps the final zero byte, where a plain literal would stop before it. The last
// body holds 2 << 20, or 2097152, letters, twice the limit of 1 MiB. Deep nesting appears both in
// the outer answer and inside the string, since each of them goes through a parse of its own.
INSTANTIATE_TEST_SUITE_P(
    Answers, HostileRemote,
    ::testing::Values(
        HostileAnswer{"NumberBeyondADouble", R"({"EnableAllAds": true, "n": 1e400})", "number overflow parsing '1e400'"},
        HostileAnswer{"NumberBeyondADoubleInTheMasterDocument", R"({"ads_master_config": "{\"x\": [1e400]}"})",
                      "[error] Failed to parse Master Config"},
        HostileAnswer{"IndexBeyondAnInt", R"({"ads_master_config": "{\"screens\": [{\"index\": 18446744073709551615}]}"})",
                      "/screens/0/index: expected a whole number"},
        HostileAnswer{"MasterDocumentNotAString", R"({"ads_master_config": 5})", "[error] Failed to parse Master Config"},
        HostileAnswer{"DeepNesting", "{\"x\": " + nested(200000) + "}", "the value of \"x\" is not a string"},
        HostileAnswer{"DeepNestingInTheMasterDocument", R"({"ads_master_config": ")" + nested(200000) + "\"}",
                      "[error] Failed to parse Master Config"},
        HostileAnswer{"NotJson", std::string("\xff\xfe{\0", 4), "the answer is not JSON"},
        HostileAnswer{"TooBig", "{\"x\": \"" + std::string(2 << 20, 'a') + "\"}", "is bigger than 1 MiB"}),
    [](const ::testing::TestParamInfo<HostileAnswer>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The settings file is well-formed JSON, and only the range is wrong: a fill rate of 2 lies above
// 1. The run ends with status 2 and one message naming the option, the file and the path, instead
// of going on with other settings.
TEST_F(AdsTools, ANetworkSettingsFileTheNetworkCannotRunOnIsRefusedNamingIt) {
  const std::string file = write("sim.json", R"({"formats": {"rewarded": {"fill_rate": 2}}})");
  const Outcome r = run({"--headless", "--seconds", "1", "--ads-sim", file});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "roadcrew: --ads-sim: " + file + ": /formats/rewarded/fill_rate: expected a number from 0 to 1\n");
}

}  // namespace

namespace {

// A road level with an ad break between its sub-levels, on the bundled network: the break's interstitial
// shows and pays, and the player closes it and still wins.
TEST_F(AdsTools, AnAutoplayedLevelShowsTheAdBreaksInterstitialReportsItsRevenueAndWins) {
  // The whole chain in one process: the level asks for "Half", the ad shows and is closed, its
  // revenue is reported, and the level is still won. The log lines checked below follow that
  // course, but each is searched for on its own, so their order is not tested.
  const Outcome r = run({"--headless", "--autoplay", "--mode", "0", "--level", "4", "--verbose"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("result: won mode=0 level=4"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("[Inter]</color></b> Request Received > Index: -1 | Name: Half. Waiting for Panel..."),
            std::string::npos) << r.out;
  EXPECT_NE(r.out.find(">> AD SHOWING."), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("[Inter]</color></b> Ad Closed."), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("[Analytics]</color></b> Revenue: "), std::string::npos) << r.out;
  // The same impression must also reach both files in the data directory that run() passes. The
  // searches match the text as written, with no space after the colon, and the format has a
  // different key in each: "ad_format" for analytics and "ad_type" for attribution.
  const std::string analytics = read((dir.path() / "data" / "analytics.jsonl").string());
  EXPECT_NE(analytics.find(R"("event":"ad_impression")"), std::string::npos) << analytics;
  EXPECT_NE(analytics.find(R"("ad_format":"INTER")"), std::string::npos) << analytics;
  const std::string attribution = read((dir.path() / "data" / "attribution.jsonl").string());
  EXPECT_NE(attribution.find(R"("ad_type":"INTER")"), std::string::npos) << attribution;
}

}  // namespace
