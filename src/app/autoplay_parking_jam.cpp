#include "app/autoplay_parking_jam.h"

#include <algorithm>
#include <cmath>

#include "app/replay/input_gate.h"
#include "parkingjam/block_box.h"
#include "parkingjam/border.h"
#include "parkingjam/tq_parking_jam_game_handler.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/ui/camera.h"

namespace app {

using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

bool LotBox::overlaps(const LotBox& o) const {
  return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
}

namespace {

// A little is taken off every box, so neighbours that stand close do not count as touching.
constexpr float kShrink = 0.04f;
// Past the edge, as far as a barrier on it reaches and not as far as the road round the lot.
constexpr float kBeyondEdge = 0.2f;
// How long nothing in the lot may move before the player swipes again, and a pause after a swipe.
constexpr double kStillSeconds = 0.15;
constexpr double kAfterSwipeSeconds = 0.3;

LotBox boxOf(const SceneObject& o) {
  const auto* c = o.getComponent<platform::BoxCollider>();
  const Vec3 size = c ? c->size() * o.transform().lossyScale() : Vec3{0, 0, 0};
  const Vec3 centre = o.transform().transformPoint(c ? c->center() : Vec3{0, 0, 0});
  const Vec3 right = o.transform().right(), fwd = o.transform().forward();
  // The footprint's extent along the world axes, whatever way the object is turned.
  const float ex = (std::fabs(right.x) * size.x + std::fabs(fwd.x) * size.z) / 2 - kShrink;
  const float ez = (std::fabs(right.z) * size.x + std::fabs(fwd.z) * size.z) / 2 - kShrink;
  return {{centre.x - ex, centre.z - ez}, {centre.x + ex, centre.z + ez}};
}

// Where a finger goes down on a vehicle: the middle of its body as seen from above, high enough that
// the view to it does not graze whatever stands in front of it.
Vec3 touchPoint(const SceneObject& o) {
  const auto* c = o.getComponent<platform::BoxCollider>();
  if (!c) return o.transform().position();
  const Vec3 size = c->size() * o.transform().lossyScale();
  return o.transform().transformPoint(c->center()) + Vec3{0, size.y * 0.3f, 0};
}

template <class Visit>
void forEachShown(SceneObject& o, Visit& visit) {
  if (!o.activeInHierarchy() || o.isDestroying()) return;
  visit(o);
  for (const platform::Transform* child : o.transform().children()) forEachShown(child->object(), visit);
}

bool shown(const platform::Ref<SceneObject>& o) { return o && o->activeInHierarchy(); }

class ClearTheLot : public Behaviour {
 public:
  std::string_view activity() const override { return "parking jam"; }

  bool act(const PlayerView& view, PlayerHands&) override {
    const parkingjam::TQ_ParkingJamGameHandler* handler = parkingjam::TQ_ParkingJamGameHandler::Instance.get();
    if (!handler || shown(handler->LoadingPannel) || shown(handler->PausePannel) || shown(handler->SuccessPannel))
      return false;
    const platform::Camera* camera = platform::Camera::main();
    if (!camera) return false;
    look(view.engine());
    if (!edge_) return false;

    const double now = view.now();
    if (moved()) stillSince_ = now;
    if (now - stillSince_ < kStillSeconds || now - swipedAt_ < kAfterSwipeSeconds) return true;

    for (size_t i = 0; i < vehicles_.size(); ++i) {
      others_.clear();
      for (size_t j = 0; j < vehicles_.size(); ++j)
        if (j != i) others_.push_back(vehicles_[j].box);
      others_.insert(others_.end(), obstacles_.begin(), obstacles_.end());
      const std::optional<int> way = clearWayOut(vehicles_[i], others_, *edge_);
      if (!way) continue;
      swipe(*camera, view.engine(), vehicles_[i], *way);
      swipedAt_ = now;
      return true;
    }
    return true;  // nothing free: a person would stare at the lot too
  }

