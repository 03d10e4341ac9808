#include "app/ads_command.h"

#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

#include "ads/zaq_ad_ids.h"
#include "app/exit_codes.h"

namespace app {

namespace {

struct PlacementKey {
  int index;
  const char* name;
  const char* requestedBy;
};

// Every placement key the game asks the interstitial module for.
constexpr PlacementKey kRequestedPlacements[] = {
    {1, "", "main menu"},
    {2, "", "main menu"},
    {3, "", "main menu, before mode selection"},
    {4, "", "level selection, before gameplay"},
    {-1, "Half", "gameplay HUD, between sub-levels"},
    {-1, "Complete", "level-complete loading panel"},
    {-1, "Selection", "loading panel outside gameplay"},
    {-1, "pause", "pause panel"},
    {-1, "WIN PJ", "parking-jam win"},
};

// The document, or nothing after a line on `err`. An empty file is the game's empty string: nothing is
// parsed and the built-in configuration stays.
std::optional<ads::MasterConfigParse> read(const std::string& file, std::ostream& err, bool& empty) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    err << "roadcrew: " << file << ": couldn't read the file\n";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  empty = text.str().empty();
  if (empty) return ads::MasterConfigParse{std::make_shared<const ads::MasterAdConfig>(), {}, {}};
  ads::MasterConfigParse parsed = ads::parseMasterAdConfig(text.str());
  if (!parsed.config) {
    err << "roadcrew: " << file << ": " << parsed.error << " (the game logs \"Failed to parse Master Config\")\n";
    return std::nullopt;
  }
  return parsed;
}

std::string keyText(int index, const std::string& name) {
  if (index != -1) return "index " + std::to_string(index);
  return "name \"" + name + "\"";
}

}  // namespace

int runAdsCheck(const std::string& file, std::ostream& out, std::ostream& err) {
  bool empty = false;
  const auto parsed = read(file, err, empty);
  if (!parsed) return kExitUsage;
  if (empty) err << "roadcrew: warning: " << file << ": empty: the game keeps its built-in configuration\n";
  for (const std::string& key : parsed->ignoredKeys)
    err << "roadcrew: warning: " << file << ": " << key << ": the game ignores this key\n";
  for (const PlacementKey& p : kRequestedPlacements) {
    const ads::ScreenItem item = ads::ZAQ_AdIDs::GetEffectiveConfig(*parsed->config, p.index, p.name);
    out << keyText(p.index, p.name) << " (" << p.requestedBy << "): ";
    if (item.name == "StrictBlock" && !item.active) out << "blocked (no placement for it)\n";
    else if (!item.active) out << "blocked (inactive)\n";
    else if (item.network != "MAX" && item.network != "ADMOB")
      out << "blocked (network \"" << item.network << "\" shows nothing)\n";
    else out << "shows (" << item.network << (item.fallback ? " first, then the other" : " only") << ")\n";
  }
  if (const float gap = parsed->config->fullscreen_min_interval; gap > 0)
    out << "full-screen ads: at least " << gap << " s apart (interstitials and app-open ads wait; rewarded videos never)\n";
  else out << "full-screen ads: no minimum time apart\n";
  return kExitOk;
}

int runAdsLookup(const std::string& file, int index, const std::string& name, std::ostream& out, std::ostream& err) {
  bool empty = false;
  const auto parsed = read(file, err, empty);
  if (!parsed) return kExitUsage;
  const ads::ScreenItem item = ads::ZAQ_AdIDs::GetEffectiveConfig(*parsed->config, index, name);
  if (!item.active && item.name == "StrictBlock") {
    out << "no placement matches index " << index << " or name \"" << name
        << "\": the game blocks it (\"StrictBlock\")\n";
    return kExitOk;
  }
  out << ads::screenItemJson(item) << '\n';
  return kExitOk;
}

}  // namespace app
