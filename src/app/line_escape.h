// Text written one entry a line (the prefs listing, the reminders, a recording's tokens): a backslash,
// tab, newline or carriage return is written \\, \t, \n or \r, and with `spaces` a space is written \s,
// so an entry never splits its line (or, with spaces, its token).
#pragma once

#include <string>
#include <string_view>

namespace app {

inline std::string escapeForLine(std::string_view text, bool spaces = false) {
  std::string out;
  out.reserve(text.size() + 2);
  for (const char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case ' ':
        out += spaces ? "\\s" : " ";
        break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace app
