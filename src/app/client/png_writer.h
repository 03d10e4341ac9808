// PNG files of the client's pictures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// Writes rows of RGB from the top; false and why (naming the file) when it can't.
bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgb,
              std::string& error);

}  // namespace app
