// Shared assets: named things loaded once per process that outlive scenes (event channels, the
// progress value, materials, sprites, clips) and templates loaded by resource path.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/handle.h"
#include "platform/math/math.h"

namespace platform {

class Engine;
class SceneObject;
struct TypeInfo;

class Asset : public EngineObject {
 public:
  const std::string& assetName() const { return assetName_; }
  const TypeInfo& type() const { return *type_; }

 private:
  friend class AssetStore;
  std::string assetName_;
  const TypeInfo* type_ = nullptr;
};

// A tree of objects that can be instanced. The scene-file module provides the JSON kind; tests may
// build their own.
class Template : public Asset {
 public:
  // Builds the tree under `parent` without waking it; the engine wakes the batch afterwards.
  virtual SceneObject* build(Engine& engine, SceneObject* parent) const = 0;
};

class AssetStore {
 public:
  // Finds an asset by name, or asks the source to load it; null when neither has it.
  using Source = std::function<std::unique_ptr<Asset>(Engine&, std::string_view name, std::string& error)>;

  explicit AssetStore(Engine& engine) : engine_(engine) {}

  template <class T>
  T* get(std::string_view name);
  Asset* find(std::string_view name, std::string* error = nullptr);

  // An asset made in code (tests, built-in defaults).
  template <class T>
  T* create(std::string name);
  Asset* adopt(std::string name, std::unique_ptr<Asset> asset, const TypeInfo& type);

  // Resource paths: "Levels/Level_2" and the like; null when there is no such template.
  Template* findTemplate(std::string_view path, std::string* error = nullptr);
  void setSource(Source assets, Source templates);

  bool has(std::string_view name) const { return assets_.count(std::string(name)) > 0; }

 private:
  Engine& engine_;
  Source assetSource_;
  Source templateSource_;
  std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets_;
  std::map<std::string, std::unique_ptr<Asset>, std::less<>> templates_;
};

}  // namespace platform
