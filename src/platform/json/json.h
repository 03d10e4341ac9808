// The JSON reader game code reads documents with (the master ad configuration): nlohmann's, under the
// engine's names, so the game reaches the library only through the engine.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Reads a document that came from outside the game. Never throws: whatever the library refuses (broken
// syntax, but also a number too large for a double, which it reports as a range error, not a parse
// error) gives false and the library's message without its "[json.exception...]" tag, such as
// "parse error at line 1, column 9: syntax error ..." or "number overflow parsing '1e400'".
bool parseJson(std::string_view text, Json& doc, std::string& error);

}  // namespace platform
