// Content names the client turns into looks and sounds ("AsphaltRoad", "truck_engine") are matched by the
// words they contain, in any case.
#pragma once

#include <cctype>
#include <string_view>

namespace app {

// `word` in lower case.
inline bool containsNoCase(std::string_view text, std::string_view word) {
  if (word.size() > text.size()) return false;
  for (size_t i = 0; i + word.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < word.size() && std::tolower(static_cast<unsigned char>(text[i + k])) == word[k]) ++k;
    if (k == word.size()) return true;
  }
  return false;
}

// The value of the first entry whose word the name contains, else `none`. Entries: {word, value}.
template <class Entry, size_t N>
auto firstMatch(std::string_view name, const Entry (&entries)[N], decltype(entries[0].value) none) {
  for (const Entry& e : entries)
    if (containsNoCase(name, e.word)) return e.value;
  return none;
}

}  // namespace app
