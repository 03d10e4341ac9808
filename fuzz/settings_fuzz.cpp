// libFuzzer target: arbitrary bytes as settings.json (or the file --settings names).
//
// Read as a run reads it at start, then checked as a run checks the ad inputs it names. A file may be
// refused, each fault naming the file, but may never crash, hang or trip a sanitizer. Build and run as
// docs/fuzzing.md says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/services/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // A folder that does not exist anchors relative paths, so a fuzzed "ads_sim_file" names no real file
  // unless it is absolute; the simulated network's own reader has a target of its own.
  const platform::SettingsLoad load = platform::parseSettings(text, "/nonexistent-roadcrew-fuzz/settings.json");
  for (const std::string& error : load.errors)
    if (error.rfind("/nonexistent-roadcrew-fuzz/settings.json: ", 0) != 0) std::abort();  // every fault names the file
  (void)platform::checkAdsInputs(load.settings);
  return 0;
}
