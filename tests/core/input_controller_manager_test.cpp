// The input switcher: one control panel at a time, by the channel that announced last.
#include <gtest/gtest.h>

#include "core/event_channels.h"
#include "core/game_hud_controller.h"
#include "core/input_controller_manager.h"
#include "core/progress_keys.h"
#include "platform/store/kv_store.h"

using namespace platform;
using namespace core;

namespace {

// SetUp is not overridden here, so a test calls build first with its game mode, then raises
// channels and compares the names of the panels left active.
class InputSwitchTest : public ::testing::Test {
 protected:
  // The engine owns the objects and assets created through it; the maps and pointers below only
  // refer to them, so being declared first and destroyed last suits it.
  Engine engine;
  std::map<InputType, InputScritableObject*> channels;
  std::map<std::string, SceneObject*> panels;
  SceneObject* pauseButton = nullptr;
  InputControllerManager* manager = nullptr;

  // The mode is written to the preferences before the manager is added, so the manager finds it
  // there whenever it chooses which channels to follow.
  void build(GameMode mode) {
    prefs().setInt(keys::SelectedMode, static_cast<int>(mode));
    // Makes eleven channels, one for each type value from 0 to 10. A type added past 10 would have
    // no entry in the map until this bound grows.
    for (int t = 0; t <= 10; ++t) {
      auto* c = engine.assets().create<InputScritableObject>("Input_" + std::to_string(t));
      c->inputType = static_cast<InputType>(t);
      channels[c->inputType] = c;
    }
    SceneObject* hudObj = engine.createObject("HUD");
    pauseButton = engine.createObject("Pause", hudObj);
    auto* hud = hudObj->addComponent<GameHudController>();
    hud->Pausebutton = pauseButton;
    // Holds back the manager's wake-up until build returns. By then its panels, channels and HUD
    // are assigned; without the batch it would wake with those fields still empty.
    Engine::WakeBatch batch(engine);
    manager = hudObj->addComponent<InputControllerManager>();
    using M = InputControllerManager;
    // Pairs a short test name with a pointer to the manager's field, so one loop creates each
    // panel, records it under that name and assigns it.
    for (auto [name, field] : std::initializer_list<std::pair<const char*, M::ObjectRef M::*>>{
             {"car", &M::carControlls}, {"excavator", &M::excavatorControlls}, {"dumper", &M::dumperControlls},
             {"leveler", &M::levelerControlls}, {"roller", &M::RollerControlls}, {"load", &M::DumperLoadControlls},
             {"loadSub", &M::DumperLoadSubControls}, {"waterFill", &M::WaterTankFillControlls},
             {"spray", &M::WaterSprayControlls}, {"asphalt", &M::AsphaltMixturesUnloadControlls},
             {"crane", &M::CraneControlls}}) {
      SceneObject* p = engine.createObject(name, hudObj);
      // Panels start hidden, so one that shows up later was opened by the manager and not left
      // over from the setup.
      p->setActive(false);
      panels[name] = p;
      manager->*field = p;
    }
    manager->carLevel = channels[InputType::car];
    manager->excavator = channels[InputType::excavator];
    manager->dumperLoad = channels[InputType::dumperLoad];
    manager->dumper = channels[InputType::dumperUnload];
    manager->disablecontrolls = channels[InputType::disable];
    manager->leveler = channels[InputType::leveler];
    manager->Roller = channels[InputType::Roller];
    manager->AsphaltMixturesUnload = channels[InputType::AsphaltMixturesUnload];
    manager->WaterSpray = channels[InputType::WaterSpray];
    manager->FillWaterTank = channels[InputType::FillWaterTank];
    manager->Crane = channels[InputType::Crane];
    manager->GameHudControllerOBJ = hud;
  }

  // The map iterates in key order, so the result is alphabetical whatever order the panels were
  // opened in. Expected lists must be sorted too: "load" comes before "loadSub" and "waterFill".
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (const auto& [name, p] : panels)
      if (p->activeSelf()) out.push_back(name);
    return out;
  }
  // Needs build to have run: for a type without a channel, operator[] would insert a null pointer
  // and the call would go through it.
  void raise(InputType t) { channels[t]->OnRaise(); }
};

