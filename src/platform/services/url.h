// The remote configuration's URL: the one rule that says whether the game fetches it, and the form it
// may take in a log or a message.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// An http or https URL (the scheme in any case, as URLs allow) with a host, and no space or control
// character. Both the start-up check and the fetch go by this.
bool isHttpUrl(std::string_view url);

// The URL as it may be logged: scheme, host, port and path, with any user name or password and any
// query or fragment left out (they carry credentials and tokens), however the URL is written, even
// when it is not a valid URL at all: a '#', '?' or '/' inside a password does not let it through.
std::string urlForLog(std::string_view url);

}  // namespace platform
