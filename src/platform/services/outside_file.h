// Reading a file the game is handed from outside (the settings, the ad network's settings, a master ad
// document, a scene file named on the command line, the bundled remote configuration).
//
// Only a regular file is read, and only up to kMaxOutsideFileBytes, far above any real document: a
// folder, FIFO, device or socket is refused without waiting on it (a FIFO nobody writes to would hang
// the reader, /dev/zero never ends), and so is a bigger file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

inline constexpr size_t kMaxOutsideFileBytes = size_t{16} << 20;

// The whole file into `text`; false and why otherwise ("no such file", "it is a folder, not a file",
// "it is bigger than 16 MiB", ...), without the file's name, which the caller puts in front.
bool readOutsideFile(const std::filesystem::path& file, std::string& text, std::string& error);

}  // namespace platform
