// libFuzzer target: arbitrary bytes as the remote configuration's answer, and the master ad document
// inside it.
//
// The answer is read as the fetch thread reads it (an object of key -> string, bool or number); a sound
// one's "ads_master_config" is then parsed as the boot step parses it. Either may fail (a failed fetch,
// "Failed to parse Master Config"); neither may crash, hang or trip a sanitizer: on the fetch thread an
// escaped exception ends the process. Build and run as docs/fuzzing.md says.
#include <cstddef>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>

#include "ads/zaq_ad_ids.h"
#include "platform/services/remote_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, platform::RemoteValue> values;
  std::string reason;
  if (!platform::parseRemoteValues(text, values, reason)) return 0;
  const auto it = values.find("ads_master_config");
  if (it == values.end()) return 0;
  // The boot step reads the value as a string, whatever its kind.
  std::string document;
  if (const auto* s = std::get_if<std::string>(&it->second)) document = *s;
  else if (const auto* b = std::get_if<bool>(&it->second)) document = *b ? "true" : "false";
  else {
    std::ostringstream out;
    out << std::get<double>(it->second);
    document = out.str();
  }
  if (!document.empty()) (void)ads::parseMasterAdConfig(document);
  return 0;
}
