/*
 * Keeps one owned copy of each asset and template by name. A lookup tries the map first, then asks
 * the source set with setSource and stores what it returns, so later lookups give the same object.
 * Failures aren't stored, so the next lookup asks again.
 */
#include "platform/engine/asset.h"

#include "platform/engine/engine.h"

namespace platform {

Asset* AssetStore::find(std::string_view name, std::string* error) {
  if (auto it = assets_.find(name); it != assets_.end()) return it->second.get();
  std::string err;
  if (assetSource_) {
    if (std::unique_ptr<Asset> loaded = assetSource_(engine_, name, err)) {
      Asset* raw = loaded.get();
      raw->assetName_ = std::string(name);
      // A type the source has already set is kept; otherwise it is looked up by the object's
      // dynamic class.
      if (!raw->type_) raw->type_ = engine_.registry().find(typeid(*raw));
      assets_.emplace(std::string(name), std::move(loaded));
      return raw;
    }
  } else {
    err = "no shared asset named '" + std::string(name) + "'";
  }
  if (error) *error = err;
  return nullptr;
}

Asset* AssetStore::adopt(std::string name, std::unique_ptr<Asset> asset, const TypeInfo& type) {
  Asset* raw = asset.get();
  raw->assetName_ = name;
  raw->type_ = &type;
  // Adopting a name already in the map destroys the earlier asset.
  assets_[std::move(name)] = std::move(asset);
  return raw;
}

Template* AssetStore::findTemplate(std::string_view path, std::string* error) {
  if (auto it = templates_.find(path); it != templates_.end()) return static_cast<Template*>(it->second.get());
  std::string err = "no template at '" + std::string(path) + "'";
  if (templateSource_) {
    err.clear();
    if (std::unique_ptr<Asset> loaded = templateSource_(engine_, path, err)) {
      // Unchecked cast: the template source must return Template objects.
      auto* raw = static_cast<Template*>(loaded.get());
      raw->assetName_ = std::string(path);
      templates_.emplace(std::string(path), std::move(loaded));
      return raw;
    }
  }
  if (error) *error = err;
  return nullptr;
}

void AssetStore::setSource(Source assets, Source templates) {
  assetSource_ = std::move(assets);
  templateSource_ = std::move(templates);
}

}  // namespace platform
