#include "app/client/png_writer.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace app {

namespace {

// `context` is the vector given to stb; appending keeps the bytes right however many pieces they
// come in.
void append(void* context, void* data, int size) {
  auto& out = *static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out.insert(out.end(), bytes, bytes + size);
}

}  // namespace

bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgb,
              std::string& error) {
  if (width <= 0 || height <= 0 || rgb.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
    error = file.string() + ": no picture to write";
    return false;
  }
  // Encoded in memory first, so a failure to write is reported as the file's, with the system's reason.
  // The encoder's quickest settings: a screenshot is written once and read by people and scripts, and
  // at the default ones it takes longer than the frame it holds. The file grows by a few per cent.
  stbi_write_png_compression_level = 1;
  stbi_write_force_png_filter = 1;
  std::vector<uint8_t> png;
  if (!stbi_write_png_to_func(append, &png, width, height, 3, rgb.data(), width * 3)) {
    error = file.string() + ": the picture couldn't be encoded";
    return false;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (out) out.close();
  if (!out) {
    error = file.string() + ": couldn't be written: " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace app
