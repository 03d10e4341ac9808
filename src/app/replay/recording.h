// A recording of a run: what makes it repeatable (the header), the inputs that reached the game at their
// frames, a digest of the game's state every second of simulated time and at the end, and what the run
// printed. The text format, one record a line, is docs/replay.md; a line is written as the run goes, so a
// run killed half-way leaves a recording that replays up to where it stops.
//
// A frame here is one tick of the engine from the start of the run, counted whether or not the game was
// paused: a full-screen ad is closed while the game stands still, and its close has a frame too.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/replay/input_gate.h"

namespace app::replay {

inline constexpr std::string_view kMagic = "roadcrew-recording";
inline constexpr int kFormatVersion = 1;

struct StoreEntry {
  std::string key;
  std::string type;  // "int", "float" or "string"
  std::string text;  // the value as `prefs get` prints it
  friend bool operator==(const StoreEntry&, const StoreEntry&) = default;
};

// What the run was and what it read.
struct RunHeader {
  std::string gameVersion;
  std::string contentDigest;  // 16 hex digits over every file of the content folder
  uint64_t seed = 0;
  // The command line's game options.
  enum class Kind { Scene, Level, Campaign } kind = Kind::Scene;
  std::string scene;  // Scene: the name or file given to --scene
  int mode = 0, level = 0;
  bool autoplay = false;
  bool window = false;
  std::optional<double> seconds;
  std::optional<int> quality;
  // The device and the settings.
  int memoryMb = 0;
  bool reachable = true;
  bool appServicesAvailable = true;
  std::string remoteConfigUrl;
  bool adsSdkKeySet = false;  // the key itself is a secret and is never written
  std::optional<std::string> adsSim;  // the simulated network's settings file, its text
  std::vector<StoreEntry> store;      // the store as the run found it
};

// One object as a digest sees it: hashes of its local position, rotation and scale, and its active flag.
struct ObjectFields {
  uint32_t position = 0, rotation = 0, scale = 0;
  bool active = false;
  friend bool operator==(const ObjectFields&, const ObjectFields&) = default;
  // A new object's: at the origin, unturned, of scale 1, active. A digest leaves out what a new object
  // has of these, and what an object it saw before kept.
  static ObjectFields fresh();
};

// FNV-1a over the bits of the floats: a replay that matches matches to the last bit.
uint32_t hashFloats(const float* values, size_t n);

// The state at a frame, as a change on the digest before: objects are numbered in the order they were
// first seen (tree order), and only those that changed, came or went are listed.
struct Digest {
  uint64_t frame = 0;
  double time = 0;  // simulated seconds
  size_t objects = 0;
  int coins = 0;
  std::vector<std::pair<uint32_t, ObjectFields>> changed;
  std::vector<uint32_t> gone;
  std::vector<StoreEntry> storeSet;
  std::vector<std::string> storeRemoved;
};

struct TimedInput {
  uint64_t frame = 0;
  InputEvent event;
};

struct Recording {
  RunHeader header;
  std::vector<TimedInput> inputs;  // in frame order
  std::vector<Digest> digests;     // in frame order, the end's last
  std::vector<std::string> output;  // lines the run printed
  std::optional<uint64_t> endFrame;  // none: the run was cut short
  int endStatus = 0;
  // The last frame the recording speaks for: its end, else its last digest.
  uint64_t lastFrame() const;
};

// Reads a recording; nothing, and the place and the fault ("FILE: line 12: ..."), when it is malformed.
// A last line cut off without its newline, or a last digest cut short, is a run killed mid-write: left out.
std::optional<Recording> parseRecording(std::string_view text, const std::string& name, std::string& error);
std::optional<Recording> readRecording(const std::filesystem::path& file, std::string& error);

// Writes a recording line by line, each on disk (flushed) before the run goes on.
class RecordingWriter {
 public:
  RecordingWriter() = default;
  ~RecordingWriter();
  RecordingWriter(const RecordingWriter&) = delete;
  RecordingWriter& operator=(const RecordingWriter&) = delete;

  // Creates the file; false and why when it can't.
  bool create(const std::filesystem::path& file, std::string& error);
  void header(const RunHeader& header);
  bool isOpen() const { return file_ != nullptr; }
  void input(uint64_t frame, const InputEvent& event);
  void digest(const Digest& digest);
  void output(std::string_view line);
  // The end line, at the frame of the last digest, and the file is closed.
  void end(int status);
  void close();

 private:
  void write(const std::string& text);
  std::FILE* file_ = nullptr;
  uint64_t lastDigestFrame_ = 0;
  std::vector<std::optional<ObjectFields>> written_;  // by object, as the digests so far left it
};

// The text form of a string in a recording: one token, with backslash, space, tab, newline and carriage
// return escaped, and the empty string written \e.
std::string escapeToken(std::string_view text);

}  // namespace app::replay
