#include "platform/services/url.h"

#include <cctype>

namespace platform {

bool isHttpUrl(std::string_view url) {
  std::string scheme;
  for (const char c : url.substr(0, url.find(':'))) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const size_t rest = scheme.size() + 3;
  if ((scheme != "http" && scheme != "https") || url.substr(scheme.size(), 3) != "://") return false;
  const std::string_view host = url.substr(rest, url.find_first_of("/?#", rest) - rest);
  if (host.empty()) return false;
  for (const char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  return true;
}

std::string urlForLog(std::string_view url) {
  const size_t schemeEnd = url.find("://");
  const size_t start = schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3;
  std::string_view rest = url.substr(start);
  // The user part ends at the last '@' of the authority, but a password may hold '/', '?' or '#' raw,
  // so the authority's end cannot be trusted: everything up to the last '@' goes. A path with an '@'
  // loses its head in the log, which is the safe way to be wrong.
  bool hadUser = false;
  if (const size_t at = rest.rfind('@'); at != std::string_view::npos) {
    rest.remove_prefix(at + 1);
    hadUser = true;
  }
  bool cut = false;
  if (const size_t q = rest.find_first_of("?#"); q != std::string_view::npos) {
    rest = rest.substr(0, q);
    cut = true;
  }
  std::string out(url.substr(0, start));
  if (hadUser) out += "***@";
  out += rest;
  if (cut) out += "?...";
  return out;
}

}  // namespace platform
