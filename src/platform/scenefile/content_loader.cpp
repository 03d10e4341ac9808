// The content folder: where scene, template and asset files live, and how the engine reaches them.
#include "platform/scenefile/content_loader.h"

#include <map>

#include "platform/engine/engine.h"
#include "platform/services/outside_file.h"
#include "platform/scenefile/json_template.h"
#include "platform/scenefile/json_values.h"
#include "platform/scenefile/scene_parser.h"

namespace platform::scenefile {

namespace fs = std::filesystem;

namespace {

// Connects an engine's scene source and asset store to a content folder: a name is checked, turned
// into a path, read and parsed, and comes back as a scene-building function, a template or an
// asset. Templates and shared assets both go through loadNamed, steered by a FileKind. Reading one
// file can load others through the asset store and re-enter loadNamed, so the stacks and
// remembered failures in ContentFolder carry state between nested calls. Faults gather as lines
// and are joined into one message. The functions that take text directly use the same readers
// without the name checks.
std::string joinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += (out.empty() ? "" : "\n") + l;
  return out;
}

// A scene may be any file named on the command line, so content files are read as outside files are.
bool readFile(const fs::path& file, std::string& text, std::string* why = nullptr) {
  std::string error;
  if (readOutsideFile(file, text, error)) return true;
  if (why) *why = error;
  return false;
}

// Names from content files become paths: they must stay inside their folder.
bool safeName(std::string_view name) {
  // An absolute name would replace the content folder when joined to it, a backslash separates
  // folders on Windows, and a NUL ends the path early for the operating system.
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return false;
  size_t start = 0;
  // The <= lets a trailing slash produce one last empty segment: for 'a/', start reaches 2, the
  // length, and the empty segment is refused. 'a//b' fails on its middle segment.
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
  // The error_code forms keep a missing or unreadable folder from throwing; the names found so far
  // are still used.
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".json") continue;
    fs::path rel = it->path().lexically_relative(dir);
    rel.replace_extension();
    names.push_back(rel.generic_string());
    if (names.size() > 4096) break;
  }
  return didYouMean(name, names);
}

// Guards against a template that instances itself, or assets that name each other, through other files,
// and against chains of them deep enough to run the stack out (each file read is a level of recursion).
class LoadStack {
 public:
  // Far above any real chain (a level, its machines, their parts).
  static constexpr size_t kMaxDepth = 48;

