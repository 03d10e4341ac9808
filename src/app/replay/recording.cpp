/*
 * Reads and writes a run's recording as lines of space-separated words: a header up to `begin`,
 * then inputs, digests and output, then an `end` line. RecordingWriter makes the lines and
 * parseRecording() takes them apart with a Reader for each line, stopping at the first fault.
 * Object lines hold only what changed, so the writer's `written_` and the parser's `objects` must
 * go through the same states from the same starting fields. A writer's calls go create(),
 * header(), the body in frame order, then end(). A format change has to be made on both sides,
 * along with kFormatVersion.
 */
#include "app/replay/recording.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/line_escape.h"

namespace app::replay {

namespace {

using Kind = InputEvent::Kind;

struct KindName {
  Kind kind;
  std::string_view name;
};
// Both sides use this table, the writer by kind and readInput() by name. A kind without a row
// would be written as "?", which the reader refuses as an unknown input.
constexpr KindName kKinds[] = {
    {Kind::Press, "press"},      {Kind::Release, "release"},       {Kind::Tap, "tap"},
    {Kind::KeyClick, "keyclick"}, {Kind::Escape, "escape"},        {Kind::Drag, "drag"},
    {Kind::Wheel, "wheel"},       {Kind::SwipeStart, "swipe-start"}, {Kind::Swipe, "swipe"},
    {Kind::SwipeEnd, "swipe-end"}, {Kind::AdClose, "ad-close"},    {Kind::Pause, "pause"},
    {Kind::Resize, "resize"},    {Kind::StoreInt, "store"},
};

// Indexed by the value of SwipeDirection: the writer looks the name up by it and readInput() casts
// the index back, so the order must be that of the enum.
constexpr std::string_view kDirections[] = {"none", "left", "right", "up", "down"};

std::string_view kindName(Kind k) {
  for (const KindName& n : kKinds)
    if (n.kind == k) return n.name;
  return "?";
}

// Floats round-trip: the replay must hit the very point the run hit.
std::string number(double v) {
  char buf[32];
  // Nine significant digits are enough to bring any float back bit for bit: 0.1f is written as
  // 0.100000001 and reads back as 0.1f.
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

std::string hex32(uint32_t v) {
  char buf[12];
  // Padded with zeros, since Reader::hash() takes exactly eight digits: 0x1a becomes "0000001a".
  std::snprintf(buf, sizeof buf, "%08x", v);
  return buf;
}

// Undoes escapeToken(). On a lone backslash at the end or an unknown letter after one, `ok` turns
// false and what was read so far comes back, so the caller must look at `ok` before using the
// text.
std::string unescape(std::string_view token, bool& ok) {
  std::string out;
  ok = true;
  for (size_t i = 0; i < token.size(); ++i) {
    if (token[i] != '\\') {
      out += token[i];
      continue;
    }
    if (++i == token.size()) {
      ok = false;
      return out;
    }
    switch (token[i]) {
      case '\\': out += '\\'; break;
      case 's': out += ' '; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 'e': break;  // the empty string, which would otherwise be no token at all
      default: ok = false; return out;
    }
  }
  return out;
}

// Runs of spaces count as one gap, so no word is ever empty; that is why an empty string needs the
// mark "\e". The words are views into `line` and last no longer than its text.
std::vector<std::string_view> split(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The reader's place in the file, and the first fault found.
class Reader {
 public:
  // Keeps a reference to `name` and views of the words, so both the name and the text must outlive
  // the reader.
  Reader(const std::string& name, size_t line, std::vector<std::string_view> words)
      : name_(name), line_(line), words_(std::move(words)) {}

  // A reader of one word of another's line, for the parts of a word ("p1a2b3c4d").
  Reader(const Reader& line, std::string_view word) : name_(line.name_), line_(line.line_), words_{word} {}

  size_t size() const { return words_.size(); }
  // Takes on the fault of a reader of a part of one of its words.
  void take(const Reader& part) {
    // The part was built with this line's name and number, so its message is already complete and
    // is taken as it is.
    if (error_.empty()) error_ = part.error_;
  }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // Only the first fault is kept. Readers below return some value even after a fault, so a caller
  // can read several words in a row and ask ok() once before it uses them.
  void fail(const std::string& what) {
    if (error_.empty()) error_ = name_ + ": line " + std::to_string(line_) + ": " + what;
  }
  bool expectWords(size_t n, std::string_view form) {
    if (words_.size() == n) return true;
    fail("expected '" + std::string(form) + "'");
    return false;
  }
  // An index past the end gives an empty word, not a crash. The number and flag readers refuse
  // that, but text() takes it as an empty string, so lines with texts go through expectWords()
  // first.
  std::string_view word(size_t i) const { return i < words_.size() ? words_[i] : std::string_view(); }

  template <class T>
  T whole(size_t i, std::string_view what) {
    T v{};
    const std::string_view w = word(i);
    const auto res = std::from_chars(w.data(), w.data() + w.size(), v);
    // The whole word must be used up: "12x" stops at the x and fails. A number too large for T
    // fails as well, and so does a minus sign when T is unsigned.
    if (res.ec != std::errc() || res.ptr != w.data() + w.size() || w.empty()) fail(std::string(what) + ": '" + std::string(w) + "' is not a whole number");
    return v;
  }
  uint32_t hash(size_t i, std::string_view what) {
    uint32_t v = 0;
    const std::string_view w = word(i);
    const auto res = std::from_chars(w.data(), w.data() + w.size(), v, 16);
    // The length is checked along with the digits, so a hash cut short, such as "1a2b", is a fault
    // rather than a smaller number. Eight hex digits always fit 32 bits.
    if (res.ec != std::errc() || res.ptr != w.data() + w.size() || w.size() != 8) fail(std::string(what) + ": '" + std::string(w) + "' is not 8 hex digits");
    return v;
  }
  double real(size_t i, std::string_view what) {
    // Copied to a string because strtod needs a terminating null, which a view into the line
    // doesn't have.
    const std::string w(word(i));
    char* end = nullptr;
    const double v = std::strtod(w.c_str(), &end);
    // strtod also accepts "inf" and "nan" and turns an overflow into infinity; isfinite() refuses
    // all three.
    if (w.empty() || !end || *end != '\0' || !std::isfinite(v)) fail(std::string(what) + ": '" + w + "' is not a number");
    return v;
  }
  bool flag(size_t i, std::string_view what) {
    const std::string_view w = word(i);
    if (w != "0" && w != "1") fail(std::string(what) + ": expected 0 or 1, not '" + std::string(w) + "'");
    return w == "1";
  }
  std::string text(size_t i, std::string_view what) {
    bool good = true;
    std::string s = unescape(word(i), good);
    if (!good) fail(std::string(what) + ": a backslash that escapes nothing known");
    return s;
  }
  std::string type(size_t i) {
    const std::string_view w = word(i);
    if (w != "int" && w != "float" && w != "string") fail("store type: expected int, float or string, not '" + std::string(w) + "'");
    return std::string(w);
  }

 private:
  const std::string& name_;
  size_t line_;
  std::vector<std::string_view> words_;
  std::string error_;
};

// Reads the frame and kind, which all inputs share, then the words of that kind. A wrong word
// count returns at once, while a bad value only marks the reader, so the result counts only when
// the last r.ok() is true. The forms must match what RecordingWriter::input() writes.
bool readInput(Reader& r, TimedInput& in) {
  // i FRAME KIND ...
  if (r.size() < 3) {
    r.fail("expected 'i FRAME KIND ...'");
    return false;
  }
  in.frame = r.whole<uint64_t>(1, "frame");
  const std::string_view kind = r.word(2);
  const KindName* found = nullptr;
  for (const KindName& n : kKinds)
    if (n.name == kind) found = &n;
  if (!found) {
    r.fail("unknown input '" + std::string(kind) + "'");
    return false;
  }
  InputEvent& e = in.event;
  e.kind = found->kind;
  // Words 3 and 4 hold the point in every kind that has one, so this is called only after
  // expectWords() has passed.
  auto point = [&] {
    e.point = {static_cast<float>(r.real(3, "x")), static_cast<float>(r.real(4, "y"))};
  };
  switch (e.kind) {
    case Kind::Press:
    case Kind::Release:
      if (!r.expectWords(5, std::string("i FRAME ") + std::string(kind) + " KEY TOUCH")) return false;
      e.key = r.text(3, "key");
      e.touch = r.whole<int>(4, "touch");
      if (e.touch < 0 || e.touch > 31) r.fail("touch: expected 0 to 31");
      break;
    case Kind::Tap:
    case Kind::SwipeStart:
    case Kind::SwipeEnd:
      if (!r.expectWords(5, std::string("i FRAME ") + std::string(kind) + " X Y")) return false;
      point();
      break;
    case Kind::Drag:
    case Kind::Wheel:
      if (!r.expectWords(6, std::string("i FRAME ") + std::string(kind) + " X Y VALUE")) return false;
      point();
      e.value = static_cast<float>(r.real(5, "value"));
      break;
    case Kind::Swipe: {
      if (!r.expectWords(6, "i FRAME swipe X Y DIRECTION")) return false;
      point();
      bool known = false;
      for (size_t d = 0; d < std::size(kDirections); ++d)
        if (r.word(5) == kDirections[d]) {
          e.direction = static_cast<platform::SwipeDirection>(d);
          known = true;
        }
      if (!known) r.fail("direction: expected none, left, right, up or down");
      break;
    }
    case Kind::KeyClick:
      if (!r.expectWords(4, "i FRAME keyclick KEY")) return false;
      e.key = r.text(3, "key");
      break;
    case Kind::Escape:
    case Kind::AdClose:
      if (!r.expectWords(3, std::string("i FRAME ") + std::string(kind))) return false;
      break;
    case Kind::Pause:
      if (!r.expectWords(4, "i FRAME pause 0|1")) return false;
      e.on = r.flag(3, "pause");
      break;
    case Kind::StoreInt:
      if (!r.expectWords(5, "i FRAME store KEY N")) return false;
      e.key = r.text(3, "key");
      e.number = r.whole<int>(4, "value");
      break;
    case Kind::Resize:
      if (!r.expectWords(5, "i FRAME resize WIDTH HEIGHT")) return false;
      e.width = r.whole<int>(3, "width");
      e.height = r.whole<int>(4, "height");
      // Both sides must lie from 1 to 65535: "resize 0 720" is refused, and so is a width of
      // 65536.
      if (e.width <= 0 || e.height <= 0 || e.width > 65535 || e.height > 65535) r.fail("resize: a size from 1 to 65535");
      break;
  }
  return r.ok();
}

// Objects are numbered densely as they are first seen; a number far past them is a broken file, not a
// scene that big.
constexpr uint32_t kMaxObjectNumber = 1u << 20;

// o OBJECT [pHASH] [rHASH] [sHASH] [a0|a1]: what differs from the object as it was (from a new object's
// fields when it is new), the fields in that order.
bool readObject(Reader& r, std::vector<std::optional<ObjectFields>>& objects, Digest& d) {
  if (r.size() < 2 || r.size() > 6) {
    r.fail("expected 'o OBJECT [pHASH] [rHASH] [sHASH] [a0|a1]'");
    return false;
  }
  const auto seq = r.whole<uint32_t>(1, "object");
  if (!r.ok()) return false;
  // Tested before the resize below, so a broken number can't ask for a huge table. The highest
  // number accepted is 1048575.
  if (seq >= kMaxObjectNumber) {
    r.fail("object " + std::to_string(seq) + ": more objects than a scene holds");
    return false;
  }
  if (seq >= objects.size()) objects.resize(seq + 1);
  // Fields the line doesn't name keep the object's last value, or the fresh one for a new object.
  // After "o 7 p1a2b3c4d", a line "o 7 a0" leaves that position in place and only switches the
  // object off.
  ObjectFields f = objects[seq].value_or(ObjectFields::fresh());
  constexpr std::string_view kTags = "prsa";
  size_t lastTag = 0;
  for (size_t i = 2; i < r.size() && r.ok(); ++i) {
    const std::string_view w = r.word(i);
    const size_t tag = w.empty() ? std::string_view::npos : kTags.find(w[0]);
    // The place of a letter in "prsa" gives its rank, which must rise from field to field. "s"
    // then "r" goes from 2 to 1 and is refused, and a second "p" is an equal rank. The first
    // field, at i = 2, may equal the starting 0, or "p" could never come first.
    if (tag == std::string_view::npos || tag < lastTag || (i > 2 && tag == lastTag)) {
      r.fail("'" + std::string(w) + "': expected the fields p, r, s and a in that order, each once");
      return false;
    }
    lastTag = tag;
    // The rest of the word is read as a line of one word, hence index 0 below. A bare "p" leaves
    // an empty rest, which hash() refuses.
    Reader field(r, w.substr(1));
    switch (w[0]) {
      case 'p': f.position = field.hash(0, "position"); break;
      case 'r': f.rotation = field.hash(0, "rotation"); break;
      case 's': f.scale = field.hash(0, "scale"); break;
      default: f.active = field.flag(0, "active"); break;
    }
    r.take(field);
  }
  if (!r.ok()) return false;
  // Stored only once every field has passed. The digest gets the full fields, not just the changed
  // ones, so its users needn't know the earlier lines.
  objects[seq] = f;
  d.changed.emplace_back(seq, f);
  return true;
}

// Header lines: KEY VALUE...; false when the key is not a header's.
bool readHeaderLine(Reader& r, RunHeader& h) {
  const std::string_view key = r.word(0);
  if (key == "version") {
    if (r.expectWords(2, "version TEXT")) h.gameVersion = r.text(1, "version");
  } else if (key == "content") {
    // Taken without unescaping, as the writer puts it down without escaping: the digest must be a
    // single word.
    if (r.expectWords(2, "content DIGEST")) h.contentDigest = std::string(r.word(1));
  } else if (key == "seed") {
    if (r.expectWords(2, "seed N")) h.seed = r.whole<uint64_t>(1, "seed");
  } else if (key == "run") {
    const std::string_view kind = r.word(1);
    if (kind == "scene" && r.expectWords(3, "run scene NAME")) {
      h.kind = RunHeader::Kind::Scene;
      h.scene = r.text(2, "scene");
    } else if (kind == "level" && r.expectWords(4, "run level MODE LEVEL")) {
      h.kind = RunHeader::Kind::Level;
      h.mode = r.whole<int>(2, "mode");
      h.level = r.whole<int>(3, "level");
    } else if (kind == "campaign" && r.expectWords(2, "run campaign")) {
      h.kind = RunHeader::Kind::Campaign;
    } else if (kind != "scene" && kind != "level" && kind != "campaign") {
      r.fail("run: expected scene, level or campaign");
    }
  } else if (key == "autoplay") {
    if (r.expectWords(2, "autoplay 0|1")) h.autoplay = r.flag(1, "autoplay");
  } else if (key == "window") {
    if (r.expectWords(2, "window 0|1")) h.window = r.flag(1, "window");
  } else if (key == "seconds") {
    if (r.expectWords(2, "seconds S")) h.seconds = r.real(1, "seconds");
  } else if (key == "quality") {
    if (r.expectWords(2, "quality Q")) h.quality = r.whole<int>(1, "quality");
  } else if (key == "memory") {
    if (r.expectWords(2, "memory MB")) h.memoryMb = r.whole<int>(1, "memory");
  } else if (key == "setting") {
    const std::string_view name = r.word(1);
    if (!r.expectWords(3, "setting NAME VALUE")) return true;
    // The recording says only that an SDK key was set, by the word "set", and never holds the key.
    if (name == "reachable") h.reachable = r.flag(2, "reachable");
    else if (name == "app_services_available") h.appServicesAvailable = r.flag(2, "app_services_available");
    else if (name == "remote_config_url") h.remoteConfigUrl = r.text(2, "remote_config_url");
    else if (name == "ads_sdk_key") h.adsSdkKeySet = r.word(2) == "set";
    else r.fail("unknown setting '" + std::string(name) + "'");
  } else if (key == "ads_sim") {
    if (r.expectWords(2, "ads_sim TEXT")) h.adsSim = r.text(1, "ads_sim");
  } else if (key == "store") {
    if (r.expectWords(4, "store KEY TYPE VALUE")) h.store.push_back({r.text(1, "key"), r.type(2), r.text(3, "value")});
  } else {
    return false;
  }
  return true;
}

}  // namespace

// A 32-bit FNV-1a hash of the floats' bits. Bytes are taken from the lowest up by shifting, so the
// result doesn't depend on the machine's byte order. It sees bits, not values: 0.0 and -0.0 are
// equal but hash differently.
uint32_t hashFloats(const float* values, size_t n) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < n; ++i) {
    uint32_t bits = 0;
    std::memcpy(&bits, &values[i], sizeof bits);
    for (int b = 0; b < 4; ++b) {
      h ^= (bits >> (8 * b)) & 0xffu;
      h *= 16777619u;
    }
  }
  return h;
}

// The fields a new object is compared with: at the origin, unturned, at unit scale and active. The
// four rotation numbers have the 1 first, so a rotation must be hashed in that order to match.
// Writer and reader both start from here, so a change makes older recordings read wrongly.
ObjectFields ObjectFields::fresh() {
  static const ObjectFields f = [] {
    const float origin[] = {0, 0, 0}, unturned[] = {1, 0, 0, 0}, unit[] = {1, 1, 1};
    return ObjectFields{hashFloats(origin, 3), hashFloats(unturned, 4), hashFloats(unit, 3), true};
  }();
  return f;
}

std::string escapeToken(std::string_view text) {
  // Without the mark the line would be a word short: "store name string" has three words where the
  // reader expects four.
  if (text.empty()) return "\\e";
  return escapeForLine(text, true);
}

// Without an `end` line, as after a killed run, the last digest decides; inputs recorded after it
// don't count. With neither, the answer is 0.
uint64_t Recording::lastFrame() const {
  if (endFrame) return *endFrame;
  uint64_t last = digests.empty() ? 0 : digests.back().frame;
  return last;
}

// Goes through the text line by line in three states: before the magic line, in the header, and in
// the body after `begin`. Any fault ends it with the reader's message in `error`. An empty text is
// not cut, as rfind() and size() - 1 both give npos, and it fails after the loop.
std::optional<Recording> parseRecording(std::string_view text, const std::string& name, std::string& error) {
  Recording rec;
  // A run killed mid-write leaves its last line without a newline: that line never finished.
  if (const size_t lastNewline = text.rfind('\n'); lastNewline != text.size() - 1)
    text = lastNewline == std::string_view::npos ? std::string_view() : text.substr(0, lastNewline + 1);
  size_t lineNo = 0;
  bool sawMagic = false, inBody = false;
  size_t pendingDigestLines = 0;  // lines the last digest said would follow
  std::vector<std::optional<ObjectFields>> objects;  // as the digests so far leave them
  size_t pos = 0;
  while (pos < text.size()) {
    // Always found, since the cut above leaves a text that is empty or ends in a newline.
    const size_t nl = text.find('\n', pos);
    const std::string_view line = text.substr(pos, nl - pos);
    pos = nl + 1;
    ++lineNo;
    Reader r(name, lineNo, split(line));
    auto failed = [&] {
      error = r.error();
      return std::nullopt;
    };
    if (!sawMagic) {
      if (r.word(0) != kMagic) {
        r.fail("not a roadcrew recording (it starts '" + std::string(kMagic) + " VERSION')");
        return failed();
      }
      if (!r.expectWords(2, std::string(kMagic) + " VERSION")) return failed();
      // The version comes before anything else, so a file of another format is refused for that
      // and not for some line it words differently.
      const int version = r.whole<int>(1, "format version");
      if (r.ok() && version != kFormatVersion)
        r.fail("format version " + std::to_string(version) + " is not one this game reads (it reads " + std::to_string(kFormatVersion) + ")");
      if (!r.ok()) return failed();
      sawMagic = true;
      continue;
    }
    if (r.size() == 0) {
      r.fail("an empty line");
      return failed();
    }
    const std::string_view key = r.word(0);
    if (!inBody) {
      if (key == "begin") {
        if (!r.expectWords(1, "begin")) return failed();
        // These two lines are required, while other header lines may be left out and keep
        // RunHeader's defaults.
        if (rec.header.gameVersion.empty() || rec.header.contentDigest.empty()) {
          r.fail("the header lacks its version or content line");
          return failed();
        }
        inBody = true;
        continue;
      }
      if (!readHeaderLine(r, rec.header)) r.fail("'" + std::string(key) + "' is not a header line");
      if (!r.ok()) return failed();
      continue;
    }
    if (rec.endFrame) {
      r.fail("a line after the end");
      return failed();
    }
    const bool digestPart = key == "o" || key == "g" || key == "k" || key == "x";
    // A digest's lines must follow it directly and in the number it gave. With 2 still due, an "i"
    // line means the digest is short; with none due, an "o" line belongs to no digest.
    if (digestPart != (pendingDigestLines > 0)) {
      r.fail(digestPart ? "'" + std::string(key) + "' outside a digest" : "the digest above has fewer lines than it says");
      return failed();
    }
    const uint64_t lastFrame = rec.digests.empty() ? 0 : rec.digests.back().frame;
    if (key == "i") {
      TimedInput in;
      if (!readInput(r, in)) return failed();
      // Inputs and digests share one clock that may stand still but not go back: after a digest of
      // frame 60, an input of frame 60 is fine and one of 59 is refused.
      if (in.frame < lastFrame || (!rec.inputs.empty() && in.frame < rec.inputs.back().frame)) {
        r.fail("frame " + std::to_string(in.frame) + " goes back in time");
        return failed();
      }
      rec.inputs.push_back(std::move(in));
    } else if (key == "d") {
      if (!r.expectWords(6, "d FRAME TIME OBJECTS COINS LINES")) return failed();
      Digest d;
      d.frame = r.whole<uint64_t>(1, "frame");
      d.time = r.real(2, "time");
      d.objects = r.whole<size_t>(3, "objects");
      d.coins = r.whole<int>(4, "coins");
      pendingDigestLines = r.whole<size_t>(5, "lines");
      if (r.ok() && (d.frame < lastFrame || (!rec.inputs.empty() && d.frame < rec.inputs.back().frame)))
        r.fail("frame " + std::to_string(d.frame) + " goes back in time");
      // Each line takes at least one byte, so a count above the size of the text can't be true.
      if (r.ok() && pendingDigestLines > text.size()) r.fail("lines: more than the file could hold");
      if (!r.ok()) return failed();
      rec.digests.push_back(std::move(d));
    } else if (digestPart) {
      Digest& d = rec.digests.back();
      // Can't go below zero, as the check above lets a digest line through only while some are
      // due.
      --pendingDigestLines;
      if (key == "o") {
        if (!readObject(r, objects, d)) return failed();
      } else if (key == "g" && r.expectWords(2, "g OBJECT")) {
        const auto seq = r.whole<uint32_t>(1, "object");
        // Only an object that is present can go. Resetting it makes a later "o" line with that
        // number start from the fresh fields again.
        if (r.ok() && (seq >= objects.size() || !objects[seq])) r.fail("object " + std::to_string(seq) + " is not there");
        if (r.ok()) objects[seq].reset();
        d.gone.push_back(seq);
      } else if (key == "k" && r.expectWords(4, "k KEY TYPE VALUE")) {
        d.storeSet.push_back({r.text(1, "key"), r.type(2), r.text(3, "value")});
      } else if (key == "x" && r.expectWords(2, "x KEY")) {
        d.storeRemoved.push_back(r.text(1, "key"));
      }
      if (!r.ok()) return failed();
    } else if (key == "out") {
      if (!r.expectWords(2, "out TEXT")) return failed();
      rec.output.push_back(r.text(1, "out"));
      if (!r.ok()) return failed();
    } else if (key == "end") {
      if (!r.expectWords(3, "end FRAME STATUS")) return failed();
      rec.endFrame = r.whole<uint64_t>(1, "frame");
      rec.endStatus = r.whole<int>(2, "status");
      if (r.ok() && *rec.endFrame < lastFrame) r.fail("the end goes back in time");
      if (!r.ok()) return failed();
    } else {
      r.fail("'" + std::string(key) + "' is not a line of a recording");
      return failed();
    }
  }
  // Without the magic line there was no complete line at all, as a first line of another kind has
  // already failed in the loop.
  if (!sawMagic || !inBody) {
    error = name + ": " + (sawMagic ? "the header never ends (no 'begin' line)" : "empty, not a recording");
    return std::nullopt;
  }
  // Cut off inside its last digest: that digest never finished, and the run ends at the one before.
  if (pendingDigestLines > 0) rec.digests.pop_back();
  // Inputs read before the dropped digest stay, so the last of them may be later than lastFrame().
  return rec;
}

std::optional<Recording> readRecording(const std::filesystem::path& file, std::string& error) {
  // Binary, to match the writer's mode: the lines end in a bare newline, and a carriage return
  // would count as part of the last word.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": couldn't be read";
    return std::nullopt;
  }
  std::ostringstream s;
  s << in.rdbuf();
  // The text is a temporary, which is fine because the Recording holds copies of its strings and
  // no views.
  return parseRecording(s.str(), file.string(), error);
}

