// The town's traffic and people laid out per road level, hidden in bridge scenes for another level, and
// brought back at road level index 8 when a sub-level is parked.
#include "world/trafic_scale_manage.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/game_types.h"
#include "platform/engine/engine.h"
#include "platform/platform_types.h"
#include "platform/store/kv_store.h"

namespace {

using namespace platform;

// Builds a traffic manager with hand-made lists and checks which layout it applies for a mode and
// level. build() stores the preferences, fills the lists and reference sizes, and leaves the work
// to the first tick. Each layout has its own range of x positions, so the layout in force can be
// read back from where one car stands. The enumerators follow the order in which build() numbers
// the layouts, since their values are converted to and from that number.
enum class Layout { Small, Btssm, Between, Mid, Big, Untouched };

class TrafficTest : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> engine;
  world::TraficScaleManage* manager = nullptr;
  std::vector<SceneObject*> traffic, people;
  // Layout k puts traffic item i at x = 10 k + i, scale k + 1 (so each layout is told apart); the
  // people's reference scales are 0.1 to 0.5.
  static constexpr int kItems = 3;

  // Call once per test: traffic and people are appended to, so a second call would leave pointers
  // into the engine it replaced at the front of both lists.
  void build(int mode, int level, int sceneLevel = 0) {
    engine = std::make_unique<Engine>();
    registerPlatformTypes(engine->registry());
    app::registerGameTypes(engine->registry());
    prefs().setInt("SelectedMode", mode);
    prefs().setInt("CurrentLevel", level);
    // Stays open until build() returns, so the manager's lists and sizes are complete when the
    // batch ends.
    Engine::WakeBatch batch(*engine);
    SceneObject* root = engine->createObject("Traffic");
    manager = root->addComponent<world::TraficScaleManage>();
    manager->levelNumber = sceneLevel;
    // Must keep the order of the Layout enumerators, because the position in this array becomes k.
    std::vector<Ref<SceneObject>>* layouts[5] = {&manager->SmallScale, &manager->BTSSM, &manager->BetweenSM,
                                                 &manager->MidScale, &manager->BigScale};
    for (int k = 0; k < 5; ++k) {
      for (int i = 0; i < kItems; ++i) {
        SceneObject* entry = engine->createObject("Layout", root);
        entry->transform().setLocalPosition({10.0f * k + i, 0, 0});
        entry->transform().setLocalScale(Vec3(k + 1.0f));
        layouts[k]->emplace_back(entry);
      }
    }
    for (int i = 0; i < kItems; ++i) {
      traffic.push_back(engine->createObject("Car", root));
      // A negative x is a place no layout uses, so a car still there was never laid out.
      traffic.back()->transform().setLocalPosition({-5, 0, 0});
      manager->Trafic.emplace_back(traffic.back());
      people.push_back(engine->createObject("People", root));
      manager->People.emplace_back(people.back());
    }
    // Index s gets scale 0.1 * (s + 1), so FirstSize is 0.1 and ForthSize is 0.4.
    Ref<SceneObject>* sizes[5] = {&manager->FirstSize, &manager->SecondSize, &manager->ThirdSize,
                                  &manager->ForthSize, &manager->FifthSize};
    for (int s = 0; s < 5; ++s) {
      SceneObject* reference = engine->createObject("Size", root);
      reference->transform().setLocalScale(Vec3(0.1f * (s + 1)));
      *sizes[s] = reference;
    }
  }

  // Which layout the traffic stands in.
  Layout layout() const {
    // Item 1 stands at 10 k + 1. For Mid, k is 3 and x is 31: adding 0.5 and truncating gives 31,
    // and whole division by 10 gives 3. The half absorbs float error.
    const float x = traffic[1]->transform().localPosition().x;
    if (x < 0) return Layout::Untouched;
    return static_cast<Layout>(static_cast<int>(x + 0.5f) / 10);
  }
  float peopleScale() const { return people[0]->transform().localScale().x; }
  bool trafficShown() const { return traffic[0]->activeSelf() && traffic[2]->activeSelf(); }
  bool peopleShown() const { return people[0]->activeSelf(); }
};

struct LayoutCase {
  int level;
  Layout layout;
  float peopleScale;  // the reference: 0.1 first ... 0.5 fifth
  bool trafficShown;
  bool peopleShown;
};

