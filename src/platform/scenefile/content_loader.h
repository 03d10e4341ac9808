// Scene, template and shared-asset files: reading, checking and building them.
//
// Errors name the file and the JSON path of the fault, "FILE: /json/pointer: message", one per line.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class Engine;

namespace scenefile {

// Points the engine's scene source and asset store at a content folder: scenes from
// content/scenes/NAME.json, templates from content/resources/PATH.json, shared assets from
// content/assets/NAME.json. A scene name may also be the path of a scene file.
void installContentLoader(Engine& engine, const std::filesystem::path& contentDir);

// Reads and checks a scene file without building it; the errors, empty when it is sound.
std::vector<std::string> checkSceneFile(Engine& engine, const std::filesystem::path& file);

}  // namespace scenefile
}  // namespace platform
