// libFuzzer target: arbitrary bytes as the simulated ad network's settings file (`--ads-sim FILE`).
//
// Read as the network reads it at start; a file may be refused, naming each fault, but may never crash,
// hang or trip a sanitizer. Build and run as docs/fuzzing.md says.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/adsdk/sim_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)platform::adsdk::parseSimSettings(text, "fuzz.json");
  return 0;
}
