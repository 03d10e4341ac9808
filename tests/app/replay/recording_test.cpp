// The recording's text format: what is written reads back the same, a run cut short leaves a file that
// reads up to its last whole record, and a malformed file is refused naming its line.
#include "app/replay/recording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace app::replay {
namespace {

namespace fs = std::filesystem;
using Kind = InputEvent::Kind;

// Binary mode keeps each byte as it is on disk, so offsets found in the returned text are offsets
// in the file. A file that cannot be opened gives an empty string.
std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

InputEvent event(Kind kind) {
  InputEvent e;
  e.kind = kind;
  return e;
}

// One event of every kind, with values that need care: a key with a space, points that are not round.
std::vector<InputEvent> everyKind() {
  // The order matters: writeSample puts these on consecutive frames from 5, and the read-back test
  // expects event i at frame 5 + i. A new kind of event should be added here so that it is covered
  // too.
  std::vector<InputEvent> all;
  InputEvent press = event(Kind::Press);
  press.key = "Up";
  press.touch = 2;
  all.push_back(press);
  // Copied from the press, so it carries the same key "Up" and touch 2; only the kind differs.
  InputEvent release = press;
  release.kind = Kind::Release;
  all.push_back(release);
  InputEvent tap = event(Kind::Tap);
  // Neither number has an exact float form, and the test compares events for equality, so the text
  // must hold enough digits to give back the very same float.
  tap.point = {960.123456f, 0.1f};
  all.push_back(tap);
  InputEvent keyClick = event(Kind::KeyClick);
  keyClick.key = "Left Shift";
  all.push_back(keyClick);
  all.push_back(event(Kind::Escape));
  InputEvent drag = event(Kind::Drag);
  drag.point = {10, 20};
  drag.value = 0.3333333f;
  all.push_back(drag);
  InputEvent wheel = event(Kind::Wheel);
  wheel.point = {5, 6};
  wheel.value = -2;
  all.push_back(wheel);
  InputEvent start = event(Kind::SwipeStart);
  start.point = {1.5f, -2.25f};
  all.push_back(start);
  InputEvent swipe = event(Kind::Swipe);
  swipe.point = {100.75f, -2.25f};
  swipe.direction = platform::SwipeDirection::Right;
  all.push_back(swipe);
  InputEvent end = event(Kind::SwipeEnd);
  end.point = {101, -2};
  all.push_back(end);
  all.push_back(event(Kind::AdClose));
  InputEvent pause = event(Kind::Pause);
  pause.on = true;
  all.push_back(pause);
  InputEvent resize = event(Kind::Resize);
  resize.width = 1280;
  resize.height = 720;
  all.push_back(resize);
  InputEvent store = event(Kind::StoreInt);
  store.key = "Level";
  store.number = -3;
  all.push_back(store);
  return all;
}

// Called once to write and again to compare, so it must return the same values each time.
RunHeader sampleHeader() {
  RunHeader h;
  h.gameVersion = "1.2.3";
  h.contentDigest = "0123456789abcdef";
  h.seed = 42;
  h.kind = RunHeader::Kind::Scene;
  h.scene = "/tmp/a scene.json";
  h.window = true;
  h.seconds = 12.5;
  h.quality = 2;
  h.memoryMb = 8192;
  h.reachable = false;
  h.remoteConfigUrl = "https://example.org/c.json";
  h.adsSdkKeySet = true;
  // The value holds spaces, quotes and a newline of its own. In a format of one record a line,
  // that newline has to be escaped or the rest would read as another line.
  h.adsSim = "{\"fill_rate\": 1}\n";
  // The second value has a tab, spaces and a backslash, which the format has to escape, and the
  // third is empty, which must come back as an entry with an empty value and not be dropped.
  h.store = {{"LevelLock", "int", "3"}, {"Name", "string", "a\tb \\ c"}, {"Empty", "string", ""}};
  return h;
}

// GoogleTest builds a new fixture for each test, so every test has its own folder and run.rec.
class RecordingFile : public ::testing::Test {
 protected:
  fs::path file() const { return tmp_.path() / "run.rec"; }
  // A recording with every kind of line: the header, every input, two digests, a printed line, the end.
  void writeSample(bool withEnd = true) {
    RecordingWriter w;
    std::string error;
    // A failed ASSERT returns from this helper only, which is why the helper must return void.
    ASSERT_TRUE(w.create(file(), error)) << error;
    w.header(sampleHeader());
    Digest first;
    first.frame = 0;
    first.objects = 2;
    // Each entry is an object's number and its fields. Object 1 takes the extremes of a 32-bit
    // hash, 0 and 0xffffffff, and one with the top bit set, which a signed reading would spoil.
    first.changed = {{0, {1, 2, 3, true}}, {1, {0xdeadbeef, 0, 0xffffffff, false}}};
    w.digest(first);
    // The 14 events take frames 5 to 18, between the digests at 0 and 60. The reader refuses a
    // frame lower than the one before it, so the calls have to stay in this order.
    uint64_t frame = 5;
    for (const InputEvent& e : everyKind()) w.input(frame++, e);
    Digest second;
    second.frame = 60;
    second.time = 1;
    // The first digest had two objects and this one drops object 1, so one is left.
    second.objects = 1;
    second.coins = 150;
    // Against the first digest, object 0 changes only its first hash, 1 to 4, and its active flag;
    // 2 and 3 stay as they were.
    second.changed = {{0, {4, 2, 3, false}}};
    // Object 1 came with the first digest. The reader refuses a number that is not there, so only
    // an object already listed can go.
    second.gone = {1};
    second.storeSet = {{"TotalCoins", "int", "150"}};
    // "Name" is one of the entries in the header's starting store.
    second.storeRemoved = {"Name"};
    w.digest(second);
    w.output("result: won mode=0 level=0");
    // Without this line the file looks like that of a run that was killed. No frame is passed
    // here, yet the reader is expected to give 60, the frame of the last digest.
    if (withEnd) w.end(0);
  }
  testing_support::TempDir tmp_{"roadcrew-recording"};
};

TEST_F(RecordingFile, ReadsBackWhatWasWritten) {
  writeSample();
  std::string error;
  const auto rec = readRecording(file(), error);
  ASSERT_TRUE(rec) << error;
  const RunHeader want = sampleHeader();
  EXPECT_EQ(rec->header.gameVersion, want.gameVersion);
  EXPECT_EQ(rec->header.contentDigest, want.contentDigest);
  EXPECT_EQ(rec->header.seed, 42u);
  EXPECT_EQ(rec->header.scene, want.scene);
  EXPECT_TRUE(rec->header.window);
  // 12.5 is exact in binary, so plain equality holds.
  EXPECT_EQ(rec->header.seconds, 12.5);
  EXPECT_EQ(rec->header.quality, 2);
  EXPECT_EQ(rec->header.memoryMb, 8192);
  EXPECT_FALSE(rec->header.reachable);
  EXPECT_EQ(rec->header.remoteConfigUrl, want.remoteConfigUrl);
  EXPECT_TRUE(rec->header.adsSdkKeySet);
  EXPECT_EQ(rec->header.adsSim, want.adsSim);
  EXPECT_EQ(rec->header.store, want.store);

  const auto events = everyKind();
  // Checked with ASSERT because the loop indexes the inputs by the position of the expected
  // events.
  ASSERT_EQ(rec->inputs.size(), events.size());
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(rec->inputs[i].frame, 5 + i);
    EXPECT_EQ(rec->inputs[i].event, events[i]) << "input " << i;
  }
  ASSERT_EQ(rec->digests.size(), 2u);
  EXPECT_EQ(rec->digests[0].changed[1].second, (ObjectFields{0xdeadbeef, 0, 0xffffffff, false}));
  const Digest& d = rec->digests[1];
  EXPECT_EQ(d.frame, 60u);
  EXPECT_EQ(d.coins, 150);
  EXPECT_EQ(d.gone, std::vector<uint32_t>{1});
  EXPECT_EQ(d.storeSet, (std::vector<StoreEntry>{{"TotalCoins", "int", "150"}}));
  EXPECT_EQ(d.storeRemoved, std::vector<std::string>{"Name"});
  EXPECT_EQ(rec->output, std::vector<std::string>{"result: won mode=0 level=0"});
  EXPECT_EQ(rec->endFrame, 60u);
  EXPECT_EQ(rec->lastFrame(), 60u);
}

