// The JSON reader game code reads documents with (the master ad configuration): nlohmann's, under the
// engine's names, so the game reaches the library only through the engine.
#pragma once

#include <nlohmann/json.hpp>

namespace platform {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

}  // namespace platform
