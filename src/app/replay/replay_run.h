// `--record FILE` and `--replay FILE`: the run's header filled from the engine it runs in, and the replay
// of a recording: a fresh engine with the recorded seed, settings and device, its store in a data folder
// of its own seeded from the recording (never the player's), the same first steps as the recorded run,
// then the recorded inputs at their frames until the recording ends or the state differs.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/bootstrap.h"
#include "app/replay/recording.h"
#include "app/replay/run_recorder.h"

namespace app::replay {

// Creates the recording's file for a run; null and why when it can't be made.
std::shared_ptr<RecordingWriter> createRecording(const std::filesystem::path& file, std::string& error);

// Starts recording the engine's run, with the recorder made before anything else of the run (see
// run_recorder.h). The header takes the command line's part from `header` and the rest from the engine:
// the version, the content, the device's memory, the settings and the store as the run finds them.
RunRecorder& startRecording(platform::Engine& engine, std::shared_ptr<RecordingWriter> writer, RunHeader header);

// The recording a run writes when --record asks for one: its header from the command line, the engine's
// part filled in as the run starts, and the lines the run prints. Does nothing without a writer.
struct RunRecording {
  std::shared_ptr<RecordingWriter> writer;
  RunHeader header;

  explicit operator bool() const { return writer != nullptr; }
  // Right after the engine boots, before anything of the run.
  void start(platform::Engine& engine);
  // Where the run prints its results: standard output, and the recording.
  std::ostream& out();
  // The run is over: its last digest, while the engine is there.
  void finish(platform::Engine& engine) const;
  // Its end line, with the exit status, which it returns.
  int end(int status);

 private:
  std::unique_ptr<TeeLines> tee_;
  std::unique_ptr<std::ostream> teeStream_;
};

// Why this game cannot replay the recording faithfully (another version, other content), or empty.
std::string replayMismatch(const Recording& recording, const std::filesystem::path& contentDir);

// An engine booted for the replay, and the data folder made for it, removed when it goes.
struct ReplayBoot {
  Boot boot;
  std::filesystem::path folder;
  RunReplayer* replayer = nullptr;
  ReplayBoot() = default;
  ReplayBoot(ReplayBoot&& other) noexcept;
  ReplayBoot& operator=(ReplayBoot&&) = delete;
  ~ReplayBoot();
};
std::optional<ReplayBoot> bootReplay(std::shared_ptr<const Recording> recording, const BootOptions& base,
                                     std::string& error);

// The recorded run's first steps before its first scene (a level's boot step and store, the quality it
// kept); the scene it loads first. Empty, with the reason on `err`, when the content cannot play it.
std::string prepareReplay(platform::Engine& engine, const Recording& recording, std::ostream& err);

// The replay without a window, as fast as the machine goes; the exit status.
int replayHeadless(ReplayBoot& replay, const Recording& recording, std::ostream& out, std::ostream& err);

// How the replay went: the recorded lines and 0 when it matched to its end (or to where a cut-short
// recording stops), else the first difference on `err` and 1.
int replayVerdict(ReplayBoot& replay, const Recording& recording, std::ostream& out, std::ostream& err);

}  // namespace app::replay
