// Scene loads. A load asked for during a frame replaces the scene at its end (the asynchronous form a
// frame later); the new scene is read and checked first, so a missing or broken one changes nothing.
#include "platform/engine/engine.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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
#if defined(__GLIBC__)
  // The old scene's memory goes back to the system before the new one is built, so a long session's
  // footprint is what its scenes hold rather than the high-water mark of every level played.
  malloc_trim(0);
#endif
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
