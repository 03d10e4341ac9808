// Every level template chains its sub-levels in order: a sub-level's parking point (or a truck's unload
// spot) hides the sub-level it stands in and shows the one right after it, which waits hidden until
// then; an unload spot leads on to a final parking point. New levels are found by walking the folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/parking_point.h"
#include "machines/road/dumper_unload.h"
#include "platform/engine/engine.h"
#include "support/content_engine.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

const fs::path kContent = testing_support::kContentDir;

std::vector<std::string> levelTemplates() {
  std::vector<std::string> out;
  const fs::path dir = kContent / "resources";
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir / "Levels", ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    fs::path name = it->path().lexically_relative(dir);
    name.replace_extension();
    out.push_back(name.generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Every T on `o` and below it, active or not.
template <class T>
void collect(SceneObject& o, std::vector<T*>& out) {
  for (T* c : o.getComponents<T>()) out.push_back(c);
  for (const Transform* child : o.transform().children()) collect(child->object(), out);
}

template <class T>
std::vector<T*> allBelow(SceneObject& o) {
  std::vector<T*> out;
  collect(o, out);
  return out;
}

bool isAncestor(const SceneObject& of, const SceneObject* o) {
  for (; o; o = o->parentObject())
    if (o == &of) return true;
  return false;
}

// `next` is the sibling right after `current`, hidden until `current` hands over.
void expectFollows(const SceneObject* current, const SceneObject* next, const std::string& where) {
  ASSERT_TRUE(current && next) << where << ": both ends of the hand-over are set";
  ASSERT_NE(current, next) << where;
  ASSERT_EQ(current->parentObject(), next->parentObject()) << where << ": sub-levels of one level";
  const auto& siblings = current->parentObject()->transform().children();
  size_t at = 0;
  while (at < siblings.size() && &siblings[at]->object() != current) ++at;
  ASSERT_LT(at + 1, siblings.size()) << where;
  EXPECT_EQ(&siblings[at + 1]->object(), next) << where << ": " << next->name() << " comes right after "
                                              << current->name();
  EXPECT_FALSE(next->activeSelf()) << where << ": " << next->name() << " waits hidden";
}

class LevelChain : public ::testing::TestWithParam<std::string>, protected testing_support::ContentEngine {};

TEST_P(LevelChain, EachHandOverShowsTheNextSubLevelAndHidesItsOwn) {
  // Built inactive: only the wiring is looked at, nothing runs.
  SceneObject* level = instantiateInactive(GetParam());
  ASSERT_NE(level, nullptr);

  int handOvers = 0;
  // The sub-levels: those named so, and every one a hand-over leaves or leads to (the transport levels'
  // loading and run come before the road task's).
  std::vector<const SceneObject*> subLevels;
  auto note = [&](const SceneObject* s) {
    if (s && std::find(subLevels.begin(), subLevels.end(), s) == subLevels.end()) subLevels.push_back(s);
  };
  for (const Transform* child : level->transform().children())
    if (child->object().name().rfind("SubLevel", 0) == 0) note(&child->object());
  for (auto* point : allBelow<core::ParkingPoint>(*level)) {
    const SceneObject& o = point->object();
    if (point->isfinalparking) continue;
    ++handOvers;
    note(point->HideCurrentLevel.get());
    note(point->nextLevel.get());
    const SceneObject* own = point->HideCurrentLevel.get();
    ASSERT_TRUE(own && isAncestor(*own, &o)) << o.name() << ": hides the sub-level it stands in";
    expectFollows(own, point->nextLevel.get(), o.name());
  }
  for (auto* spot : allBelow<road::DumperUnload>(*level)) {
    const SceneObject& o = spot->object();
    ++handOvers;
    note(spot->Part_1Objects.get());
    note(spot->UnloadObjects.get());
    const SceneObject* own = spot->Part_1Objects.get();
    ASSERT_TRUE(own && isAncestor(*own, &o)) << o.name() << ": hides the sub-level it stands in";
    expectFollows(own, spot->UnloadObjects.get(), o.name());
    ASSERT_TRUE(spot->nextParkingPoint) << o.name();
    const SceneObject* next = spot->nextParkingPoint.get();
    const auto* parking = next->getComponent<core::ParkingPoint>();
    EXPECT_TRUE(parking && parking->isfinalparking) << o.name() << ": leads on to the final parking";
  }
  // The first sub-level is shown at the start; a level of several has a hand-over for each one after it.
  const int steps = static_cast<int>(subLevels.size());
  if (steps > 1) {
    EXPECT_EQ(handOvers, steps - 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelChain, ::testing::ValuesIn(levelTemplates()), [](const auto& info) {
  std::string name = info.param;
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
});

}  // namespace