class RoadTrafficByLevel : public TrafficTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(RoadTrafficByLevel, TakesTheLevelsLayout) {
  const LayoutCase& c = GetParam();
  // The scene level is left at 0, so the check on levelNumber shows the manager replacing it with
  // the stored level.
  build(0, c.level);
  engine->tick();
  EXPECT_EQ(manager->levelNumber, c.level);
  EXPECT_EQ(layout(), c.layout);
  EXPECT_NEAR(peopleScale(), c.peopleScale, 1e-5f);
  EXPECT_EQ(trafficShown(), c.trafficShown);
  EXPECT_EQ(peopleShown(), c.peopleShown);
  // Item i copies entry i of its layout, scale included.
  if (c.layout != Layout::Untouched) {
    // Untouched is left out because its value, 5, has no list behind it. Each item is compared, so
    // entries applied in the wrong order fail even when the layout is right.
    for (int i = 0; i < kItems; ++i)
      EXPECT_NEAR(traffic[i]->transform().localPosition().x, 10.0f * static_cast<int>(c.layout) + i, 1e-4f);
    EXPECT_NEAR(traffic[0]->transform().localScale().x, static_cast<int>(c.layout) + 1.0f, 1e-5f);
  }
}

// Hiding and placing are separate: level 7 hides the traffic yet still lays it out as Mid, while
// level 8 hides it without placing it and still gives the people the fifth size. Level -1 ends up
// with the same result as level 10.
INSTANTIATE_TEST_SUITE_P(Levels, RoadTrafficByLevel,
                         testing::Values(LayoutCase{0, Layout::Small, 0.1f, true, true},
                                         LayoutCase{2, Layout::Small, 0.1f, true, true},
                                         LayoutCase{3, Layout::Mid, 0.4f, true, true},
                                         LayoutCase{4, Layout::Between, 0.3f, true, true},
                                         LayoutCase{5, Layout::Btssm, 0.2f, true, true},
                                         LayoutCase{6, Layout::Btssm, 0.2f, true, true},
                                         LayoutCase{7, Layout::Mid, 0.4f, false, false},
                                         LayoutCase{8, Layout::Untouched, 0.5f, false, true},
                                         LayoutCase{9, Layout::Between, 0.3f, true, true},
                                         LayoutCase{10, Layout::Big, 0.5f, true, true},
                                         LayoutCase{-1, Layout::Big, 0.5f, true, true}),
                         [](const auto& info) {
                           // A minus sign is not allowed in a test name, so the negative level
                           // gets a word.
                           return info.param.level < 0 ? std::string("Negative")
                                                       : "Index" + std::to_string(info.param.level);
                         });

TEST_F(TrafficTest, AtLevelIndexEightTheParkedSubLevelBringsTheTrafficBack) {
  build(0, 8);
  engine->tick();
  // Confirms the hidden start, so that the later check really shows the reset bringing the traffic
  // back.
  ASSERT_FALSE(trafficShown());
  // The one call changes three things: traffic goes from hidden to shown, from Untouched to Btssm,
  // and the people's scale from 0.5 to 0.2.
  manager->resetTraficScale();
  EXPECT_TRUE(trafficShown());
  EXPECT_EQ(layout(), Layout::Btssm);
  EXPECT_NEAR(peopleScale(), 0.2f, 1e-5f);
}

TEST_F(TrafficTest, ResetChangesNothingAtAnotherLevel) {
  build(0, 3);
  engine->tick();
  manager->resetTraficScale();
  EXPECT_EQ(layout(), Layout::Mid);
  EXPECT_NEAR(peopleScale(), 0.4f, 1e-5f);
}

struct BridgeCase {
  const char* name;
  int sceneLevel;
  bool shown;
};

class BridgeTraffic : public TrafficTest, public testing::WithParamInterface<BridgeCase> {};

TEST_P(BridgeTraffic, KeepsTheSceneLevelAndHidesEverythingForAnotherLevel) {
  // The stored level is 5 in both cases. Scene level 3 differs from it and hides everything, while
  // scene level 0 also differs but keeps its traffic shown.
  build(1, 5, GetParam().sceneLevel);
  engine->tick();
  EXPECT_EQ(manager->levelNumber, GetParam().sceneLevel);
  EXPECT_EQ(trafficShown(), GetParam().shown);
  EXPECT_EQ(peopleShown(), GetParam().shown);
  EXPECT_EQ(layout(), Layout::Untouched);
}

INSTANTIATE_TEST_SUITE_P(Cases, BridgeTraffic,
                         testing::Values(BridgeCase{"LevelZeroKeepsItsTraffic", 0, true},
                                         BridgeCase{"OtherLevelHidesIt", 3, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TrafficTest, TransportScenesAreLeftAsTheyAre) {
  // Level 7 would hide the traffic in mode 0, so traffic still shown here proves that the mode
  // decides. The people keep scale 1, which build() never changes.
  build(4, 7);
  engine->tick();
  EXPECT_EQ(layout(), Layout::Untouched);
  EXPECT_TRUE(trafficShown());
  EXPECT_NEAR(peopleScale(), 1, 1e-5f);
}

}  // namespace
