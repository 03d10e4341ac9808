// The recorder and the replayer of a run, each an engine module so that it sees every tick of the run
// from the first, the boot step's included: made right after the engine, before the ad network and the
// remote configuration, its start of a tick comes before theirs, where the inputs of a live run land.
//
//   recorder  writes the header, every input the gate hears with its frame, a digest of the state at the
//             start of the first tick past each whole second of simulated time, the lines the run
//             prints, and at the end a last digest and the end line
//   replayer  shuts the live way in, does each recorded input at its frame through the gate, and checks
//             each digest at its frame; the first difference stops the engine
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <streambuf>
#include <string>

#include "app/replay/recording.h"
#include "app/replay/state_digest.h"
#include "platform/engine/engine.h"
#include "platform/engine/module.h"

namespace app::replay {

// A digest of every file under the content folder, its relative path and bytes: 16 hex digits.
std::string contentDigest(const std::filesystem::path& contentDir);

class RunRecorder : public platform::EngineModule {
 public:
  explicit RunRecorder(platform::Engine& engine) : engine_(engine) {}

  // Records into `writer` (whose header is written) from here on: every input and tick. The writer may
  // outlive the engine, to write the end line once the run is over.
  void start(std::shared_ptr<RecordingWriter> writer, const RunHeader& header);
  bool recording() const { return writer_ && writer_->isOpen(); }
  void beforeTick() override;
  // The run is over: the last digest. Inputs after it are not the run's.
  void finish();
  uint64_t frames() const { return frames_; }

 private:
  platform::Engine& engine_;
  std::shared_ptr<RecordingWriter> writer_;
  StateTracker state_;
  uint64_t frames_ = 0;
  long lastSecond_ = -1;
  bool finished_ = false;
};

class RunReplayer : public platform::EngineModule {
 public:
  explicit RunReplayer(platform::Engine& engine) : engine_(engine), expected_({}) {}

  void load(std::shared_ptr<const Recording> recording);
  void beforeTick() override;
  // After the last tick: the inputs of the last frame, then the last digest.
  void finish();

  uint64_t frames() const { return frames_; }
  // Every frame the recording speaks for has been played.
  bool done() const { return frames_ >= recording_->lastFrame(); }
  bool diverged() const { return !divergence_.empty(); }
  // "at 12.000 s (frame 720): object ..."
  const std::string& divergence() const { return divergence_; }
  size_t digestsChecked() const { return nextDigest_; }

 private:
  void feed();
  void check();

  platform::Engine& engine_;
  std::shared_ptr<const Recording> recording_;
  ExpectedState expected_;
  StateTracker state_;
  size_t nextInput_ = 0, nextDigest_ = 0;
  uint64_t frames_ = 0;
  std::string divergence_;
};

// Copies what is written to it to `out`, and hands each whole line to the recording.
class TeeLines : public std::streambuf {
 public:
  TeeLines(std::ostream& out, RecordingWriter& writer) : out_(out), writer_(writer) {}
  ~TeeLines() override;

 protected:
  int overflow(int c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  std::ostream& out_;
  RecordingWriter& writer_;
  std::string line_;
};

}  // namespace app::replay
