// Scene loads. A load asked for during a frame replaces the scene at its end (the asynchronous form a
// frame later); the new scene is read and checked first, so a missing or broken one changes nothing.
#include "platform/engine/engine.h"

namespace platform {

void Engine::loadScene(std::string name) {
  pendingScene_ = std::move(name);
  pendingSceneFrames_ = 0;
}

void Engine::loadSceneAsync(std::string name) {
  pendingScene_ = std::move(name);
  pendingSceneFrames_ = 1;
}

bool Engine::loadSceneNow(const std::string& name) {
  std::string error;
  SceneBuilder build = sceneSource_ ? sceneSource_(*this, name, error) : SceneBuilder{};
  if (!build) {
    log_.error("Scene '" + name + "' couldn't be loaded: " + (error.empty() ? "no scene source" : error));
    return false;
  }
  unloadScene();
  sceneName_ = name;
  build(*this);
  return true;
}

void Engine::runPendingSceneLoad() {
  if (pendingScene_.empty()) return;
  if (pendingSceneFrames_ > 0) {
    --pendingSceneFrames_;
    return;
  }
  std::string name;
  name.swap(pendingScene_);
  pendingSceneFrames_ = -1;
  loadSceneNow(name);
}

}  // namespace platform