  size_t depth() const { return stack_.size(); }
  bool empty() const { return stack_.empty(); }
  const std::string& start() const { return stack_.front(); }
  bool contains(const std::string& name) const {
    for (const std::string& s : stack_)
      if (s == name) return true;
    return false;
  }
  // With A and B on the stack and last = A, this gives 'A -> B -> A'.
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

// What failed during one outermost load, so a file instanced many times over is read and refused once:
// a failure anywhere fails that whole load anyway. Forgotten when the load ends, so a later one reads
// the files afresh.
struct FailedLoads {
  std::map<std::string, std::string, std::less<>> errors;
};

// One is shared by an engine's three source callbacks. Templates and assets have separate stacks,
// as the same name can exist in both folders; a loop that passes through both kinds still repeats
// a name in one of them.
struct ContentFolder {
  fs::path root;
  std::shared_ptr<ParsedDocuments> documents;
  LoadStack templates;
  LoadStack assets;
  FailedLoads failedTemplates;
  FailedLoads failedAssets;
};

// What tells a template from a shared asset when they are looked up by name: the folder, the words in
// the messages, the reader. Both load the same way otherwise.
struct FileKind {
  const char* folder;
  const char* what;       // "template"
  const char* nameWhat;   // "template path"
  const char* loopWords;  // "instances itself"
  std::unique_ptr<Asset> (*read)(Engine&, std::string_view, const std::string&, std::vector<std::string>&,
                                 ParsedDocuments*);
};

std::unique_ptr<Template> templateOf(Engine& engine, std::string_view text, const std::string& file,
                                     std::vector<std::string>& errors, ParsedDocuments* documents) {
  Plan plan;
  if (!parseTemplate(engine, text, file, plan, errors, documents)) return nullptr;
  return std::make_unique<JsonTemplate>(std::move(plan));
}

std::unique_ptr<Asset> assetOf(Engine& engine, std::string_view text, const std::string& file,
                               std::vector<std::string>& errors, ParsedDocuments* documents) {
  ComponentPlan values;
  if (!parseAsset(engine, text, file, values, errors, documents)) return nullptr;
  // parseAsset must leave a type that derives from Asset and has a factory, as the cast is
  // unchecked. release hands the new object over to asset.
  std::unique_ptr<Asset> asset(static_cast<Asset*>(values.type->factory().release()));
  writeFields(engine, *asset, values);
  return asset;
}

std::function<void(Engine&)> sceneOf(Engine& engine, std::string_view text, const std::string& file,
                                     std::vector<std::string>& errors, ParsedDocuments* documents) {
  // std::function needs a copyable callable, so the plan is held by shared_ptr: copies of the
  // builder share it, and it outlives this call.
  auto plan = std::make_shared<Plan>();
  if (!parseScene(engine, text, file, *plan, errors, documents)) return {};
  return [plan](Engine& e) { buildPlan(e, *plan, nullptr); };
}

// The lambda is there for its return type: templateOf returns std::unique_ptr<Template>, and a
// function pointer with that result doesn't convert to the type of read.
const FileKind kTemplateFiles = {"resources", "template", "template path", "instances itself",
                                 [](Engine& e, std::string_view text, const std::string& file,
                                    std::vector<std::string>& errors, ParsedDocuments* documents)
                                     -> std::unique_ptr<Asset> { return templateOf(e, text, file, errors, documents); }};
const FileKind kAssetFiles = {"assets", "shared asset", "shared-asset name", "refers back to itself", &assetOf};

// Returns null with error set on failure. Reading a file can ask the asset store for others and so
// re-enter this function with the same stack; the loop and depth tests therefore come before the
// file is opened.
std::unique_ptr<Asset> loadNamed(const ContentFolder& folder, LoadStack& stack, FailedLoads& failed,
                                 const FileKind& kind, Engine& engine, std::string_view nameView, std::string& error) {
  const fs::path& root = folder.root;
  const std::string name(nameView);
  if (auto it = failed.errors.find(name); it != failed.errors.end()) {
    error = it->second;
    return nullptr;
  }
  if (!safeName(name)) {
    error = std::string(kind.nameWhat) + " " + inQuotes(name) + " must name a file inside content/" + kind.folder +
            ", without '..'";
    return nullptr;
  }
  if (stack.contains(name)) {
    error = std::string(kind.what) + " " + inQuotes(name) + " " + kind.loopWords + ": " + stack.chain(name);
    return nullptr;
  }
  // The stack holds the files still being read, without this one: with 48 open, a 49th is refused.
  if (stack.depth() >= LoadStack::kMaxDepth) {
    error = std::string(kind.what) + " " + inQuotes(name) + ": " + kind.what + "s nest more than " +
            std::to_string(LoadStack::kMaxDepth) + " files deep, from " + inQuotes(stack.start()) +
            "; the chain is refused";
    return nullptr;
  }
  const fs::path dir = root / kind.folder;
  const fs::path file = dir / (name + ".json");
  std::string text;
  if (!readFile(file, text)) {
    error = "unknown " + std::string(kind.what) + " " + inQuotes(name) + ": there is no file " + file.string() +
            nearestFile(dir, name);
    return nullptr;
  }
  std::vector<std::string> errors;
  // The name must be on the stack exactly while read runs. Left there, it would make a later load
  // of the same name look like a loop.
  stack.push(name);
  std::unique_ptr<Asset> loaded = kind.read(engine, text, file.string(), errors, folder.documents.get());
  stack.pop();
  if (!loaded) {
    error = std::string(kind.what) + " " + inQuotes(name) + " doesn't load; its faults follow\n" + joinLines(errors);
    // This name is already popped, so an empty stack means the outermost load of its kind has
    // ended and there is nothing to remember. Only files that were read and refused are stored,
    // not missing files, loops or bad names.
    if (!stack.empty()) failed.errors.emplace(name, error);
  }
  if (stack.empty()) failed.errors.clear();
  return loaded;
}

// 'Level_1' becomes root/scenes/Level_1.json, while 'tmp/a.json' is used as given and so, being
// relative, starts from the working directory rather than root.
fs::path scenePath(const fs::path& root, const std::string& name) {
  if (fs::path(name).extension() == ".json") return fs::path(name);
  return root / "scenes" / (name + ".json");
}

}  // namespace

