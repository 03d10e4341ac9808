/*
 * Loads PNG pictures as mipmapped OpenGL textures on demand. get() serves a name from the map or
 * stores what load() returns, failures included, so a missing file costs one disk check; the
 * destructor deletes the textures.
 */
#include "app/client/texture_cache.h"

#include <GL/glew.h>

#include <system_error>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace app {

TextureCache::~TextureCache() {
  for (const auto& [name, t] : textures_)
    if (t.id) glDeleteTextures(1, &t.id);
}

const TextureCache::Texture& TextureCache::get(std::string_view name) {
  static const Texture kNone;
  if (name.empty()) return kNone;
  if (const auto it = textures_.find(name); it != textures_.end()) return it->second;
  const std::string key(name);
  // Map nodes don't move, so references handed out earlier stay valid. The key is the name as
  // given: "Icons/Coin" and "Icons/Coin.png" are separate entries.
  return textures_.emplace(key, load(key)).first->second;
}

TextureCache::Texture TextureCache::load(const std::string& name) const {
  std::filesystem::path file = dir_ / name;
  // Appended, not swapped in: a name like "v1.5" becomes "v1.5.png".
  if (file.extension() != ".png") file += ".png";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return {};
  Texture t;
  int channels = 0;
  // The 4 forces RGBA whatever the file holds, to match the upload below.
  stbi_uc* pixels = stbi_load(file.c_str(), &t.width, &t.height, &channels, 4);
  if (!pixels) return {};
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);
  stbi_image_free(pixels);
  return t;
}

}  // namespace app
