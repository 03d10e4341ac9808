/*
 * Turns single JSON values into checked C++ values and words the messages for those that don't
 * fit. The readers know nothing of files or pointers; their callers add both when they pass the
 * text to ErrorList, which drops repeats and caps the output. Colours are read through readVector
 * and vectors through readFloat, so one range check serves them all. Messages quote the faulty
 * value through describe and, for names, add the nearest candidate from didYouMean.
 */
#include "platform/scenefile/json_values.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace platform::scenefile {

// Escapes '~' as "~0" and '/' as "~1", so a key holding a slash stays one segment: base "/fields"
// and key "a/b" give "/fields/a~1b".
std::string pointerJoin(const std::string& base, std::string_view key) {
  std::string out = base;
  out += '/';
  for (const char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

std::string pointerJoin(const std::string& base, size_t index) { return base + "/" + std::to_string(index); }

void ErrorList::add(const std::string& file, const std::string& pointer, const std::string& message) {
  addLine(file + ": " + (pointer.empty() ? "/" : pointer) + ": " + message);
}

void ErrorList::addLine(const std::string& line) {
  // Past a few hundred lines the reader has the picture; a runaway file should not flood the log.
  constexpr size_t kMaxLines = 500;
  if (truncated_) return;
  // After 500 distinct lines the next call adds one closing line and sets truncated_, which
  // silences whatever follows.
  if (seen_.size() == kMaxLines) {
    out_.push_back("... more errors follow; fix these first");
    truncated_ = true;
    return;
  }
  if (seen_.insert(line).second) out_.push_back(line);
}

std::string describe(const Json& j) {
  // Never dump a nested container: it could be large, and the serializer recurses.
  switch (j.type()) {
    case Json::value_t::object: return "an object";
    case Json::value_t::null: return "null";
    case Json::value_t::array: {
      // Up to four plain values are printed in full by falling through to dump(); [1, [2]] is not
      // flat and becomes "an array of 2".
      const bool flat = j.size() <= 4 && std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_primitive(); });
      if (!flat) return "an array of " + std::to_string(j.size());
      [[fallthrough]];
    }
    default: {
      std::string s = j.dump();
      if (s.size() > 40) s = s.substr(0, 37) + "...";
      return s;
    }
  }
}

std::string readBool(const Json& j, bool& out) {
  if (!j.is_boolean()) return "expected true or false, got " + describe(j);
  out = j.get<bool>();
  return {};
}

std::string readInt(const Json& j, int& out) {
  // A number written as 3.0 is stored by the JSON library as floating point, so it is refused here
  // although its value is whole.
  if (j.is_number_integer()) {
    // Unsigned values above the signed range arrive as number_unsigned; both are checked here.
    if (j.is_number_unsigned()) {
      const auto u = j.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return describe(j) + " is out of range for an int";
      out = static_cast<int>(u);
      return {};
    }
    const auto v = j.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
      return describe(j) + " is out of range for an int";
    out = static_cast<int>(v);
    return {};
  }
  return "expected an integer, got " + describe(j);
}

std::string readFloat(const Json& j, float& out) {
  if (!j.is_number()) return "expected a number, got " + describe(j);
  const double v = j.get<double>();
  // The range is tested on the double, because converting one beyond float's range is undefined:
  // 1e39 is refused, while 0.1 is merely rounded.
  if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
    return describe(j) + " is out of range for a float";
  out = static_cast<float>(v);
  return {};
}

// `out` needs room for `size` floats. Elements are stored as they are read, so a fault at element
// 2 leaves 0 and 1 already written; callers therefore read into a temporary.
std::string readVector(const Json& j, size_t size, float* out) {
  if (!j.is_array() || j.size() != size)
    return "expected an array of " + std::to_string(size) + " numbers, got " + describe(j);
  for (size_t i = 0; i < size; ++i) {
    if (std::string err = readFloat(j[i], out[i]); !err.empty()) return "element " + std::to_string(i) + ": " + err;
  }
  return {};
}

std::string readColor(const Json& j, Color& out) {
  if (!j.is_array() || (j.size() != 3 && j.size() != 4))
    return "expected a colour [r, g, b] or [r, g, b, a], got " + describe(j);
  // Alpha starts at 1, so [1, 0, 0] reads as opaque red.
  float v[4] = {1, 1, 1, 1};
  if (std::string err = readVector(j, j.size(), v); !err.empty()) return err;
  out = Color{v[0], v[1], v[2], v[3]};
  return {};
}

void checkKeys(const Json& j, const std::vector<std::string_view>& allowed, const std::string& file,
               const std::string& pointer, ErrorList& errors) {
  std::vector<std::string> names(allowed.begin(), allowed.end());
  for (const auto& item : j.items()) {
    if (std::find(allowed.begin(), allowed.end(), item.key()) != allowed.end()) continue;
    std::string list;
    for (const auto& a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
    errors.add(file, pointerJoin(pointer, item.key()),
               "unknown key '" + item.key() + "'" + didYouMean(item.key(), names) + "; allowed here: " + list);
  }
}

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Edits between two names, a swap of neighbours counting as one ("nmae" is one slip from "name").
size_t editDistance(const std::string& a, const std::string& b) {
  const size_t w = b.size() + 1;
  // A table stored row by row: d[i * w + j] is the distance between the first i letters of a and
  // the first j of b.
  std::vector<size_t> d((a.size() + 1) * w);
  for (size_t i = 0; i <= a.size(); ++i) d[i * w] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      size_t v = std::min({d[(i - 1) * w + j] + 1, d[i * w + j - 1] + 1, d[(i - 1) * w + j - 1] + cost});
      // The swap looks two rows and columns back: "nmae" against "name" matches crosswise at i = j
      // = 3 and costs 1, where two substitutions would cost 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) v = std::min(v, d[(i - 2) * w + j - 2] + 1);
      d[i * w + j] = v;
    }
  }
  return d.back();
}

}  // namespace

std::string inQuotes(std::string_view s) { return "'" + std::string(s) + "'"; }

std::string didYouMean(std::string_view word, const std::vector<std::string>& candidates) {
  // One slip in four letters is a typo; more is a different name.
  if (word.size() > 64 || candidates.size() > 2000) return {};
  const std::string w = lower(word);
  // Seven letters or fewer allow one edit, eight allow two, twelve allow three.
  const size_t limit = std::max<size_t>(1, w.size() / 4);
  const std::string* best = nullptr;
  size_t bestDistance = limit + 1;
  for (const std::string& c : candidates) {
    // The word itself is no suggestion, but a candidate differing just in case is kept and scores
    // 0 once both are lowered.
    if (c == word || c.size() > 64) continue;
    const size_t d = editDistance(w, lower(c));
    if (d < bestDistance) {
      bestDistance = d;
      best = &c;
    }
  }
  return best ? " (did you mean '" + *best + "'?)" : std::string();
}

}  // namespace platform::scenefile