std::shared_ptr<ParsedDocuments> makeParsedDocuments() { return std::make_shared<ParsedDocuments>(); }

void installContentLoader(Engine& engine, const fs::path& contentDir, std::shared_ptr<ParsedDocuments> documents) {
  auto folder = std::make_shared<ContentFolder>();
  folder->root = contentDir;
  folder->documents = std::move(documents);
  engine.setSceneSource([folder](Engine& e, const std::string& name, std::string& error) -> Engine::SceneBuilder {
    // A name ending in .json is a path that may lie anywhere, so it skips the check that a plain
    // scene name must pass.
    const bool isFile = fs::path(name).extension() == ".json";
    if (!isFile && !safeName(name)) {
      error = "scene " + inQuotes(name) +
              " is neither a scene name (a file of content/scenes, without '..' or a leading '/') nor a scene "
              "file (a path ending in .json)";
      return {};
    }
    const fs::path file = scenePath(folder->root, name);
    std::string text, why;
    if (!readFile(file, text, &why)) {
      // The comparison relies on the exact words readOutsideFile reports; if they change there, a
      // missing file gets the second message and loses its suggestion.
      error = why == "no such file" ? "no scene file " + file.string() +
                                          (isFile ? std::string() : nearestFile(folder->root / "scenes", name))
                                    : "can't read the scene file " + file.string() + ": " + why;
      return {};
    }
    std::vector<std::string> errors;
    Engine::SceneBuilder build = sceneOf(e, text, file.string(), errors, folder->documents.get());
    if (!build) error = "its faults follow\n" + joinLines(errors);
    return build;
  });
  // Assets come first, templates second. The two lambdas have the same signature, so swapping them
  // would still compile.
  engine.assets().setSource(
      [folder](Engine& e, std::string_view name, std::string& error) {
        return loadNamed(*folder, folder->assets, folder->failedAssets, kAssetFiles, e, name, error);
      },
      [folder](Engine& e, std::string_view path, std::string& error) {
        return loadNamed(*folder, folder->templates, folder->failedTemplates, kTemplateFiles, e, path, error);
      });
}

std::vector<std::string> checkSceneFile(Engine& engine, const fs::path& file) {
  std::string text;
  if (std::string why; !readFile(file, text, &why)) return {file.string() + ": can't read the file: " + why};
  std::vector<std::string> errors;
  // The builder returned is dropped, so the scene's objects are not made; only the errors matter.
  readScene(engine, text, file.string(), errors);
  return errors;
}

std::function<void(Engine&)> readScene(Engine& engine, std::string_view text, const std::string& file,
                                       std::vector<std::string>& errors, ParsedDocuments* documents) {
  return sceneOf(engine, text, file, errors, documents);
}

std::unique_ptr<Template> readTemplate(Engine& engine, std::string_view text, const std::string& file,
                                       std::vector<std::string>& errors, ParsedDocuments* documents) {
  return templateOf(engine, text, file, errors, documents);
}

std::unique_ptr<Asset> readAsset(Engine& engine, std::string_view text, const std::string& file,
                                 std::vector<std::string>& errors) {
  return assetOf(engine, text, file, errors, nullptr);
}

}  // namespace platform::scenefile
