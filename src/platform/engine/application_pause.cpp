// The app losing and regaining the foreground: a full-screen ad showing and closing, or the window
// minimized and restored. While paused the game does not tick (real time goes on); every live component
// and every module hears of each change.
#include "platform/engine/engine.h"

namespace platform {

void Engine::setApplicationPaused(bool paused) {
  if (paused == appPaused_) return;
  appPaused_ = paused;
  // The first frame after a pause is measured from the resume, not from before the ad.
  lastRealTick_ = -1;
  std::vector<Component*> active;
  for (SceneObject* r : roots_) {
    std::vector<SceneObject*> tree;
    collectTree(*r, tree);
    for (SceneObject* o : tree)
      for (auto& c : o->components_)
        if (c->isLive() && !c->destroying_) active.push_back(c.get());
  }
  std::vector<Ref<Component>> refs(active.begin(), active.end());
  for (auto& ref : refs)
    if (Component* c = ref.get(); c && c->isLive()) c->onApplicationPause(paused);
  for (size_t mi = 0; mi < modules_.size(); ++mi) modules_[mi]->onApplicationPause(paused);
}

void Engine::tickWhilePaused(double dt) {
  time_.unscaledTime += dt;
  realtime_.store(time_.unscaledTime, std::memory_order_relaxed);
}

}  // namespace platform
