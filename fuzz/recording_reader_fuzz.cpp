// libFuzzer target: arbitrary bytes as a recording (`roadcrew --replay FILE`).
//
// The reader must refuse what is malformed with a message that names the file and, past the first line,
// the line; what it accepts must hold together (frames never go back, the end is not before the last
// digest) and must read back the same after it is written out again. Seeds: fuzz/corpus/recording/;
// dictionary fuzz/recording_reader.dict.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/replay/recording.h"

namespace {

using app::replay::Recording;

void check(bool ok) {
  if (!ok) std::abort();
}

// Writes the recording out through the writer, as a run would have.
std::string rewritten(const Recording& rec) {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("roadcrew-recording-fuzz-" + std::to_string(getpid()) + ".rec");
  app::replay::RecordingWriter w;
  std::string error;
  check(w.create(file, error));
  w.header(rec.header);
  size_t input = 0;
  for (const auto& d : rec.digests) {
    while (input < rec.inputs.size() && rec.inputs[input].frame <= d.frame) {
      w.input(rec.inputs[input].frame, rec.inputs[input].event);
      ++input;
    }
    w.digest(d);
  }
  for (; input < rec.inputs.size(); ++input) w.input(rec.inputs[input].frame, rec.inputs[input].event);
  for (const std::string& line : rec.output) w.output(line);
  w.close();
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  std::filesystem::remove(file);
  return s.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto rec = app::replay::parseRecording(text, "fuzz.rec", error);
  if (!rec) {
    check(error.starts_with("fuzz.rec: "));
    return 0;
  }
  check(error.empty());
  for (size_t i = 1; i < rec->inputs.size(); ++i) check(rec->inputs[i - 1].frame <= rec->inputs[i].frame);
  for (size_t i = 1; i < rec->digests.size(); ++i) check(rec->digests[i - 1].frame <= rec->digests[i].frame);
  if (rec->endFrame && !rec->digests.empty()) check(*rec->endFrame >= rec->digests.back().frame);

  // Inputs written before the digest of their frame read back in the same order only when no digest
  // lies between inputs of one frame; the reader keeps inputs and digests apart, so compare those.
  std::string again;
  const auto back = app::replay::parseRecording(rewritten(*rec), "again.rec", again);
  check(back.has_value());
  check(back->inputs.size() == rec->inputs.size());
  for (size_t i = 0; i < rec->inputs.size(); ++i) check(back->inputs[i].event == rec->inputs[i].event);
  check(back->digests.size() == rec->digests.size());
  check(back->output == rec->output);
  check(back->header.store == rec->header.store);
  return 0;
}
