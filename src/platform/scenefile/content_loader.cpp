// The content folder: where scene, template and asset files live, and how the engine reaches them.
#include "platform/scenefile/content_loader.h"

#include <fstream>
#include <sstream>

#include "platform/engine/engine.h"
#include "platform/scenefile/json_template.h"
#include "platform/scenefile/json_values.h"
#include "platform/scenefile/scene_parser.h"

namespace platform::scenefile {

namespace fs = std::filesystem;

namespace {

std::string inQuotes(std::string_view s) { return "'" + std::string(s) + "'"; }

std::string joinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += (out.empty() ? "" : "\n") + l;
  return out;
}

bool readFile(const fs::path& file, std::string& text) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return !in.bad();
}

// Names from content files become paths: they must stay inside their folder.
bool safeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view seg = name.substr(start, end - start);
    if (seg == ".." || seg == "." || seg.empty()) return false;
    start = end + 1;
  }
  return true;
}

// " (did you mean 'Prefabs/Dumper'?)" from the .json files under `dir`.
std::string nearestFile(const fs::path& dir, std::string_view name) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".json") continue;
    fs::path rel = it->path().lexically_relative(dir);
    rel.replace_extension();
    names.push_back(rel.generic_string());
    if (names.size() > 4096) break;
  }
  return didYouMean(name, names);
}

// Guards against a template that instances itself, or assets that name each other, through other files.
class LoadStack {
 public:
  bool contains(const std::string& name) const {
    for (const std::string& s : stack_)
      if (s == name) return true;
    return false;
  }
  std::string chain(const std::string& last) const {
    std::string out;
    for (const std::string& s : stack_) out += s + " -> ";
    return out + last;
  }
  void push(std::string name) { stack_.push_back(std::move(name)); }
  void pop() { stack_.pop_back(); }

 private:
  std::vector<std::string> stack_;
};

struct ContentFolder {
  fs::path root;
  LoadStack templates;
  LoadStack assets;
};

std::unique_ptr<Asset> loadTemplate(ContentFolder& folder, Engine& engine, std::string_view pathView,
                                    std::string& error) {
  const std::string path(pathView);
  if (!safeName(path)) {
    error = "template path " + inQuotes(path) + " must name a file inside content/resources, without '..'";
    return nullptr;
  }
  if (folder.templates.contains(path)) {
    error = "template " + inQuotes(path) + " instances itself: " + folder.templates.chain(path);
    return nullptr;
  }
  const fs::path dir = folder.root / "resources";
  const fs::path file = dir / (path + ".json");
  std::string text;
  if (!readFile(file, text)) {
    error = "unknown template " + inQuotes(path) + ": there is no file " + file.string() + nearestFile(dir, path);
    return nullptr;
  }
  std::vector<std::string> errors;
  folder.templates.push(path);
  std::unique_ptr<Template> tpl = readTemplate(engine, text, file.string(), errors);
  folder.templates.pop();
  if (!tpl) error = "template " + inQuotes(path) + " doesn't load; its faults follow\n" + joinLines(errors);
  return tpl;
}

std::unique_ptr<Asset> loadAsset(ContentFolder& folder, Engine& engine, std::string_view nameView,
                                 std::string& error) {
  const std::string name(nameView);
  if (!safeName(name)) {
    error = "shared-asset name " + inQuotes(name) + " must name a file inside content/assets, without '..'";
    return nullptr;
  }
  if (folder.assets.contains(name)) {
    error = "shared asset " + inQuotes(name) + " refers back to itself: " + folder.assets.chain(name);
    return nullptr;
  }
  const fs::path dir = folder.root / "assets";
  const fs::path file = dir / (name + ".json");
  std::string text;
  if (!readFile(file, text)) {
    error = "unknown shared asset " + inQuotes(name) + ": there is no file " + file.string() + nearestFile(dir, name);
    return nullptr;
  }
  std::vector<std::string> errors;
  folder.assets.push(name);
  std::unique_ptr<Asset> asset = readAsset(engine, text, file.string(), errors);
  folder.assets.pop();
  if (!asset) error = "shared asset " + inQuotes(name) + " doesn't load; its faults follow\n" + joinLines(errors);
  return asset;
}

fs::path scenePath(const fs::path& root, const std::string& name) {
  if (fs::path(name).extension() == ".json") return fs::path(name);
  return root / "scenes" / (name + ".json");
}

}  // namespace

void installContentLoader(Engine& engine, const fs::path& contentDir) {
  auto folder = std::make_shared<ContentFolder>();
  folder->root = contentDir;
  engine.setSceneSource([folder](Engine& e, const std::string& name, std::string& error) -> Engine::SceneBuilder {
    const bool isFile = fs::path(name).extension() == ".json";
    if (!isFile && !safeName(name)) {
      error = "scene " + inQuotes(name) +
              " is neither a scene name (a file of content/scenes, without '..' or a leading '/') nor a scene "
              "file (a path ending in .json)";
      return {};
    }
    const fs::path file = scenePath(folder->root, name);
    std::string text;
    if (!readFile(file, text)) {
      error = "no scene file " + file.string() +
              (isFile ? std::string() : nearestFile(folder->root / "scenes", name));
      return {};
    }
    std::vector<std::string> errors;
    Engine::SceneBuilder build = readScene(e, text, file.string(), errors);
    if (!build) error = "its faults follow\n" + joinLines(errors);
    return build;
  });
  engine.assets().setSource(
      [folder](Engine& e, std::string_view name, std::string& error) { return loadAsset(*folder, e, name, error); },
      [folder](Engine& e, std::string_view path, std::string& error) { return loadTemplate(*folder, e, path, error); });
}

std::vector<std::string> checkSceneFile(Engine& engine, const fs::path& file) {
  std::string text;
  if (!readFile(file, text)) return {file.string() + ": can't read the file"};
  std::vector<std::string> errors;
  readScene(engine, text, file.string(), errors);
  return errors;
}

std::function<void(Engine&)> readScene(Engine& engine, std::string_view text, const std::string& file,
                                       std::vector<std::string>& errors) {
  auto plan = std::make_shared<Plan>();
  if (!parseScene(engine, text, file, *plan, errors)) return {};
  return [plan](Engine& e) { buildPlan(e, *plan, nullptr); };
}

std::unique_ptr<Template> readTemplate(Engine& engine, std::string_view text, const std::string& file,
                                       std::vector<std::string>& errors) {
  Plan plan;
  if (!parseTemplate(engine, text, file, plan, errors)) return nullptr;
  return std::make_unique<JsonTemplate>(std::move(plan));
}

std::unique_ptr<Asset> readAsset(Engine& engine, std::string_view text, const std::string& file,
                                 std::vector<std::string>& errors) {
  ComponentPlan values;
  if (!parseAsset(engine, text, file, values, errors)) return nullptr;
  std::unique_ptr<Asset> asset(static_cast<Asset*>(values.type->factory().release()));
  writeFields(engine, *asset, values);
  return asset;
}

}  // namespace platform::scenefile
