/*
 * Parses JSON text, turning the library's exceptions into a false return.
 */
#include "platform/json/json.h"

namespace platform {

bool parseJson(std::string_view text, Json& doc, std::string& error) {
  try {
    // A throw here skips the assignment, so doc keeps its old value.
    doc = Json::parse(text);
    return true;
  } catch (const Json::exception& e) {
    error = e.what();
    if (const auto tag = error.find("] "); tag != std::string::npos) error.erase(0, tag + 2);
    return false;
  }
}

}  // namespace platform
