// Scene, template and shared-asset files: reading, checking and building them.
//
// Errors name the file and the JSON path of the fault, "FILE: /json/pointer: message", one per line.
// The file format is described in docs/content-format.md.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;
class Asset;
class Template;

namespace scenefile {

// The parsed JSON of content files, which engines on the same content may share (below).
class ParsedDocuments;
std::shared_ptr<ParsedDocuments> makeParsedDocuments();

// Points the engine's scene source and asset store at a content folder: scenes from
// content/scenes/NAME.json, templates from content/resources/PATH.json, shared assets from
// content/assets/NAME.json. A scene name may also be the path of a scene file (NAME ending in .json).
//
// Every file is read each time it is loaded. Given `documents`, a file whose text is the same as when it
// was first parsed is not parsed again: a process that makes many engines (the fuzz targets make one an
// input) parses each file once. Each engine still checks and resolves every document itself.
void installContentLoader(Engine& engine, const std::filesystem::path& contentDir,
                          std::shared_ptr<ParsedDocuments> documents = nullptr);

// Reads and checks a scene file without building it; the errors, empty when it is sound.
std::vector<std::string> checkSceneFile(Engine& engine, const std::filesystem::path& file);

// --- text in memory (tools, tests, the fuzzer); `file` only names the text in messages -------------------
// Templates and assets the text names come from engine.assets(). Each reader appends its errors to
// `errors` and returns nothing when there was any. Given `documents`, a text read before under the same
// name is not parsed again (a fuzz target reads one text as a scene and then as a template).

// The step that builds the scene: its top-level objects become new roots, woken in two passes.
std::function<void(Engine&)> readScene(Engine& engine, std::string_view text, const std::string& file,
                                       std::vector<std::string>& errors, ParsedDocuments* documents = nullptr);
std::unique_ptr<Template> readTemplate(Engine& engine, std::string_view text, const std::string& file,
                                       std::vector<std::string>& errors, ParsedDocuments* documents = nullptr);
// A shared asset made from its registered type, fields set; the caller gives it to the asset store.
std::unique_ptr<Asset> readAsset(Engine& engine, std::string_view text, const std::string& file,
                                 std::vector<std::string>& errors);

}  // namespace scenefile
}  // namespace platform