// The cases share one manager and run in sequence, so each step also proves that the previous
// panels were closed. After dumperLoad shows "load" and "loadSub", dumperUnload must leave just
// "dumper".
TEST_F(InputSwitchTest, EachModeShowsItsPanelsAndRemembersItself) {
  build(GameMode::Road);
  struct Case {
    InputType type;
    std::vector<std::string> panels;
  };
  for (const Case& c : std::vector<Case>{{InputType::car, {"car"}},
                                         {InputType::excavator, {"excavator"}},
                                         {InputType::dumperLoad, {"load", "loadSub"}},
                                         {InputType::dumperUnload, {"dumper"}},
                                         {InputType::leveler, {"leveler"}},
                                         {InputType::Roller, {"roller"}},
                                         {InputType::AsphaltMixturesUnload, {"asphalt"}},
                                         {InputType::WaterSpray, {"spray"}},
                                         {InputType::FillWaterTank, {"load", "waterFill"}},
                                         {InputType::disable, {}}}) {
    raise(c.type);
    EXPECT_EQ(shown(), c.panels) << static_cast<int>(c.type);
    // The type is recorded even for disable, which opens no panel.
    EXPECT_EQ(manager->LastInputType, static_cast<int>(c.type));
    EXPECT_EQ(pauseButton->activeSelf(), c.type != InputType::disable) << "the HUD buttons follow the controls";
  }
}

TEST_F(InputSwitchTest, RollerPanelGoesWithTheRollerMode) {
  build(GameMode::Road);
  raise(InputType::Roller);
  raise(InputType::car);
  EXPECT_EQ(shown(), (std::vector<std::string>{"car"})) << "only the driving controls after the roller";
  raise(InputType::Roller);
  raise(InputType::disable);
  EXPECT_TRUE(shown().empty()) << "nothing is left over a win panel";
}

// One row of the table below: the mode to build, the channel to raise, and whether the manager
// should react to it in that mode.
struct ModeCase {
  GameMode mode;
  InputType raised;
  bool reaches;
};

// Joins the fixture with gtest's parameter interface, so build and raise are available while
// GetParam supplies the row.
class ModeChannelTest : public InputSwitchTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeChannelTest, ModesListenOnlyToTheirChannels) {
  const ModeCase& c = GetParam();
  build(c.mode);
  // The car type has the value 0, so after this raise LastInputType is 0 whether or not the mode
  // listens to it. A nonzero value at the end can then come only from the second raise, which is
  // why no row may use car.
  raise(InputType::car);
  raise(c.raised);
  EXPECT_EQ(manager->LastInputType != 0, c.reaches);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeChannelTest,
                         ::testing::Values(ModeCase{GameMode::Road, InputType::Crane, false},
                                           ModeCase{GameMode::Bridge, InputType::Crane, true},
                                           ModeCase{GameMode::Bridge, InputType::excavator, false},
                                           ModeCase{GameMode::Transport, InputType::leveler, false},
                                           ModeCase{GameMode::Transport, InputType::dumperLoad, true},
                                           ModeCase{GameMode::Bridge, InputType::disable, true}));

// DisableAllController hides the panels but keeps LastInputType, and that is what makes resuming
// possible: the stored value is handed back to OnEventRasied and reopens both panels.
TEST_F(InputSwitchTest, PauseThenResumeBringsBackTheWaterFillPanel) {
  build(GameMode::Road);
  raise(InputType::FillWaterTank);
  manager->DisableAllController();
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(manager->LastInputType, static_cast<int>(InputType::FillWaterTank));
  manager->OnEventRasied(static_cast<InputType>(manager->LastInputType));
  EXPECT_EQ(shown(), (std::vector<std::string>{"load", "waterFill"}));
}

TEST_F(InputSwitchTest, UnknownModeChangesNothing) {
  build(GameMode::Road);
  raise(InputType::car);
  // The value 42 lies outside the eleven known types. It must neither close the open panel nor be
  // stored, so LastInputType stays at car's 0.
  manager->OnEventRasied(static_cast<InputType>(42));
  EXPECT_EQ(shown(), (std::vector<std::string>{"car"}));
  EXPECT_EQ(manager->LastInputType, 0);
}

}  // namespace
