// The leveler's blade: every earth tile it pushes over shrinks the heap in front of it and moves the
// task progress. The blade works the strip in passes of `tilesLimit` tiles, each with its own heap;
// the tile after the last pass completes the task. Tiles stay live, so driving back over one counts
// it again.
#pragma once

#include "core/progress.h"
#include "platform/engine/engine.h"

namespace core {
class UIFadeing;
}

namespace road {

class TracktorFrontSensor : public platform::Component {
  ROADCREW_TYPE(TracktorFrontSensor)
 public:
  using ObjectRef = platform::Ref<platform::SceneObject>;

  platform::ResponseList OnMudLevelComplete;
  platform::Ref<core::Progress> progress;  // required
  ObjectRef frontMaterial;                 // required: the first heap
  ObjectRef dirt;                          // the heap now shrinking
  int tilesLimit = 0;
  float size = 0.015f;     // heap height lost per tile
  float size2nd = 0.015f;  // the same in the passes after the first
  ObjectRef secondFrontMaterial;  // required: the heap of the later passes
  int tilesCounter = 0;
  ObjectRef frontMain;  // required: hidden when the first pass ends
  int counterDirt = 1;  // passes still to come after the current one
  bool oneTimeCheck = true;
  platform::Ref<core::UIFadeing> uIFadeing;  // looked up before the first frame

  static void reflect(platform::TypeBuilder<TracktorFrontSensor>& t);
  void start() override;
  void onTriggerEnter(platform::Collider& other) override;

  // After each counted tile: a full pass starts the next one.
  void CheckUpdate();

 private:
  void countTile();
  void complete();
};

}  // namespace road
