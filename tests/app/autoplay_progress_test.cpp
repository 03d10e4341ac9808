// The share of a level done, as the progress bar shows it: markers shown and then gone, out of all the
// level holds.
#include <gtest/gtest.h>

#include <vector>

#include "app/autoplay_progress.h"
#include "platform/engine/engine.h"

namespace {

using platform::SceneObject;

// A level of two sub-levels: the first with three rings and a parking marker, the second (hidden until
// the first is done) with one ring and the final parking marker. Six markers in all.
struct TwoSubLevels {
  TwoSubLevels() {
    SceneObject* level = engine.createObject("Level");
    first = engine.createObject("First", level);
    second = engine.createObject("Second", level);
    for (int i = 0; i < 3; ++i) rings.push_back(marker("checkpoint", first));
    firstParking = marker("parking", first);
    rings.push_back(marker("checkpoint", second));
    finalParking = marker("parking", second);
    second->setActive(false);
  }
  SceneObject* marker(const char* tag, SceneObject* parent) {
    SceneObject* m = engine.createObject(tag, parent);
    m->setTag(tag);
    return m;
  }
  double observed() {
    progress.observe(engine);
    return progress.share();
  }

  platform::Engine engine;
  app::LevelProgress progress;
  SceneObject* first = nullptr;
  SceneObject* second = nullptr;
  std::vector<SceneObject*> rings;
  SceneObject* firstParking = nullptr;
  SceneObject* finalParking = nullptr;
};

TEST(LevelProgress, CountsMarkersShownAndThenGoneOutOfAllTheLevelHolds) {
  TwoSubLevels s;
  EXPECT_DOUBLE_EQ(s.observed(), 0) << "nothing reached yet";
  s.rings[0]->setActive(false);
  EXPECT_DOUBLE_EQ(s.observed(), 1.0 / 6);
  s.engine.destroy(s.rings[1]);
  s.engine.tick();
  EXPECT_DOUBLE_EQ(s.observed(), 2.0 / 6) << "a ring destroyed once driven through counts";
  // The sub-level ends: its last ring and parking marker go with it, the next one shows.
  s.first->setActive(false);
  s.second->setActive(true);
  EXPECT_DOUBLE_EQ(s.observed(), 4.0 / 6);
  s.rings[3]->setActive(false);
  EXPECT_DOUBLE_EQ(s.observed(), 5.0 / 6);
  s.progress.complete();
  EXPECT_DOUBLE_EQ(s.progress.share(), 1) << "a won level is done, whatever is left on screen";
}

TEST(LevelProgress, AMarkerNeverShownIsNotDoneAndTheShareNeverShrinks) {
  TwoSubLevels s;
  s.engine.destroy(s.finalParking);  // never shown: never part of what the player did
  s.engine.tick();
  EXPECT_DOUBLE_EQ(s.observed(), 0);
  s.rings[0]->setActive(false);
  EXPECT_DOUBLE_EQ(s.observed(), 1.0 / 5);
  // A marker shown again after it was reached stays done.
  s.rings[0]->setActive(true);
  EXPECT_DOUBLE_EQ(s.observed(), 1.0 / 5);
  // The level makes more markers as it goes: the whole grows, the share shown does not go back.
  for (int i = 0; i < 5; ++i) s.marker("checkpoint", s.first);
  for (int frame = 0; frame < 60; ++frame) s.observed();  // long enough for the new markers to be found
  EXPECT_DOUBLE_EQ(s.observed(), 1.0 / 5);
  // The whole is ten from then on: a second marker reached makes 2/10, no more than the share shown; a
  // third makes 3/10.
  s.rings[2]->setActive(false);
  EXPECT_DOUBLE_EQ(s.observed(), 1.0 / 5);
  s.firstParking->setActive(false);
  EXPECT_DOUBLE_EQ(s.observed(), 3.0 / 10);
}

}  // namespace