 private:
  void look(platform::Engine& engine) {
    struct Visit {
      std::vector<LotBox> edges;
      std::vector<const SceneObject*> vehicles;
      std::vector<LotBox>& obstacles;
      void operator()(SceneObject& o) {
        if (o.getComponent<parkingjam::Border>() || o.getComponent<parkingjam::BlockBox>()) edges.push_back(boxOf(o));
        if (o.compareTag("Obstacle") && o.getComponent<platform::BoxCollider>()) obstacles.push_back(boxOf(o));
        if (o.compareTag("Player") && o.getComponent<platform::BoxCollider>()) vehicles.push_back(&o);
      }
    } visit{{}, {}, obstacles_};
    obstacles_.clear();
    for (SceneObject* root : engine.roots()) forEachShown(*root, visit);
    edge_.reset();
    if (visit.edges.empty()) return;
    // The lot lies inside its edge pieces: from their middles inwards.
    LotBox lot{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const LotBox& b : visit.edges) {
      const Vec2 mid = (b.min + b.max) * 0.5f;
      lot.min = glm::min(lot.min, mid);
      lot.max = glm::max(lot.max, mid);
    }
    edge_ = lot;
    previous_.swap(positions_);
    positions_.clear();
    vehicles_.clear();
    for (const SceneObject* v : visit.vehicles) {
      const Vec3 p = v->transform().position();
      // Only the vehicles in the lot are in play; those on the road round it are on their way out.
      if (p.x <= lot.min.x || p.x >= lot.max.x || p.z <= lot.min.y || p.z >= lot.max.y) continue;
      positions_.push_back(p);
      Vec3 f = v->transform().forward();
      f.y = 0;
      vehicles_.push_back({p, glm::normalize(f), boxOf(*v), touchPoint(*v)});
    }
  }

  // A vehicle in the lot moved, came or went since the last look.
  bool moved() const {
    if (previous_.size() != positions_.size()) return true;
    for (size_t i = 0; i < positions_.size(); ++i)
      if (glm::length(positions_[i] - previous_[i]) > 1e-4f) return true;
    return false;
  }

  static void swipe(const platform::Camera& camera, platform::Engine& engine, const LotVehicle& v, int way) {
    const Vec3 from = camera.worldToScreenPoint(v.touch);
    const Vec3 to = camera.worldToScreenPoint(v.touch + v.forward * static_cast<float>(way));
    const Vec2 start{from.x, from.y}, end{to.x, to.y};
    InputGate& gate = inputGate(engine);
    gate.swipeStart(start);
    gate.swipe(end, platform::swipeDirectionOf(end - start, 1));
    gate.swipeEnd(end);
  }

  std::optional<LotBox> edge_;
  std::vector<LotVehicle> vehicles_;
  std::vector<LotBox> obstacles_;
  std::vector<LotBox> others_;
  std::vector<Vec3> positions_, previous_;
  double stillSince_ = 0;
  double swipedAt_ = -1e9;
};

}  // namespace

std::optional<int> clearWayOut(const LotVehicle& v, const std::vector<LotBox>& others, const LotBox& edge) {
  for (const int way : {1, -1}) {
    const Vec2 d{v.forward.x * static_cast<float>(way), v.forward.z * static_cast<float>(way)};
    // The vehicle's footprint swept from where it stands to just past the edge it heads for.
    LotBox sweep = v.box;
    if (d.x > 0.5f) sweep.max.x = edge.max.x + kBeyondEdge;
    else if (d.x < -0.5f) sweep.min.x = edge.min.x - kBeyondEdge;
    else if (d.y > 0.5f) sweep.max.y = edge.max.y + kBeyondEdge;
    else if (d.y < -0.5f) sweep.min.y = edge.min.y - kBeyondEdge;
    else continue;  // turned across the lot's axes: a person would not know which way it goes
    const bool shut = std::any_of(others.begin(), others.end(), [&](const LotBox& o) { return sweep.overlaps(o); });
    if (!shut) return way;
  }
  return std::nullopt;
}

std::unique_ptr<Behaviour> clearTheParkingLot() { return std::make_unique<ClearTheLot>(); }

}  // namespace app
