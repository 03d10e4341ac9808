/*
 * Follows tagged markers from first sight to done or dropped and turns the counts into a share.
 * Each call may first search the scene tree for new markers, then moves on those still open; done
 * and dropped are final, so a marker shown again is not counted twice.
 */
#include "app/autoplay_progress.h"

#include <algorithm>

namespace app {

void LevelProgress::findNew(platform::SceneObject& obj) {
  if ((obj.compareTag("checkpoint") || obj.compareTag("parking")) && known_.insert(obj.instanceId()).second)
    markers_.push_back({platform::Ref<platform::SceneObject>(obj), State::NotYetShown});
  for (const platform::Transform* child : obj.transform().children()) findNew(child->object());
}

void LevelProgress::observe(platform::Engine& engine) {
  // Starting at 0 makes the first call search; the next 25 calls skip it.
  if (framesToSearch_-- <= 0) {
    framesToSearch_ = kFramesBetweenSearches;
    for (platform::SceneObject* root : engine.roots()) findNew(*root);
  }
  for (Marker& m : markers_) {
    if (m.state == State::Done || m.state == State::Dropped) continue;
    const platform::SceneObject* obj = m.object.get();
    if (!obj) {
      // Destroyed: reached if it had been shown.
      m.state = m.state == State::Shown ? State::Done : State::Dropped;
      ++(m.state == State::Done ? done_ : dropped_);
    } else if (m.state == State::NotYetShown && obj->activeInHierarchy()) {
      m.state = State::Shown;
    } else if (m.state == State::Shown && !obj->activeInHierarchy()) {
      m.state = State::Done;
      ++done_;
    }
  }
  // With 10 markers, 2 dropped and 4 done the share is 4/8; two more markers give 4/10, but 0.5
  // stays.
  if (const size_t all = markers_.size() - static_cast<size_t>(dropped_); all > 0)
    shown_ = std::max(shown_, static_cast<double>(done_) / static_cast<double>(all));
}

double LevelProgress::share() const { return completed_ ? 1.0 : shown_; }

}  // namespace app
