/*
 * Runs one list, get, set or delete request against a key-value store and turns the outcome into
 * an exit status. runPrefs() turns away an empty key first, except for a list, then does the
 * action. A set goes through parseValue(), which settles both type and value before the store is
 * touched, so a refused value changes nothing. Results go to `out` and reasons to `err`, which
 * keeps piped output free of messages.
 */
#include "app/prefs_command.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <ostream>
#include <variant>

#include "app/exit_codes.h"
#include "app/line_escape.h"
#include "platform/store/kv_store.h"

namespace app {

namespace {

using Parsed = std::variant<int, float, std::string>;

// from_chars takes no leading '+', so it is dropped here and "+7" gives 7. The parse must also end
// where the text ends: "12x" stops at the x and is refused.
bool parseInt(std::string_view text, int& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto res = std::from_chars(text.data(), text.data() + text.size(), out);
  return res.ec == std::errc() && res.ptr == text.data() + text.size() && !text.empty();
}

enum class FloatText { Ok, OutOfRange, NotAFloat };

// The end of the text is tested before the range, because from_chars moves past a number that is
// too large as well: "1e99" is OutOfRange, while "1e99x" is NotAFloat.
FloatText parseFloat(std::string_view text, float& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto res = std::from_chars(text.data(), text.data() + text.size(), out);
  if (text.empty() || res.ptr != text.data() + text.size()) return FloatText::NotAFloat;
  if (res.ec == std::errc::result_out_of_range) return FloatText::OutOfRange;
  return res.ec == std::errc() ? FloatText::Ok : FloatText::NotAFloat;
}

bool looksIntegral(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Only a sieve for guessing: "hello" has an 'e' and passes, then parseFloat() turns it down and it
// stays a string. "inf" doesn't pass, so it stays a string too, though from_chars would read it as
// a float.
bool hasPointOrExponent(std::string_view text) { return text.find_first_of(".eE") != std::string_view::npos; }

// The value as the command line means it; nothing and a reason when it cannot be.
std::optional<Parsed> parseValue(const std::string& text, ValueType type, std::string& reason) {
  int i = 0;
  float f = 0;
  switch (type) {
    case ValueType::Int:
      if (parseInt(text, i)) return i;
      reason = "'" + text + "' is not an int";
      return std::nullopt;
    case ValueType::Float:
      switch (parseFloat(text, f)) {
        case FloatText::Ok: return f;
        case FloatText::OutOfRange: reason = "'" + text + "' is out of a float's range (about 3.4e38)"; break;
        case FloatText::NotAFloat: reason = "'" + text + "' is not a float"; break;
      }
      return std::nullopt;
    case ValueType::String: return text;
    case ValueType::Guess: break;
  }
  // Digits alone settle on an int before a float is thought of. With a 32-bit int, "2147483648" is
  // refused here rather than stored as a rounded float or a string the user didn't ask for.
  if (looksIntegral(text)) {
    if (parseInt(text, i)) return i;
    reason = "'" + text + "' is out of an int's range; force another type with --float or --string";
    return std::nullopt;
  }
  if (hasPointOrExponent(text)) {
    switch (parseFloat(text, f)) {
      case FloatText::Ok: return f;
      // A number too large for a float is refused as an int too large is, not kept as a word.
      case FloatText::OutOfRange:
        reason = "'" + text + "' is out of a float's range (about 3.4e38); force a string with --string";
        return std::nullopt;
      case FloatText::NotAFloat: break;
    }
  }
  return text;
}

// Looks through the entries for the text, whatever the type. An absent key gives "0", so a get of
// one still prints a line and succeeds, unlike a delete.
std::string valueText(const platform::KeyValueStore& store, const std::string& key) {
  for (const auto& e : store.entries())
    if (e.key == key) return e.text;
  return "0";
}


const char* actionName(PrefsRequest::Action action) {
  switch (action) {
    case PrefsRequest::Action::List: return "list";
    case PrefsRequest::Action::Get: return "get";
    case PrefsRequest::Action::Set: return "set";
    case PrefsRequest::Action::Delete: return "delete";
  }
  return "";
}

}  // namespace

int runPrefs(platform::KeyValueStore& store, const PrefsRequest& request, std::ostream& out, std::ostream& err) {
  auto refuse = [&](int status, const std::string& reason) {
    err << "roadcrew: prefs " << actionName(request.action) << ' ' << escapeForLine(request.key) << ": " << reason << '\n';
    return status;
  };
  if (request.action != PrefsRequest::Action::List && request.key.empty()) {
    err << "roadcrew: prefs " << actionName(request.action) << ": the key is empty\n";
    return kExitUsage;
  }
  switch (request.action) {
    case PrefsRequest::Action::List:
      for (const auto& e : store.entries())
        out << escapeForLine(e.key) << '\t' << platform::KeyValueStore::typeName(e.type) << '\t' << escapeForLine(e.text) << '\n';
      return kExitOk;
    case PrefsRequest::Action::Delete:
      if (!store.hasKey(request.key)) return refuse(kExitUsage, "no such key");
      if (!store.deleteKey(request.key)) return refuse(kExitFailed, "the store file refused the change");
      return kExitOk;
    case PrefsRequest::Action::Get:
      out << valueText(store, request.key) << '\n';
      return kExitOk;
    case PrefsRequest::Action::Set: {
      std::string reason;
      const auto value = parseValue(request.value, request.type, reason);
      if (!value) return refuse(kExitUsage, reason);
      bool stored;
      // The type parseValue() chose picks the setter, so "7" is stored as an int and "7.0" as a
      // float.
      if (auto* i = std::get_if<int>(&*value)) stored = store.setInt(request.key, *i);
      else if (auto* f = std::get_if<float>(&*value)) stored = store.setFloat(request.key, *f);
      else stored = store.setString(request.key, std::get<std::string>(*value));
      if (!stored) return refuse(kExitFailed, "the store file refused the write");
      return kExitOk;
    }
  }
  return kExitOk;
}

}  // namespace app
