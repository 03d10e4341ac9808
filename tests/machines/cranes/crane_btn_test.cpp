// The crane step bar: which button it unlocks when a step ends, the wrap after the sixth button, the
// clear at task end, the encouragement voice after N, V and X, the layout of each bridge level, how a
// button shows that it is next or locked, and the bar waiting under the mission briefing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/game_hud_controller.h"
#include "core/progress_keys.h"
#include "machines/cranes/crane_rig.h"
#include "platform/store/kv_store.h"

namespace {

using namespace crane_testing;

// Calls the crane step bar directly, without playing a crane, and reads back which button is
// unlocked and which ones pulse. Each test first puts the bar in a known state, mostly through
// unlockOnly(), then reports a finished step with ExecutionCompleted(). The layout cases instead
// write the mode and level to the preferences, call SetButons() and read the buttons off the
// screen. SetUp() ticks one frame before any of this.
class CraneBtnTest : public CraneSceneTest {
 protected:
  void SetUp() override { engine.tick(); }
  void unlockOnly(int b) {
    // Clearing comes first because it locks the buttons; done after the lines below, it would lock
    // button b again.
    bar->completeAllTask();
    bar->btnIndex = b;
    touch(b)->pressBindingEnabled = true;
  }
};

TEST_F(CraneBtnTest, MinusOneUnlocksTheButtonAfterTheCurrentOne) {
  unlockOnly(2);
  // Button indices start at 0 and -1 stands for the next one, so ending button 2 gives 3.
  bar->ExecutionCompleted(-1);
  EXPECT_EQ(bar->btnIndex, 3);
  EXPECT_EQ(unlockedButton(), 3);
  EXPECT_TRUE(pulsing(3));
  EXPECT_FALSE(pulsing(2));
}

TEST_F(CraneBtnTest, AfterTheSixthButtonTheArgumentIsIgnoredAndTheFirstComesBackFiveSecondsLater) {
  unlockOnly(5);
  // Index 5 is the sixth button. The 3 passed here has no effect: btnIndex returns to 0 at once,
  // but the button itself stays locked for now.
  bar->ExecutionCompleted(3);
  EXPECT_EQ(bar->btnIndex, 0);
  EXPECT_EQ(unlockedButton(), -1);
  // The two runs bracket the delay: nothing is unlocked at 4.9 s, and button 0 is by 5.1 s.
  runFor(4.9);
  EXPECT_EQ(unlockedButton(), -1);
  runFor(0.2);
  EXPECT_EQ(unlockedButton(), 0);
  EXPECT_TRUE(pulsing(0));
}

TEST_F(CraneBtnTest, TheSameIndexLocksAndUnlocksTheSameButtonWhichKeepsPulsing) {
  unlockOnly(1);
  // The button to lock and the button to unlock are the same here, so the unlock has to take
  // effect last or the player would be left without a button.
  bar->ExecutionCompleted(1);
  EXPECT_EQ(unlockedButton(), 1);
  EXPECT_TRUE(pulsing(1));
}

TEST_F(CraneBtnTest, AClearedBarUnlocksTheNamedButtonAgain) {
  bar->completeAllTask();
  EXPECT_EQ(unlockedButton(), -1);
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(pulsing(i));
  bar->ExecutionCompleted(4);
  EXPECT_EQ(unlockedButton(), 4);
}

// The button to press is lit and the others carry their lock, through every way the bar moves on.
bool looksReady(const platform::SceneObject* b) {
  return b->transform().find("Ready")->object().activeSelf() && !b->transform().find("Locked")->object().activeSelf();
}

TEST_F(CraneBtnTest, OnlyTheUnlockedButtonLooksReadyTheOthersLookLocked) {
  engine.tick();
  for (int i = 0; i < 6; ++i) EXPECT_EQ(looksReady(button(i)), i == 0) << "at the start, button " << i;
  bar->ExecutionCompleted(3);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(looksReady(button(i)), i == 3) << "after a step, button " << i;
  bar->completeAllTask();
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(looksReady(button(i))) << "at the task's end, button " << i;
  bar->ExecutionCompleted(5);
  EXPECT_TRUE(looksReady(button(5)));
}

TEST_F(CraneBtnTest, TheBarWaitsUnderTheMissionBriefingAndShowsWhenItCloses) {
  SceneObject* mainBar = engine.createObject("MainBar", &bar->object());
  bar->MainBar = mainBar;
  SceneObject* briefing = engine.createObject("MissionStatement");
  SceneObject* hudObject = engine.createObject("Hud");
  {
    platform::Engine::WakeBatch batch(engine);
    hudObject->addComponent<core::GameHudController>()->MissionStatement = briefing;
  }
  briefing->setActive(true);
  engine.tick();
  EXPECT_FALSE(mainBar->activeSelf()) << "the bar shows under the briefing";
  briefing->setActive(false);
  engine.tick();
  EXPECT_TRUE(mainBar->activeSelf()) << "the bar stays hidden after the briefing";
}

// The voice follows the step of the button that has just ended: N, V and X, not M, B and C.
class EncouragementTest : public CraneBtnTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(EncouragementTest, FollowsEverySecondButton) {
  const auto [finished, voiced] = GetParam();
  unlockOnly(finished);
  bar->ExecutionCompleted(-1);
  // This scene has no GameHudController, so a request for the voice shows up as one log line and
  // its absence as none.
  EXPECT_EQ(engine.log().count("CraneBtn: no GameHudController, encouragement voice skipped"), voiced ? 1u : 0u);
}

// The case {5, true} takes the wrap after the sixth button, so the voice must be asked for on that
// path as well.
INSTANTIATE_TEST_SUITE_P(Buttons, EncouragementTest,
                         ::testing::Values(std::pair{0, false}, std::pair{1, true}, std::pair{2, false},
                                           std::pair{3, true}, std::pair{4, false}, std::pair{5, true}));

// What a bridge level's bar shows, left to right: the keys and their icons.
struct LayoutCase {
  int mode;
  int level;
  std::vector<std::string> keys;
  std::vector<std::string> icons;
};

class CraneBarLayoutTest : public CraneBtnTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(CraneBarLayoutTest, ShowsTheLevelsButtonsInTheirPlaces) {
  const LayoutCase& c = GetParam();
  platform::prefs().setInt(core::keys::SelectedMode, c.mode);
  platform::prefs().setInt(core::keys::CurrentLevel, c.level);
  bar->SetButons();
  std::vector<std::pair<float, int>> shown;
  // The seventh button only lends its place: the panel draws nothing for it.
  for (int i = 0; i < 6; ++i)
    if (button(i)->activeSelf())
      shown.emplace_back(button(i)->getComponent<platform::RectTransform>()->screenRect().min.x, i);
  std::sort(shown.begin(), shown.end());
  std::vector<std::string> keys, icons;
  for (const auto& [x, i] : shown) {
    keys.push_back(touch(i)->key);
    const std::string icon =
        button(i)->transform().child(0).object().getComponent<platform::SpriteAnimator>()->currentSprite();
    icons.push_back(icon);
    // The caption names what the icon's step does: the one of the same index.
    if (!icon.empty()) {
      EXPECT_EQ(button(i)->transform().find("Caption")->object().getComponent<platform::Text>()->text,
                "Caption" + icon.substr(4))
          << "button " << touch(i)->key;
    }
  }
  EXPECT_EQ(keys, c.keys);
  EXPECT_EQ(icons, c.icons);
  if (c.mode == 1 && c.level >= 2) {
    for (size_t k = 1; k < shown.size(); ++k)
      EXPECT_NE(shown[k].first, shown[k - 1].first) << "two buttons in one place";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, CraneBarLayoutTest,
    ::testing::Values(
        LayoutCase{1, 2, {"M", "N", "B", "V", "C"}, {"Icon0", "Icon1", "Icon2", "Icon3", "Icon4"}},
        LayoutCase{1, 3, {"M", "N", "B", "V", "C"}, {"Icon1", "Icon2", "Icon3", "Icon4", "Icon5"}},
        LayoutCase{1, 4, {"M", "N", "B", "V", "C"}, {"Icon1", "Icon2", "Icon3", "Icon4", "Icon5"}},
        LayoutCase{1, 5, {"N", "B", "V", "C"}, {"Icon1", "Icon2", "Icon3", "Icon4"}},
        LayoutCase{1, 6, {"M", "N", "B", "V", "C"}, {"Icon1", "Icon2", "Icon5", "Icon4", "Icon6"}},
        LayoutCase{1, 7, {"M", "N", "B"}, {"Icon7", "Icon2", "Icon8"}},
        LayoutCase{1, 8, {"M", "N", "B", "V"}, {"Icon7", "Icon2", "Icon5", "Icon6"}},
        LayoutCase{1, 9, {"M", "N", "B"}, {"Icon7", "Icon2", "Icon8"}},
        LayoutCase{1, 10, {"M", "N", "B"}, {"Icon7", "Icon2", "Icon8"}},
        LayoutCase{1, 1, {"M", "N", "B", "V", "C", "X"}, {"", "", "", "", "", ""}},
        LayoutCase{0, 7, {"M", "N", "B", "V", "C", "X"}, {"", "", "", "", "", ""}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
      return "Mode" + std::to_string(info.param.mode) + "Level" + std::to_string(info.param.level);
    });

}  // namespace
