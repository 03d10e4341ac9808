// `roadcrew prefs list | get KEY | set KEY VALUE | delete KEY`: reading and changing the store from a shell.
//
// `list` prints KEY<TAB>TYPE<TAB>VALUE lines with a backslash, tab, newline or carriage return in a key or
// value written as \\, \t, \n or \r, so every entry stays one line; `get` prints the value as stored.
#pragma once

#include <iosfwd>
#include <string>

namespace platform {
class KeyValueStore;
}

namespace app {

enum class ValueType { Guess, Int, Float, String };

struct PrefsRequest {
  enum class Action { List, Get, Set, Delete };
  Action action = Action::List;
  std::string key;
  std::string value;
  ValueType type = ValueType::Guess;  // --int / --float / --string
};

// The exit status; an empty key, a refused value or a key to delete that is absent gets its one-line
// reason on `err` (status 2), a write the file refused status 1.
int runPrefs(platform::KeyValueStore& store, const PrefsRequest& request, std::ostream& out, std::ostream& err);

}  // namespace app