TEST_F(RecordingFile, TheSdkKeyIsNeverWritten) {
  writeSample();
  // The sample header has the key's flag on, and the file may say no more than the word "set". The
  // newline in the search makes sure nothing follows it.
  EXPECT_NE(slurp(file()).find("setting ads_sdk_key set\n"), std::string::npos);
}

// A run killed mid-write: its last line has no newline, or its last digest lacks lines. What is whole
// reads; the recording then ends at its last whole digest.
TEST_F(RecordingFile, ARunCutShortReadsUpToItsLastWholeRecord) {
  writeSample(false);
  const std::string whole = slurp(file());
  // The newline before the d ties the match to the start of a line, so the same letters within
  // another line cannot match.
  const size_t secondDigest = whole.find("\nd 60 ");
  ASSERT_NE(secondDigest, std::string::npos);
  // The first cut leaves only "d " of the second digest, and the second falls further into it. The
  // last takes 4 bytes off the end, so the printed line is torn at "leve" while the digest before
  // it is whole.
  for (const size_t cut : {secondDigest + 3, secondDigest + 30, whole.size() - 4}) {
    std::string error;
    const auto rec = parseRecording(whole.substr(0, cut), "cut.rec", error);
    ASSERT_TRUE(rec) << "cut at " << cut << ": " << error;
    EXPECT_FALSE(rec->endFrame);
    // The newline found here is the one that ends the second digest's last line, so a cut beyond
    // it holds that digest complete.
    const bool secondWhole = cut > whole.find("\nout ");
    EXPECT_EQ(rec->digests.size(), secondWhole ? 2u : 1u) << "cut at " << cut;
    // In the first two cuts the inputs up to frame 18 are still in the text, yet the last frame is
    // 0: it follows the last whole digest, not the last input.
    EXPECT_EQ(rec->lastFrame(), secondWhole ? 60u : 0u);
  }
}

