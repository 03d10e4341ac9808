// Plain JSON values of content files: numbers, vectors, colours, JSON pointers, error lines and the
// near-miss suggestions the checker gives. Internal to the scene-file module.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/math.h"

namespace platform::scenefile {

using Json = nlohmann::json;

// --- JSON pointers (RFC 6901) ---------------------------------------------------------------------
std::string pointerJoin(const std::string& base, std::string_view key);
std::string pointerJoin(const std::string& base, size_t index);

// --- errors -----------------------------------------------------------------------------------------
// Collects "FILE: /pointer: message" lines; the same line twice is kept once (a broken template
// instanced five times reports its faults once).
class ErrorList {
 public:
  explicit ErrorList(std::vector<std::string>& out) : out_(out) {}

  void add(const std::string& file, const std::string& pointer, const std::string& message);
  // A line that already names its file (the errors of a nested template or asset).
  void addLine(const std::string& line);
  size_t count() const { return out_.size(); }

 private:
  std::vector<std::string>& out_;
  std::unordered_set<std::string> seen_;
  bool truncated_ = false;
};

// --- values -----------------------------------------------------------------------------------------
// Each reader returns an empty string on success, else what is wrong with the value.
std::string readBool(const Json& j, bool& out);
std::string readInt(const Json& j, int& out);
std::string readFloat(const Json& j, float& out);
std::string readVector(const Json& j, size_t size, float* out);
std::string readColor(const Json& j, Color& out);

// A short picture of a value for messages: "\"fast\"", "[1, 2]", "an object".
std::string describe(const Json& j);

// Keys of `j` (an object) that are not among `allowed`, each reported with a suggestion.
void checkKeys(const Json& j, const std::vector<std::string_view>& allowed, const std::string& file,
               const std::string& pointer, ErrorList& errors);

// --- messages -------------------------------------------------------------------------------------
// 'name', as every message quotes a name.
std::string inQuotes(std::string_view s);
// " (did you mean 'x'?)" for the candidate nearest to `word`, or "" when none is near enough.
std::string didYouMean(std::string_view word, const std::vector<std::string>& candidates);

}  // namespace platform::scenefile
