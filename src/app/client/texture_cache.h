// Pictures from content/assets as OpenGL textures, by the names materials and sprites give them
// ("Icons/Coin" or "Icons/Coin.png" is content/assets/Icons/Coin.png). Each name is looked up once; a
// name with no picture behind it stays a miss, so the renderers fall back to what they draw themselves.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace app {

class TextureCache {
 public:
  explicit TextureCache(std::filesystem::path assetsDir) : dir_(std::move(assetsDir)) {}
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  // Deletes the textures: the context must still be current.
  ~TextureCache();

  struct Texture {
    unsigned id = 0;  // 0: no picture of that name
    int width = 0, height = 0;
  };
  // The picture of that name, loaded on first use; {} for an empty name or one with no picture.
  const Texture& get(std::string_view name);

 private:
  Texture load(const std::string& name) const;

  std::filesystem::path dir_;
  std::map<std::string, Texture, std::less<>> textures_;
};

}  // namespace app
