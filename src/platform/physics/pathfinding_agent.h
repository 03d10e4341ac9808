// A pathfinding agent: drives its object to a destination along the shortest way over a waypoint
// graph, computed each time it is enabled. It joins the graph at the nearest point of the nearest link
// (so an object beside a road drives straight onto it rather than back to a node behind it), follows
// the links to the destination node and stops there.
//
// The graph is the WaypointNode objects below a root object; each node lists the nodes it links to,
// both ways. A template instanced at run time cannot reference the scene, so the agent names the root
// and the destination, and looks them up when enabled: the root among active objects (a path from a
// root, or a name at any depth, so one of several layouts can be shown), the destination among the
// root's descendants.
#pragma once

#include <string>
#include <vector>

#include "platform/physics/mover.h"

namespace platform {

class WaypointNode : public Component {
  ROADCREW_TYPE(WaypointNode)
 public:
  std::vector<Ref<SceneObject>> links;  // nodes reachable from here, and from which this one is

  static void reflect(TypeBuilder<WaypointNode>& t);
};

class PathfindingAgent : public Mover {
  ROADCREW_TYPE(PathfindingAgent)

 public:
  std::string graphName;        // the root object of the graph: a path from a root, or a name at any depth
  std::string destinationName;  // a path below the graph's root to the destination node
  float speed = 6;
  float turnSpeed = 360;  // degrees per second; 0 turns at once

  // The way computed when last enabled: world points, the destination last; empty when there is none.
  const std::vector<Vec3>& route() const { return route_; }
  bool arrived() const { return progress_.arrived; }

  void onEnable() override;

  static void reflect(TypeBuilder<PathfindingAgent>& t);

 protected:
  void move(float dt) override;

 private:
  void plan();

  std::vector<Vec3> route_;
  RouteProgress progress_;
};

// The shortest way from `from` to node `destination` of a graph given as node positions and links
// (index pairs), entering at the nearest point of the nearest link (or the nearest node when there are
// no links). Empty when the destination cannot be reached. Exposed for tests.
std::vector<Vec3> planWaypointRoute(Vec3 from, const std::vector<Vec3>& nodes,
                                    const std::vector<std::pair<size_t, size_t>>& links, size_t destination);

}  // namespace platform
