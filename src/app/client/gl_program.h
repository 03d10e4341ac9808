// Compiling and linking a GLSL 3.30 program, with the compiler's or linker's own words on failure.
#pragma once

#include <string>

namespace app {

// `defines` follow the version line in both stages; `shared` and `sharedVertex` go before the fragment's
// and the vertex stage's own texts: the functions they call. 0, and why in `error`, when it doesn't build.
unsigned linkProgram(const std::string& defines, const char* vertex, const char* fragment, std::string& error,
                     const char* shared = "", const char* sharedVertex = "");

}  // namespace app
