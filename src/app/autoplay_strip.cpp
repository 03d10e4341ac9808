/*
 * Steers a vehicle over the strip tiles that still look undone. Each frame it gathers those tiles,
 * checks whether the task is over, picks a point among them and passes it to the driver, with a
 * speed cap near stop marks. What undone tiles look like, the progress made and the verdict that
 * the task is over are kept between frames, until the driving controls or the vehicle are gone.
 * The tiles must be gathered before the task check, which counts them.
 */
#include "app/autoplay_strip.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "platform/ui/render.h"

namespace app {

using platform::MeshRenderer;
using platform::SceneObject;
using platform::Vec3;

namespace {

constexpr float kLookTolerance = 1e-3f;

bool near(float a, float b) { return std::abs(a - b) <= kLookTolerance; }

// Along the vehicle's heading and to its right, on the ground plane.
float along(const GroundPose& v, Vec3 p) {
  return (p.x - v.position.x) * v.forward.x + (p.z - v.position.z) * v.forward.z;
}
float across(const GroundPose& v, Vec3 p) {
  // This is the dot product with the heading turned a quarter to the right: facing +z, a point 2
  // further along x gives +2, and a negative result means left.
  return (p.x - v.position.x) * v.forward.z - (p.z - v.position.z) * v.forward.x;
}
float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// telling done from not done
// ---------------------------------------------------------------------------------------------------------

TileLook TileLook::of(const MeshRenderer& renderer) {
  return {renderer.mainTexture(), renderer.metallic(), renderer.materialColor()};
}

bool TileLook::matches(const MeshRenderer& renderer) const {
  const platform::Color c = renderer.materialColor();
  // The texture has to be equal; only the numbers get the tolerance.
  return renderer.mainTexture() == texture && near(renderer.metallic(), metallic) && near(c.r, color.r) &&
         near(c.g, color.g) && near(c.b, color.b) && near(c.a, color.a);
}

std::optional<TileLook> commonLook(const std::vector<const MeshRenderer*>& renderers) {
  const MeshRenderer* best = nullptr;
  size_t bestCount = 0;
  for (const MeshRenderer* candidate : renderers) {
    const TileLook look = TileLook::of(*candidate);
    size_t count = 0;
    for (const MeshRenderer* other : renderers) count += look.matches(*other) ? 1 : 0;
    // Looks match within a tolerance, so each renderer is counted against the whole list. The
    // strict comparison lets the earliest candidate win a tie.
    if (count > bestCount) {
      best = candidate;
      bestCount = count;
    }
  }
  if (!best) return std::nullopt;
  return TileLook::of(*best);
}

// ---------------------------------------------------------------------------------------------------------
// where to drive
// ---------------------------------------------------------------------------------------------------------

std::optional<Vec3> chooseStripTarget(const GroundPose& vehicle, const std::vector<Vec3>& undone) {
  constexpr float kReach = 6;       // how far along the strip the eye runs from the nearest tile to do
  constexpr float kUnderneath = 6;  // a machine's length: a tile this close behind may still lie under it
  constexpr float kHalfWidth = 2.5f;
  if (undone.empty()) return std::nullopt;

  const Vec3* nearestAhead = nullptr;
  const Vec3* nearest = nullptr;
  for (const Vec3& p : undone) {
    const float d = flatDistance(p, vehicle.position);
    if (!nearest || d < flatDistance(*nearest, vehicle.position)) nearest = &p;
    if (along(vehicle, p) >= 0 && (!nearestAhead || d < flatDistance(*nearestAhead, vehicle.position)))
      nearestAhead = &p;
  }
  // With nothing ahead, a tile 4 behind and 1 to the side keeps the vehicle going straight, to a
  // point 6 in front, instead of turning back for a tile it may be standing on. A tile 7 behind
  // fails the test and becomes the seed below, so the vehicle turns round for it.
  if (!nearestAhead && along(vehicle, *nearest) > -kUnderneath && std::abs(across(vehicle, *nearest)) < kHalfWidth)
    return vehicle.position + vehicle.forward * kReach;

  // Ahead, the tiles already behind the machine are left out: the middle of what lies before it.
  const Vec3 seed = nearestAhead ? *nearestAhead : *nearest;
  Vec3 sum{0, 0, 0};
  int count = 0;
  for (const Vec3& p : undone) {
    // With tiles 1, 4 and 9 straight ahead, the seed is the one at 1, the one at 9 is out of
    // reach, and the target is their middle at 2.5. The seed passes both tests itself, so the
    // count is at least 1 when it divides.
    if (flatDistance(p, seed) > kReach || (nearestAhead && along(vehicle, p) < 0)) continue;
    sum += p;
    ++count;
  }
  return sum / static_cast<float>(count);
}

float speedNearStopMarks(const GroundPose& vehicle, const std::vector<Vec3>& stops) {
  constexpr float kSlowWithin = 8;
  constexpr float kHalfWidth = 4;
  for (const Vec3& s : stops) {
    const float a = along(vehicle, s);
    // The window runs from 1 behind the vehicle to 8 ahead, so the cap holds until the mark is
    // just passed. Without a mark in it the result is infinity, which caps nothing.
    if (a > -1 && a < kSlowWithin && std::abs(across(vehicle, s)) < kHalfWidth) return DriveAlongStrip::kStopMarkSpeed;
  }
  return std::numeric_limits<float>::infinity();
}

// ---------------------------------------------------------------------------------------------------------
// the behaviour
// ---------------------------------------------------------------------------------------------------------

void DriveAlongStrip::forget() {
  // Dropping the looks lets the next strip teach its own undone look, which may differ from this
  // one.
  for (auto& look : undoneLook_) look.reset();
  watching_ = over_ = false;
  driver_.reset();
}

bool DriveAlongStrip::taskOver(const PlayerView& view) {
  view.shownTagged("parking", parkings_);
  if (!watching_) {
    watching_ = true;
    // Markers already shown when the work starts are the baseline; only a count above it ends the
    // task.
    parkingsAtFirstSight_ = parkings_.size();
    fewestUndone_ = undone_.size();
    doneOneAt_ = view.now();
  }
  // Only a new lowest count restarts the clock, so tiles that come into view and raise the count
  // do not pass for progress.
  if (undone_.size() < fewestUndone_) {
    fewestUndone_ = undone_.size();
    doneOneAt_ = view.now();
  }
  // A marker that appears while the strip is worked is where the finished task sends the machine.
  if (parkings_.size() > parkingsAtFirstSight_ || view.now() - doneOneAt_ > kGiveUpSeconds) over_ = true;
  // Once set, the verdict stays until forget(), even if the extra marker disappears again.
  return over_;
}

void DriveAlongStrip::gatherUndone(const PlayerView& view) {
  undone_.clear();
  for (size_t i = 0; i < std::size(kTileTags); ++i) {
    view.shownTagged(kTileTags[i], tagged_);
    seen_.clear();
    for (const SceneObject* tile : tagged_)
      if (const auto* r = tile->getComponent<MeshRenderer>(); r && r->enabled()) seen_.push_back(r);
    std::optional<TileLook>& look = undoneLook_[i];
    // The look is learned once, when tiles with this tag are first seen, while the undone ones are
    // taken to be the majority. Learning it again later would flip the meaning: with 6 of 10 tiles
    // done, the done look would be the commonest.
    if (!look) look = commonLook(seen_);
    if (!look) continue;
    for (const MeshRenderer* r : seen_)
      if (look->matches(*r)) undone_.push_back(r->transform().position());
  }
}

bool DriveAlongStrip::act(const PlayerView& view, PlayerHands& hands) {
  const auto vehicle = view.touchButtonShown("Up") ? view.vehicle() : std::nullopt;
  if (!vehicle) {
    forget();
    return false;
  }
  view.shownTagged("checkpoint", rings_);
  // Rings come first: the frame is left to another behaviour, but the looks and progress learned
  // so far are kept.
  if (!rings_.empty()) return false;
  gatherUndone(view);
  // Past this check there is at least one undone tile, so the target read below is always set.
  if (undone_.empty() || taskOver(view)) return false;
  const auto target = chooseStripTarget(*vehicle, undone_);
  view.shownTagged("Stop", stops_);
  holdDrivingKeys(hands, driver_.keysFor(*vehicle, *target, view.now(), speedNearStopMarks(*vehicle, stops_)));
  return true;
}

}  // namespace app