// ---------------------------------------------------------------------------------------------------------
// writing
// ---------------------------------------------------------------------------------------------------------

RecordingWriter::~RecordingWriter() { close(); }

bool RecordingWriter::create(const std::filesystem::path& file, std::string& error) {
  // Closes a file still open from an earlier create(), whose handle would otherwise be lost.
  close();
  file_ = std::fopen(file.c_str(), "wb");
  if (!file_) {
    error = file.string() + ": couldn't be created: " + std::strerror(errno);
    return false;
  }
  return true;
}

// Builds the whole header as one text and writes it in one go. The reader needs the magic line
// first and `begin` last but takes the lines between in any order. Values that may be unset are
// left out rather than written empty, so the reader leaves them unset too.
void RecordingWriter::header(const RunHeader& h) {
  std::string t = std::string(kMagic) + " " + std::to_string(kFormatVersion) + "\n";
  t += "version " + escapeToken(h.gameVersion) + "\n";
  t += "content " + h.contentDigest + "\n";
  t += "seed " + std::to_string(h.seed) + "\n";
  switch (h.kind) {
    case RunHeader::Kind::Scene: t += "run scene " + escapeToken(h.scene) + "\n"; break;
    case RunHeader::Kind::Level: t += "run level " + std::to_string(h.mode) + " " + std::to_string(h.level) + "\n"; break;
    case RunHeader::Kind::Campaign: t += "run campaign\n"; break;
  }
  t += std::string("autoplay ") + (h.autoplay ? "1" : "0") + "\n";
  t += std::string("window ") + (h.window ? "1" : "0") + "\n";
  if (h.seconds) t += "seconds " + number(*h.seconds) + "\n";
  if (h.quality) t += "quality " + std::to_string(*h.quality) + "\n";
  t += "memory " + std::to_string(h.memoryMb) + "\n";
  t += std::string("setting reachable ") + (h.reachable ? "1" : "0") + "\n";
  t += std::string("setting app_services_available ") + (h.appServicesAvailable ? "1" : "0") + "\n";
  if (!h.remoteConfigUrl.empty()) t += "setting remote_config_url " + escapeToken(h.remoteConfigUrl) + "\n";
  if (h.adsSdkKeySet) t += "setting ads_sdk_key set\n";
  if (h.adsSim) t += "ads_sim " + escapeToken(*h.adsSim) + "\n";
  // The type goes unescaped and must be int, float or string, the only words Reader::type()
  // accepts.
  for (const StoreEntry& e : h.store) t += "store " + escapeToken(e.key) + " " + e.type + " " + escapeToken(e.text) + "\n";
  t += "begin\n";
  write(t);
}

