/*
 * Hashes a content folder, records a run, plays a recording back, and copies printed lines into
 * the recording. Recorder and replayer both count ticks in beforeTick(), and that count is the
 * frame number that ties each input and digest to its place. The replayer feeds the inputs back,
 * rebuilds the recorded state digest by digest and compares it with the live one. start() or
 * load() comes first, finish() after the last tick.
 */
#include "app/replay/run_recorder.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>

#include "platform/engine/time.h"

namespace app::replay {

namespace fs = std::filesystem;

std::string contentDigest(const fs::path& contentDir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(contentDir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  // The directory walk has no set order and the hash depends on order, so without the sort the
  // same files could give different digests.
  std::sort(files.begin(), files.end());
  // FNV-1a, 64 bits: a content folder that differs in one byte gives another digest.
  uint64_t h = 14695981039346656037ull;
  auto mix = [&](const char* data, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      h ^= static_cast<unsigned char>(data[i]);
      h *= 1099511628211ull;
    }
  };
  std::vector<char> buffer(1 << 16);
  for (const fs::path& file : files) {
    const std::string rel = file.lexically_relative(contentDir).generic_string();
    // The extra byte is the string's closing null, which parts path from contents: without it,
    // file "a" holding "bc" and file "ab" holding "c" would mix the same bytes.
    mix(rel.data(), rel.size() + 1);
    std::ifstream in(file, std::ios::binary);
    while (in) {
      in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      mix(buffer.data(), static_cast<size_t>(in.gcount()));
    }
  }
  char out[20];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

// ---------------------------------------------------------------------------------------------------------
// recording
// ---------------------------------------------------------------------------------------------------------

void RunRecorder::start(std::shared_ptr<RecordingWriter> writer, const RunHeader& header) {
  writer_ = std::move(writer);
  state_.seedStore(header.store);
  engine_.module<InputGate>().setListener([this](const InputEvent& e) {
    if (!finished_) writer_->input(frames_, e);
  });
}

void RunRecorder::beforeTick() {
  if (recording() && !finished_) {
    const long second = static_cast<long>(std::floor(engine_.time().unscaledTime + platform::kTimeTolerance));
    // lastSecond_ starts at -1, so a first tick at time 0 already gives a digest. A tick that
    // jumps from 1.9 s to 4.2 s gives one digest, not three.
    if (second > lastSecond_) {
      lastSecond_ = second;
      writer_->digest(state_.take(engine_, frames_));
    }
  }
  // Inputs heard from here on carry the new count: one that comes between the starts of the first
  // and second ticks has frame 1, and the replayer applies it at the start of the second.
  ++frames_;
}

void RunRecorder::finish() {
  if (!recording() || finished_) return;
  writer_->digest(state_.take(engine_, frames_));
  finished_ = true;
  engine_.module<InputGate>().setListener(nullptr);
}

// ---------------------------------------------------------------------------------------------------------
// replaying
// ---------------------------------------------------------------------------------------------------------

void RunReplayer::load(std::shared_ptr<const Recording> recording) {
  recording_ = std::move(recording);
  expected_ = ExpectedState(recording_->header.store);
  state_.seedStore(recording_->header.store);
  engine_.module<InputGate>().shutLiveInput(true);
}

void RunReplayer::feed() {
  const auto& inputs = recording_->inputs;
  InputGate& gate = engine_.module<InputGate>();
  while (nextInput_ < inputs.size() && inputs[nextInput_].frame <= frames_) gate.apply(inputs[nextInput_++].event);
}

void RunReplayer::check() {
  const auto& digests = recording_->digests;
  if (nextDigest_ >= digests.size() || digests[nextDigest_].frame != frames_ || diverged()) return;
  const Digest& recorded = digests[nextDigest_++];
  expected_.apply(recorded);
  // Only the tracker's updated state matters here, not the returned digest. Looking at the same
  // frames as the recorder did lets new objects turn up in the same walks and so get the same
  // numbers.
  state_.take(engine_, frames_);
  const std::string difference = expected_.firstDifference(state_);
  if (difference.empty()) return;
  // The cause lies after the digest before, which still matched.
  char at[128];
  if (nextDigest_ >= 2)
    std::snprintf(at, sizeof at, "at %.3f s (frame %llu; it matched at %.3f s): ", recorded.time,
                  static_cast<unsigned long long>(frames_), digests[nextDigest_ - 2].time);
  else
    std::snprintf(at, sizeof at, "at %.3f s (frame %llu): ", recorded.time, static_cast<unsigned long long>(frames_));
  divergence_ = at + difference;
  engine_.stop();
}

void RunReplayer::beforeTick() {
  if (recording_ && !diverged()) {
    // The inputs go first because the recorder's digest for a frame was taken after it had heard
    // the inputs numbered with that frame.
    feed();
    check();
  }
  ++frames_;
}

void RunReplayer::finish() {
  if (!recording_ || diverged()) return;
  feed();
  check();
}

// ---------------------------------------------------------------------------------------------------------
// the run's printed lines
// ---------------------------------------------------------------------------------------------------------

TeeLines::~TeeLines() {
  if (!line_.empty()) writer_.output(line_);
}

int TeeLines::overflow(int c) {
  if (c == traits_type::eof()) return traits_type::not_eof(c);
  const char ch = static_cast<char>(c);
  xsputn(&ch, 1);
  return c;
}

std::streamsize TeeLines::xsputn(const char* s, std::streamsize n) {
  out_.write(s, n);
  for (std::streamsize i = 0; i < n; ++i) {
    if (s[i] != '\n') {
      line_ += s[i];
      continue;
    }
    // A line may arrive in pieces: "ab" and then "c\nd" hands over "abc" without its newline and
    // keeps "d" for the next write or the destructor.
    writer_.output(line_);
    line_.clear();
  }
  return n;
}

int TeeLines::sync() {
  out_.flush();
  return 0;
}

}  // namespace app::replay
