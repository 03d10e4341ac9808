/*
 * Plans a route over a graph of waypoint objects when enabled, then drives along it step by step.
 * plan finds the graph's root, turns the active nodes and their links into plain positions and
 * index pairs, and hands them to planWaypointRoute; move feeds the stored route to followRoute.
 * Later changes to the graph are not seen until the next enable. If planning fails, the route
 * stays empty and the agent stands still.
 */
#include "platform/physics/pathfinding_agent.h"

#include <algorithm>
#include <limits>
#include <queue>

#include "platform/engine/engine.h"

namespace platform {

namespace {

float flatLength(Vec3 v) { return glm::length(Vec2{v.x, v.z}); }

// The first active object so named, in tree order, at any depth.
SceneObject* findActiveNamed(SceneObject& o, std::string_view name) {
  // An inactive object ends the search of its whole subtree, so of several layouts with one name
  // the shown one is found.
  if (!o.activeInHierarchy() || o.isDestroying()) return nullptr;
  if (o.name() == name) return &o;
  for (const Transform* child : o.transform().children())
    if (SceneObject* found = findActiveNamed(child->object(), name)) return found;
  return nullptr;
}

// The nearest point to `p` on segment ab, in the ground plane; the height follows the segment.
Vec3 closestOnSegment(Vec3 p, Vec3 a, Vec3 b, float& t) {
  const Vec2 ab{b.x - a.x, b.z - a.z};
  const float len2 = glm::dot(ab, ab);
  // For a at (0, 0), b at (10, 0) and p at (3, 4), t is 30 / 100 = 0.3. The clamp keeps the point
  // between the ends, and a segment without ground length yields a.
  t = len2 > 1e-12f ? std::clamp(glm::dot(Vec2{p.x - a.x, p.z - a.z}, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return a + (b - a) * t;
}

}  // namespace

// Runs Dijkstra's search outward from the destination, so one pass prices every node, then picks
// the cheapest way onto the graph. All lengths are ground lengths; height does not count.
std::vector<Vec3> planWaypointRoute(Vec3 from, const std::vector<Vec3>& nodes,
                                    const std::vector<std::pair<size_t, size_t>>& links, size_t destination) {
  const size_t n = nodes.size();
  if (destination >= n) return {};
  std::vector<std::vector<std::pair<size_t, float>>> next(n);
  for (const auto& [a, b] : links) {
    if (a >= n || b >= n || a == b) continue;
    const float d = flatLength(nodes[a] - nodes[b]);
    next[a].push_back({b, d});
    next[b].push_back({a, d});
  }
  // Distances to the destination from every node, so each way onto the graph can be priced.
  constexpr float kFar = std::numeric_limits<float>::infinity();
  std::vector<float> toGoal(n, kFar);
  // The next node on the way to the destination; n means none, which also holds for the
  // destination itself.
  std::vector<size_t> towards(n, n);
  using Entry = std::pair<float, size_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  toGoal[destination] = 0;
  open.push({0, destination});
  while (!open.empty()) {
    const auto [d, i] = open.top();
    open.pop();
    // An improved node is pushed again rather than updated in the queue, so older, dearer entries
    // are skipped here.
    if (d > toGoal[i]) continue;
    for (const auto& [j, w] : next[i])
      if (d + w < toGoal[j]) {
        toGoal[j] = d + w;
        towards[j] = i;
        open.push({toGoal[j], j});
      }
  }

  // The way on: the entry point, then the node it leads to. A node on its own is entered directly.
  float best = kFar;
  Vec3 entry{};
  size_t first = n;
  auto consider = [&](Vec3 point, size_t node) {
    if (toGoal[node] == kFar) return;
    // From (3, 2) beside a link from (0, 0) to the goal at (10, 0), the entry is (3, 0). Going on
    // to the goal costs 2 + 7 + 0 = 9, going by the other end 2 + 3 + 10 = 15, so the agent does
    // not turn back.
    const float cost = flatLength(point - from) + flatLength(nodes[node] - point) + toGoal[node];
    if (cost < best) {
      best = cost;
      entry = point;
      first = node;
    }
  };
  bool anyLink = false;
  float nearestLink = kFar;
  for (const auto& [a, b] : links) {
    if (a >= n || b >= n || a == b) continue;
    anyLink = true;
    float t = 0;
    const Vec3 p = closestOnSegment(from, nodes[a], nodes[b], t);
    nearestLink = std::min(nearestLink, flatLength(p - from));
  }
  if (anyLink) {
    // Among the links nearest to the agent (a corner touches two), the one whose way on is shortest.
    for (const auto& [a, b] : links) {
      if (a >= n || b >= n || a == b) continue;
      float t = 0;
      const Vec3 p = closestOnSegment(from, nodes[a], nodes[b], t);
      // The margin lets links that meet at a corner tie despite rounding.
      if (flatLength(p - from) > nearestLink + 1e-3f) continue;
      consider(p, a);
      consider(p, b);
    }
  } else {
    size_t nearest = n;
    for (size_t i = 0; i < n; ++i)
      if (nearest == n || flatLength(nodes[i] - from) < flatLength(nodes[nearest] - from)) nearest = i;
    if (nearest < n) consider(nodes[nearest], nearest);
  }
  // Nothing qualified: the links or node nearest to the agent do not connect to the destination.
  if (first == n) return {};

  std::vector<Vec3> route;
  // An entry that falls on the first node is left out, so the route does not hold the same place
  // twice.
  if (flatLength(entry - nodes[first]) > 1e-4f) route.push_back(entry);
  for (size_t i = first; i < n; i = towards[i]) {
    route.push_back(nodes[i]);
    if (i == destination) break;
  }
  return route;
}

void WaypointNode::reflect(TypeBuilder<WaypointNode>& t) { t.field("links", &WaypointNode::links); }

void PathfindingAgent::onEnable() {
  Mover::onEnable();
  progress_ = {};
  plan();
}

void PathfindingAgent::plan() {
  route_.clear();
  SceneObject* root = graphName.empty() ? nullptr : engine().findObject(graphName);
  for (SceneObject* r : engine().roots()) {
    // Only a bare name that findObject did not find is searched for at depth; a name with a slash
    // is a path and gets no second search.
    if (root || graphName.empty() || graphName.find('/') != std::string::npos) break;
    root = findActiveNamed(*r, graphName);
  }
  if (!root) {
    engine().log().warning("PathfindingAgent on " + object().name() + ": no active object '" + graphName +
                           "' holding the waypoints");
    return;
  }
  SceneObject* goal = root->find(destinationName);
  std::vector<WaypointNode*> found;
  std::vector<SceneObject*> walk{root};
  while (!walk.empty()) {
    SceneObject* o = walk.back();
    walk.pop_back();
    if (auto* w = o->getComponent<WaypointNode>(); w && o->activeInHierarchy()) found.push_back(w);
    const auto& kids = o->transform().children();
    // Pushed last to first, so the children come off the stack in their order and nodes are
    // numbered in tree order.
    for (size_t i = kids.size(); i-- > 0;) walk.push_back(&kids[i]->object());
  }
  std::vector<Vec3> nodes;
  // The node count stands for "not found"; it remains when the goal is missing, inactive or has no
  // WaypointNode.
  size_t destination = found.size();
  for (size_t i = 0; i < found.size(); ++i) {
    nodes.push_back(found[i]->transform().position());
    if (&found[i]->object() == goal) destination = i;
  }
  if (destination == found.size()) {
    engine().log().warning("PathfindingAgent on " + object().name() + ": '" + destinationName +
                           "' is no waypoint below '" + graphName + "'");
    return;
  }
  std::vector<std::pair<size_t, size_t>> links;
  // Links to objects outside the found nodes are dropped. A link listed at both ends gives two
  // equal edges, which changes no distance.
  for (size_t i = 0; i < found.size(); ++i)
    for (const Ref<SceneObject>& l : found[i]->links)
      for (size_t j = 0; j < found.size(); ++j)
        if (l.get() == &found[j]->object()) links.push_back({i, j});
  route_ = planWaypointRoute(transform().position(), nodes, links, destination);
  // followRoute measures in three axes, so with the heights gone the speed applies to ground
  // distance alone.
  for (Vec3& p : route_) p.y = 0;
  if (route_.empty())
    engine().log().warning("PathfindingAgent on " + object().name() + ": no way to '" + destinationName + "'");
}

void PathfindingAgent::move(float dt) {
  if (progress_.arrived || route_.empty()) return;
  static const std::vector<Ref<SceneObject>> kNoObjects;
  // The route lies flat (plan): the graph is on the road, the agent keeps the height of its wheels.
  const Vec3 here = transform().position();
  const Vec3 from{here.x, 0, here.z};
  Vec3 to = from;
  followRoute({nullptr, kNoObjects, route_}, false, speed * dt, to, progress_);
  if (to == from) return;
  transform().setPosition({to.x, here.y, to.z});
  turnTowards(to - from, turnSpeed * dt);
}

void PathfindingAgent::reflect(TypeBuilder<PathfindingAgent>& t) {
  t.base<Mover>()
      .field("graphName", &PathfindingAgent::graphName)
      .field("destinationName", &PathfindingAgent::destinationName)
      .field("speed", &PathfindingAgent::speed)
      .field("turnSpeed", &PathfindingAgent::turnSpeed);
}

}  // namespace platform
