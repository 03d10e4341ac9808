#include "app/autoplay_progress.h"

#include <algorithm>
#include <vector>

namespace app {

namespace {

bool isMarker(const platform::SceneObject& obj) { return obj.compareTag("checkpoint") || obj.compareTag("parking"); }

void collectMarkers(platform::SceneObject& obj, std::vector<platform::SceneObject*>& out) {
  if (isMarker(obj)) out.push_back(&obj);
  for (const platform::Transform* child : obj.transform().children()) collectMarkers(child->object(), out);
}

}  // namespace

void LevelProgress::observe(platform::Engine& engine) {
  std::vector<platform::SceneObject*> present;
  for (platform::SceneObject* root : engine.roots()) collectMarkers(*root, present);

  std::unordered_map<uint64_t, bool> seen;  // id -> shown now
  seen.reserve(present.size());
  for (platform::SceneObject* obj : present) seen[obj->instanceId()] = obj->activeInHierarchy();

  for (const auto& [id, shownNow] : seen) {
    State& state = markers_.try_emplace(id, State::NotYetShown).first->second;
    if (state == State::NotYetShown && shownNow) state = State::Shown;
    else if (state == State::Shown && !shownNow) state = State::Done, ++done_;
  }
  // Destroyed markers: reached if they had been shown, else never part of what the player did.
  for (auto it = markers_.begin(); it != markers_.end();) {
    if (seen.count(it->first)) {
      ++it;
      continue;
    }
    if (it->second == State::Shown) it->second = State::Done, ++done_;
    if (it->second == State::NotYetShown) it = markers_.erase(it);
    else ++it;
  }
  if (!markers_.empty()) shown_ = std::max(shown_, static_cast<double>(done_) / static_cast<double>(markers_.size()));
}

double LevelProgress::share() const { return completed_ ? 1.0 : shown_; }

}  // namespace app
