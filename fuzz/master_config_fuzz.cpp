// libFuzzer target: arbitrary bytes as the master ad document ("ads_master_config").
//
// The document is parsed as the boot step parses it; a sound one is then asked for every placement the
// game requests, as the interstitial module and `roadcrew ads check` ask, and the placement found is
// written out as `roadcrew ads lookup` writes it. A parse may fail (that is the game's "Failed to parse
// Master Config"); it may never crash, hang or trip a sanitizer. Build and run as docs/fuzzing.md says.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ads/zaq_ad_ids.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ads::MasterConfigParse parsed = ads::parseMasterAdConfig(text);
  if (!parsed.config) return 0;
  static const struct {
    int index;
    const char* name;
  } kRequested[] = {{1, ""}, {2, ""}, {3, ""}, {4, ""}, {-1, "Half"}, {-1, "Complete"}, {-1, "Selection"},
                    {-1, "pause"}, {-1, "WIN PJ"}};
  for (const auto& key : kRequested) {
    const ads::ScreenItem item = ads::ZAQ_AdIDs::GetEffectiveConfig(*parsed.config, key.index, key.name);
    (void)ads::screenItemJson(item);
  }
  return 0;
}
