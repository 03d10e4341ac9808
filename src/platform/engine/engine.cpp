// The engine context: construction and teardown, the current engine, and the log shortcuts of game code.
// The rest of the engine's work sits in the files engine.h lists.
#include "platform/engine/engine.h"

namespace platform {

namespace {
Engine* gCurrent = nullptr;
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(options), random_(options.seed), assets_(*this), previousCurrent_(gCurrent) {
  gCurrent = this;
}

Engine::~Engine() {
  // Tear down as a scene unload does, kept objects included, so every onDisable/onDestroy runs.
  for (SceneObject* r : roots_) r->keepAcrossLoads_ = false;
  unloadScene();
  routines_.clear();
  modules_.clear();
  gCurrent = previousCurrent_;
}

Engine* Engine::current() { return gCurrent; }

Engine::CurrentScope::CurrentScope(Engine& engine) : saved_(gCurrent) { gCurrent = &engine; }
Engine::CurrentScope::~CurrentScope() { gCurrent = saved_; }

void logInfo(std::string_view text) {
  if (Engine* e = Engine::current()) e->log().info(text);
}
void logWarning(std::string_view text) {
  if (Engine* e = Engine::current()) e->log().warning(text);
}
void logError(std::string_view text) {
  if (Engine* e = Engine::current()) e->log().error(text);
}

}  // namespace platform
