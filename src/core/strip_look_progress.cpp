/*
 * Records the look of each tile once in start, then compares the live renderers with that record
 * every frame and writes the changed share to the shared progress.
 */
#include "core/strip_look_progress.h"

#include "core/progress.h"
#include "platform/ui/render.h"

namespace core {

void StripLookProgress::reflect(platform::TypeBuilder<StripLookProgress>& t) {
  t.field("progress", &StripLookProgress::progress).required().field("strip", &StripLookProgress::strip).required();
}

void StripLookProgress::start() {
  tiles_.clear();
  if (!strip) return;
  for (platform::Transform* child : strip->transform().children()) {
    // Children without a MeshRenderer are left out of the total too.
    if (auto* r = child->object().getComponent<platform::MeshRenderer>())
      tiles_.push_back({platform::Ref<platform::MeshRenderer>(r), r->mainTexture(), r->metallic()});
  }
}

float StripLookProgress::share() const {
  if (tiles_.empty()) return 0;
  size_t changed = 0;
  // A tile whose renderer is gone stays in the total as unchanged; 2 changed of 8 gives 0.25.
  for (const Tile& t : tiles_)
    if (t.renderer && (t.renderer->mainTexture() != t.texture || t.renderer->metallic() != t.metallic)) ++changed;
  return static_cast<float>(changed) / static_cast<float>(tiles_.size());
}

void StripLookProgress::update() {
  if (progress && strip) progress->progressvalue = share();
}

}  // namespace core