// Writes the words in the order readInput() expects for each kind. Keys go through escapeToken(),
// so an empty one still counts as a word.
void RecordingWriter::input(uint64_t frame, const InputEvent& e) {
  std::string t = "i " + std::to_string(frame) + " " + std::string(kindName(e.kind));
  auto point = [&] { t += " " + number(e.point.x) + " " + number(e.point.y); };
  switch (e.kind) {
    case Kind::Press:
    case Kind::Release: t += " " + escapeToken(e.key) + " " + std::to_string(e.touch); break;
    case Kind::Tap:
    case Kind::SwipeStart:
    case Kind::SwipeEnd: point(); break;
    case Kind::Drag:
    case Kind::Wheel:
      point();
      t += " " + number(e.value);
      break;
    case Kind::Swipe:
      point();
      t += " " + std::string(kDirections[static_cast<size_t>(e.direction)]);
      break;
    case Kind::KeyClick: t += " " + escapeToken(e.key); break;
    case Kind::Escape:
    case Kind::AdClose: break;
    case Kind::Pause: t += e.on ? " 1" : " 0"; break;
    case Kind::Resize: t += " " + std::to_string(e.width) + " " + std::to_string(e.height); break;
    case Kind::StoreInt: t += " " + escapeToken(e.key) + " " + std::to_string(e.number); break;
  }
  write(t + "\n");
}

