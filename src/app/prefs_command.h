// `roadcrew prefs list | get KEY | set KEY VALUE`: reading and changing the store from a shell.
#pragma once

#include <iosfwd>
#include <string>

namespace platform {
class KeyValueStore;
}

namespace app {

enum class ValueType { Guess, Int, Float, String };

struct PrefsRequest {
  enum class Action { List, Get, Set };
  Action action = Action::List;
  std::string key;
  std::string value;
  ValueType type = ValueType::Guess;  // --int / --float / --string
};

// The exit status; a refused value gets its one-line reason on `err`.
int runPrefs(platform::KeyValueStore& store, const PrefsRequest& request, std::ostream& out, std::ostream& err);

}  // namespace app
