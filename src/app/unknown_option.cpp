/*
 * Scans the raw arguments for the first long option that neither the app nor its nested
 * subcommands declare, and words an error for it. The declared names are gathered first, then edit
 * distance picks the closest one as a suggestion.
 */
#include "app/unknown_option.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace app {

namespace {

// How many single-letter edits turn one word into the other.
size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t up = row[j];
      // Before this write, row[j] and diagonal belong to the previous letter of a, row[j - 1] to
      // the current one. The three choices drop a letter, insert one, or keep or replace one.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

void collectOptionNames(const CLI::App& app, std::vector<std::string>& names) {
  for (const CLI::Option* opt : app.get_options())
    for (const std::string& name : opt->get_lnames()) names.push_back("--" + name);
  // An empty filter yields every declared subcommand, not just those parsed.
  for (const CLI::App* sub : app.get_subcommands({})) collectOptionNames(*sub, names);
}

}  // namespace

std::string unknownOption(const CLI::App& app, int argc, char** argv) {
  std::vector<std::string> names;
  collectOptionNames(app, names);
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--") break;
    if (!arg.starts_with("--")) continue;
    arg = arg.substr(0, arg.find('='));
    if (std::find(names.begin(), names.end(), arg) != names.end()) continue;
    const std::string* nearest = nullptr;
    // Exclusive limit: "--secnds" has 8 characters, so best starts at 3 and a name up to 2 edits
    // away qualifies.
    size_t best = std::max<size_t>(2, arg.size() / 3) + 1;
    for (const std::string& name : names)
      if (const size_t d = editDistance(arg, name); d < best) best = d, nearest = &name;
    std::string why = std::string(arg) + ": no such option";
    if (nearest) why += " (did you mean " + *nearest + "?)";
    return why + " (see --help)";
  }
  return {};
}

}  // namespace app
