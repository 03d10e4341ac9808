/*
 * Loads a configuration file, runs it through the game's own parser and placement lookup, and
 * prints what the game would do with it. Both commands start with read, which uses masterText to
 * find the document inside the file and reports a failure on err itself, so its callers only turn
 * a missing result into an exit code. Results go to out and warnings to err; a warning does not
 * change the exit code.
 */
#include "app/ads_command.h"

#include <optional>
#include <ostream>

#include "ads/zaq_ad_ids.h"
#include "app/exit_codes.h"
#include "platform/json/json.h"
#include "platform/services/outside_file.h"

namespace app {

namespace {

// One request as the game makes it: an index of -1 means the request goes by name, and an empty
// name means it goes by index alone.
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

// The remote configuration holds the master document as a string under this key; a file of it is checked
// by the document inside.
constexpr const char* kMasterConfigKey = "ads_master_config";

// When read returns one of these, parsed.config is set, so the commands dereference it without a
// check.
struct Document {
  ads::MasterConfigParse parsed;
  std::string where;        // the file, and the key when the document sits in a remote configuration
  bool empty = false;       // the game's empty string: nothing is parsed and the built-in configuration stays
  bool inRemote = false;
};

// The master document a file holds: the file itself, or the string under "ads_master_config" when the file
// is a remote configuration.
std::optional<std::string> masterText(const std::string& text, const std::string& file, Document& doc,
                                      std::ostream& err) {
  // Text that is not JSON, not an object or lacks the key is handed back unchanged. A malformed
  // file therefore gets its error from parseMasterAdConfig later, as a master document would.
  platform::Json outer;
  if (std::string notJson; !platform::parseJson(text, outer, notJson) || !outer.is_object() ||
      !outer.contains(kMasterConfigKey))
    return text;
  const platform::Json& inner = outer[kMasterConfigKey];
  if (!inner.is_string()) {
    err << "roadcrew: " << file << ": /" << kMasterConfigKey
        << ": expected the master ad configuration as a string (the game reads nothing else there)\n";
    return std::nullopt;
  }
  // From here on, messages name the key as well as the file, because the pointers in them count
  // from the inner document and not from the file's top.
  doc.inRemote = true;
  doc.where = file + ": \"" + kMasterConfigKey + "\"";
  return inner.get<std::string>();
}

// The document, or nothing after a line on `err`.
std::optional<Document> read(const std::string& file, std::ostream& err) {
  std::string text, error;
  if (!platform::readOutsideFile(file, text, error)) {
    err << "roadcrew: " << file << ": couldn't read the file: " << error << '\n';
    return std::nullopt;
  }
  Document doc;
  doc.where = file;
  const auto master = masterText(text, file, doc, err);
  if (!master) return std::nullopt;
  // Tested before parsing, since an empty text is not valid JSON and would be reported as a
  // failure. The default-built configuration stands in, so the commands need no special path for
  // it.
  doc.empty = master->empty();
  if (doc.empty) {
    doc.parsed = ads::MasterConfigParse{std::make_shared<const ads::MasterAdConfig>(), {}, {}};
    return doc;
  }
  doc.parsed = ads::parseMasterAdConfig(*master);
  if (!doc.parsed.config) {
    err << "roadcrew: " << doc.where << ": " << doc.parsed.error << " (the game logs \"Failed to parse Master Config\")\n";
    return std::nullopt;
  }
  return doc;
}

std::string keyText(int index, const std::string& name) {
  if (index != -1) return "index " + std::to_string(index);
  return "name \"" + name + "\"";
}

}  // namespace

int runAdsCheck(const std::string& file, std::ostream& out, std::ostream& err) {
  const auto doc = read(file, err);
  if (!doc) return kExitUsage;
  const auto& parsed = doc->parsed;
  if (doc->inRemote)
    out << file << " is a remote configuration: checking the master ad configuration in its \"" << kMasterConfigKey
        << "\"\n";
  if (doc->empty) err << "roadcrew: warning: " << doc->where << ": empty: the game keeps its built-in configuration\n";
  for (const std::string& key : parsed.ignoredKeys)
    err << "roadcrew: warning: " << doc->where << ": " << key << ": the game ignores this key\n";
  // The tests run from the narrowest case to the widest. With no entry for index 1, the lookup's
  // "StrictBlock" result gives "no placement for it"; an entry switched off gives "inactive"; an
  // active one with another network name is blocked too; only then does fallback choose between
  // "first, then the other" and "only".
  for (const PlacementKey& p : kRequestedPlacements) {
    const ads::ScreenItem item = ads::ZAQ_AdIDs::GetEffectiveConfig(*parsed.config, p.index, p.name);
    out << keyText(p.index, p.name) << " (" << p.requestedBy << "): ";
    if (item.name == "StrictBlock" && !item.active) out << "blocked (no placement for it)\n";
    else if (!item.active) out << "blocked (inactive)\n";
    else if (item.network != "MAX" && item.network != "ADMOB")
      out << "blocked (network \"" << item.network << "\" shows nothing)\n";
    else out << "shows (" << item.network << (item.fallback ? " first, then the other" : " only") << ")\n";
  }
  // The parser admits only 0 to 86400, so whatever is not above zero is exactly 0, meaning no gap.
  if (const float gap = parsed.config->fullscreen_min_interval; gap > 0)
    out << "full-screen ads: at least " << gap << " s apart (interstitials and app-open ads wait; rewarded videos never)\n";
  else out << "full-screen ads: no minimum time apart\n";
  return kExitOk;
}

int runAdsLookup(const std::string& file, int index, const std::string& name, std::ostream& out, std::ostream& err) {
  const auto doc = read(file, err);
  if (!doc) return kExitUsage;
  const ads::ScreenItem item = ads::ZAQ_AdIDs::GetEffectiveConfig(*doc->parsed.config, index, name);
  // Both conditions are needed: an active entry may carry the same name, and an inactive entry
  // with another name is still a match to be printed.
  if (!item.active && item.name == "StrictBlock") {
    out << "no placement matches index " << index << " or name \"" << name
        << "\": the game blocks it (\"StrictBlock\")\n";
    return kExitOk;
  }
  // An inactive placement is printed like any other; its "active" field tells the reader that it
  // is blocked.
  out << ads::screenItemJson(item) << '\n';
  return kExitOk;
}

}  // namespace app
