// `roadcrew ads check FILE` and `roadcrew ads lookup FILE --index N --name S`: the master ad
// configuration as the game reads it.
//
// Either reads a master document, or a remote configuration file, whose master document is the string
// under "ads_master_config" (check says which it read).
// check: exit 2, naming the place, exactly when the game would log "Failed to parse Master Config" for
// the document; otherwise a warning for each key the game ignores, then each placement key the game
// requests and whether it would show or be blocked.
// lookup: the placement the game's lookup returns for the keys, as one JSON object with the document's
// key names, or a line saying nothing matches (the game then blocks the placement).
#pragma once

#include <iosfwd>
#include <string>

namespace app {

int runAdsCheck(const std::string& file, std::ostream& out, std::ostream& err);
int runAdsLookup(const std::string& file, int index, const std::string& name, std::ostream& out, std::ostream& err);

}  // namespace app
