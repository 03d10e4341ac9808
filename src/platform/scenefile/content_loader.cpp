#include "platform/scenefile/content_loader.h"

#include "platform/engine/engine.h"

namespace platform::scenefile {

// Placeholder until the JSON loader lands: no scenes, no assets.
void installContentLoader(Engine& engine, const std::filesystem::path&) {
  engine.setSceneSource([](Engine&, const std::string& name, std::string& error) -> Engine::SceneBuilder {
    error = "no scene named '" + name + "'";
    return {};
  });
}

std::vector<std::string> checkSceneFile(Engine&, const std::filesystem::path& file) {
  return {file.string() + ": the scene loader is not built yet"};
}

}  // namespace platform::scenefile