void RecordingWriter::digest(const Digest& d) {
  // Counted ahead because the "d" line comes first and tells the reader how many lines belong to
  // it. A new kind of digest line must be added to this sum.
  const size_t lines = d.changed.size() + d.gone.size() + d.storeSet.size() + d.storeRemoved.size();
  for (const uint32_t seq : d.gone)
    if (seq < written_.size()) written_[seq].reset();
  char head[128];
  // The time keeps three decimals, so 1.23456 reads back as 1.235; a comparison with a recorded
  // time has to allow for that.
  std::snprintf(head, sizeof head, "d %llu %.3f %zu %d %zu\n", static_cast<unsigned long long>(d.frame), d.time,
                d.objects, d.coins, lines);
  std::string t = head;
  lastDigestFrame_ = d.frame;
  for (const auto& [seq, f] : d.changed) {
    if (seq >= written_.size()) written_.resize(seq + 1);
    // The same starting point as in readObject(). A new object that was only moved gets "o 7
    // p1a2b3c4d", and one that differs in nothing gets a bare "o 7", which still tells the reader
    // it exists.
    const ObjectFields was = written_[seq].value_or(ObjectFields::fresh());
    t += "o " + std::to_string(seq);
    if (f.position != was.position) t += " p" + hex32(f.position);
    if (f.rotation != was.rotation) t += " r" + hex32(f.rotation);
    if (f.scale != was.scale) t += " s" + hex32(f.scale);
    if (f.active != was.active) t += f.active ? " a1" : " a0";
    t += '\n';
    written_[seq] = f;
  }
  for (const uint32_t seq : d.gone) t += "g " + std::to_string(seq) + "\n";
  for (const StoreEntry& e : d.storeSet) t += "k " + escapeToken(e.key) + " " + e.type + " " + escapeToken(e.text) + "\n";
  for (const std::string& k : d.storeRemoved) t += "x " + escapeToken(k) + "\n";
  // One write for the block: a run killed in it leaves at most its tail, which the reader leaves out.
  write(t);
}

void RecordingWriter::output(std::string_view line) { write("out " + escapeToken(line) + "\n"); }

void RecordingWriter::end(int status) {
  // Gives the last digest's frame, 0 if there was none, so the reader's check that the end doesn't
  // go back always holds. The file is closed after it, and later writes do nothing.
  write("end " + std::to_string(lastDigestFrame_) + " " + std::to_string(status) + "\n");
  close();
}

// Clearing the pointer makes a second call harmless: end() closes the file and the destructor
// calls this again.
void RecordingWriter::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void RecordingWriter::write(const std::string& text) {
  // Without an open file, whether create() failed or end() has closed it, the calls above do
  // nothing, so callers needn't check.
  if (!file_) return;
  std::fwrite(text.data(), 1, text.size(), file_);
  // Flushed after every write, so a run that is killed leaves its earlier lines in the file
  // instead of losing them with the buffer.
  std::fflush(file_);
}

}  // namespace app::replay
