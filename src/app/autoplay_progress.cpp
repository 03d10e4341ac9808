#include "app/autoplay_progress.h"

#include <algorithm>

namespace app {

void LevelProgress::visit(platform::SceneObject& obj, bool parentShown, size_t& found) {
  const bool shown = parentShown && obj.activeSelf();
  if (obj.compareTag("checkpoint") || obj.compareTag("parking")) {
    Marker& m = markers_.try_emplace(obj.instanceId()).first->second;
    m.seenAt = observation_;
    ++found;
    if (m.state == State::NotYetShown && shown) {
      m.state = State::Shown;
    } else if (m.state == State::Shown && !shown) {
      m.state = State::Done;
      ++done_;
    }
  }
  for (const platform::Transform* child : obj.transform().children()) visit(child->object(), shown, found);
}

void LevelProgress::observe(platform::Engine& engine) {
  ++observation_;
  size_t found = 0;
  for (platform::SceneObject* root : engine.roots()) visit(*root, true, found);
  // Destroyed markers: reached if they had been shown, else never part of what the player did.
  if (found != markers_.size()) {
    for (auto it = markers_.begin(); it != markers_.end();) {
      Marker& m = it->second;
      if (m.seenAt == observation_) {
        ++it;
        continue;
      }
      if (m.state == State::Shown) m.state = State::Done, ++done_;
      doneGone_ += m.state == State::Done;
      it = markers_.erase(it);
    }
  }
  if (const size_t all = markers_.size() + doneGone_; all > 0)
    shown_ = std::max(shown_, static_cast<double>(done_) / static_cast<double>(all));
}

double LevelProgress::share() const { return completed_ ? 1.0 : shown_; }

}  // namespace app
