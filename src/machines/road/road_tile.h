// What the tile sensors do to a road tile, and the count-then-complete rule they share.
//
// A tile is a small static object with a trigger box collider and a mesh renderer; its look changes
// through its renderer's own material copy, so painting one tile never touches its neighbours.
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace road::tile {

enum class Step {
  Counted,    // the counter moved one tile closer to the limit
  Completed,  // the first tile after the limit: the task is done
  Ignored,    // after completion
};

// Counts while `tilesCounter` differs from `tilesLimit`; at the limit the next tile completes the task,
// once. A limit the counter can never equal keeps counting.
Step next(int& tilesCounter, int tilesLimit, bool& oneTimeCheck);

// Tiles without a renderer or a box collider are left as they are.
void setMainTexture(platform::SceneObject& tile, const std::string& texture);
void setMetallic(platform::SceneObject& tile, float metallic);
void disableBoxCollider(platform::SceneObject& tile);

// "level is completed+==" followed by the counter.
void logCompleted(int tilesCounter);

}  // namespace road::tile