// One malformed text and what its refusal must say. The fault is matched as a part, so a case pins
// the line number and the cause without fixing the whole message.
struct Malformed {
  const char* name;
  const char* text;
  const char* fault;  // a part of the error
};
// GoogleTest finds this by argument-dependent lookup and shows the case's name in its output
// instead of the struct's raw bytes.
void PrintTo(const Malformed& m, std::ostream* os) { *os << m.name; }

class MalformedRecording : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedRecording, IsRefusedNamingTheLine) {
  std::string error;
  EXPECT_FALSE(parseRecording(GetParam().text, "bad.rec", error));
  EXPECT_NE(error.find(GetParam().fault), std::string::npos) << error;
  EXPECT_TRUE(error.starts_with("bad.rec")) << error;
}

#define HEAD "roadcrew-recording 1\nversion 1\ncontent 00\nbegin\n"
const Malformed kMalformed[] = {
    {"Empty", "", "empty, not a recording"},
    {"NotARecording", "{\"scene\": 1}\n", "line 1: not a roadcrew recording"},
    {"AnotherFormatVersion", "roadcrew-recording 2\n", "line 1: format version 2 is not one this game reads"},
    {"NoBegin", "roadcrew-recording 1\nversion 1\ncontent 00\n", "no 'begin' line"},
    {"NoVersion", "roadcrew-recording 1\ncontent 00\nbegin\n", "line 3: the header lacks its version"},
    {"UnknownHeader", "roadcrew-recording 1\ncolour red\n", "line 2: 'colour' is not a header line"},
    {"UnknownSetting", "roadcrew-recording 1\nsetting volume 1\n", "line 2: unknown setting 'volume'"},
    {"BadStoreType", "roadcrew-recording 1\nstore K double 1\n", "line 2: store type: expected int, float or string"},
    {"BadEscape", "roadcrew-recording 1\nstore K string a\\qb\n", "line 2: value: a backslash"},
    {"UnknownInput", HEAD "i 1 jump\n", "line 5: unknown input 'jump'"},
    {"InputFrameNotANumber", HEAD "i x tap 1 2\n", "line 5: frame: 'x' is not a whole number"},
    {"TapWithoutAPoint", HEAD "i 1 tap 1\n", "line 5: expected 'i FRAME tap X Y'"},
    {"PointNotANumber", HEAD "i 1 tap 1 nan\n", "line 5: y: 'nan' is not a number"},
    {"TouchOutOfRange", HEAD "i 1 press Up 99\n", "line 5: touch: expected 0 to 31"},
    {"UnknownDirection", HEAD "i 1 swipe 1 2 sideways\n", "line 5: direction"},
    {"FramesGoBack", HEAD "i 5 escape\ni 4 escape\n", "line 6: frame 4 goes back in time"},
    {"DigestBeforeAnInput", HEAD "i 5 escape\nd 4 0 0 0 0\n", "line 6: frame 4 goes back in time"},
    {"ObjectOutsideADigest", HEAD "o 1 p00000000\n", "line 5: 'o' outside a digest"},
    {"DigestShortOfItsLines", HEAD "d 0 0 1 0 2\no 0 p00000000\ni 1 escape\n",
     "line 7: the digest above has fewer lines than it says"},
    {"HashNotHex", HEAD "d 0 0 1 0 1\no 0 p0000000g\n", "line 6: position: '0000000g' is not 8 hex"},
    {"ActiveNotAFlag", HEAD "d 0 0 1 0 1\no 0 ayes\n", "line 6: active: expected 0 or 1"},
    {"FieldsOutOfOrder", HEAD "d 0 0 1 0 1\no 0 r00000000 p00000000\n", "line 6: 'p00000000': expected the fields p, r"},
    {"AFieldTwice", HEAD "d 0 0 1 0 1\no 0 p00000000 p00000000\n", "in that order, each once"},
    {"AnObjectNumberPastAnyScene", HEAD "d 0 0 1 0 1\no 4000000000\n", "line 6: object 4000000000: more objects"},
    {"GoneBeforeItCame", HEAD "d 0 0 1 0 1\ng 7\n", "line 6: object 7 is not there"},
    {"ALineAfterTheEnd", HEAD "end 0 0\ni 0 escape\n", "line 6: a line after the end"},
    {"UnknownBodyLine", HEAD "frame 1\n", "line 5: 'frame' is not a line of a recording"},
    {"AnEmptyLine", HEAD "\n", "line 5: an empty line"},
};
#undef HEAD

// GoogleTest takes only letters, digits and underscores in these names and wants each one unique,
// so a new case must be named accordingly.
INSTANTIATE_TEST_SUITE_P(Faults, MalformedRecording, ::testing::ValuesIn(kMalformed),
                         [](const ::testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app::replay
