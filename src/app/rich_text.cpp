#include "app/rich_text.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace app {

namespace {

// The terminal's colour for a colour the game names: its own eight where the name is one of them, else
// the exact colour.
std::string colourCode(std::string_view value) {
  struct Named {
    std::string_view name;
    const char* code;
  };
  static constexpr Named kNamed[] = {
      {"black", "30"},   {"red", "31"},  {"green", "32"}, {"yellow", "33"},       {"blue", "34"},
      {"magenta", "35"}, {"cyan", "36"}, {"white", "37"}, {"grey", "90"},         {"gray", "90"},
      {"orange", "38;5;208"}, {"lime", "92"}, {"aqua", "96"}, {"purple", "35"},
  };
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  for (const Named& n : kNamed)
    if (value == n.name) return n.code;
  if (value.starts_with('#') && (value.size() == 7 || value.size() == 9)) {
    unsigned r = 0, g = 0, b = 0;
    if (std::sscanf(std::string(value.substr(1, 6)).c_str(), "%2x%2x%2x", &r, &g, &b) == 3) {
      char code[24];
      std::snprintf(code, sizeof code, "38;2;%u;%u;%u", r, g, b);
      return code;
    }
  }
  return {};  // a colour the terminal cannot show: the text is shown unstyled
}

struct Tag {
  std::string_view name;   // "b", "i", "color", "size"
  std::string_view value;  // after '=', for an opening tag
  bool closing = false;
};

// The rich-text tag at the start of `text`, with its length; none when it is not one.
bool readTag(std::string_view text, Tag& tag, size_t& length) {
  if (!text.starts_with('<')) return false;
  const size_t end = text.find('>');
  if (end == std::string_view::npos) return false;
  std::string_view inner = text.substr(1, end - 1);
  tag = {};
  if (inner.starts_with('/')) {
    tag.closing = true;
    inner.remove_prefix(1);
  }
  const size_t eq = inner.find('=');
  tag.name = inner.substr(0, eq);
  if (eq != std::string_view::npos) tag.value = inner.substr(eq + 1);
  const bool known = tag.name == "b" || tag.name == "i" || tag.name == "color" || tag.name == "size";
  // <b> and <i> take no value; <color=...> and <size=...> need one; closing tags take none.
  const bool wantsValue = !tag.closing && (tag.name == "color" || tag.name == "size");
  if (!known || wantsValue != (eq != std::string_view::npos)) return false;
  length = end + 1;
  return true;
}

}  // namespace

RichTextOutput richTextOutputFor(int fd) {
  if (isatty(fd) == 1) return RichTextOutput::Styled;
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return RichTextOutput::Tagged;
  return RichTextOutput::Plain;
}

std::string renderRichText(std::string_view text, RichTextOutput output) {
  if (output == RichTextOutput::Tagged) return std::string(text);
  std::string out;
  out.reserve(text.size());
  // The styles open, innermost last; each change redraws them all from a reset.
  std::vector<std::pair<std::string_view, std::string>> open;
  bool styled = false;
  auto restyle = [&] {
    out += "\033[0m";
    for (const auto& [name, code] : open)
      if (!code.empty()) out.append("\033[").append(code).append("m");
    styled = true;
  };
  for (size_t i = 0; i < text.size();) {
    Tag tag;
    size_t length = 0;
    if (!readTag(text.substr(i), tag, length)) {
      out += text[i++];
      continue;
    }
    i += length;
    if (output == RichTextOutput::Plain || tag.name == "size") continue;
    if (tag.closing) {
      for (size_t k = open.size(); k-- > 0;)
        if (open[k].first == tag.name) {
          open.erase(open.begin() + static_cast<long>(k));
          break;
        }
    } else {
      open.emplace_back(tag.name, tag.name == "b" ? "1" : tag.name == "i" ? "3" : colourCode(tag.value));
    }
    restyle();
  }
  if (styled) out += "\033[0m";
  return out;
}

}  // namespace app
