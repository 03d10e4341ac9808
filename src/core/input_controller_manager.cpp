/*
 * Listens to the input channels of the stored mode while enabled and swaps the on-screen control
 * panels when one of them announces an input type. Each announcement takes the same path: the
 * number is checked, the panels and the HUD are cleared, the panels of the new type go up, and the
 * type is remembered in LastInputType. The HUD comes back at the end, except for the disable type,
 * which leaves the screen without controls. Panels and channels are optional, so a scene needs to
 * assign just those it uses.
 */
#include "core/input_controller_manager.h"

#include "core/game_hud_controller.h"
#include "core/progress_keys.h"

namespace core {

// The name "OnEventRasied" is bound to the int overload, so a caller by name passes a plain
// number, which is cast and then range-checked in OnEventRasied.
void InputControllerManager::reflect(platform::TypeBuilder<InputControllerManager>& t) {
  using M = InputControllerManager;
  t.field("DumperLoadSubControls", &M::DumperLoadSubControls)
      .field("carControlls", &M::carControlls)
      .field("excavatorControlls", &M::excavatorControlls)
      .field("dumperControlls", &M::dumperControlls)
      .field("levelerControlls", &M::levelerControlls)
      .field("DumperStoneControlls", &M::DumperStoneControlls)
      .field("RollerControlls", &M::RollerControlls)
      .field("DumperLoadControlls", &M::DumperLoadControlls)
      .field("AsphaltMixturesUnloadControlls", &M::AsphaltMixturesUnloadControlls)
      .field("WaterTankFillControlls", &M::WaterTankFillControlls)
      .field("WaterSprayControlls", &M::WaterSprayControlls)
      .field("CraneControlls", &M::CraneControlls)
      .field("carLevel", &M::carLevel)
      .field("excavator", &M::excavator)
      .field("disablecontrolls", &M::disablecontrolls)
      .field("dumper", &M::dumper)
      .field("dumperLoad", &M::dumperLoad)
      .field("leveler", &M::leveler)
      .field("DumperStone", &M::DumperStone)
      .field("Roller", &M::Roller)
      .field("AsphaltMixturesUnload", &M::AsphaltMixturesUnload)
      .field("WaterSpray", &M::WaterSpray)
      .field("FillWaterTank", &M::FillWaterTank)
      .field("Crane", &M::Crane)
      .field("GameHudControllerOBJ", &M::GameHudControllerOBJ)
      .field("LastInputType", &M::LastInputType)
      .method("OnEventRasied", &M::OnEventRasiedInt)
      .method("DisableAllController", &M::DisableAllController);
}

// The car and disable channels belong to every mode; the switch adds the machines of the stored
// one. Both onEnable and onDisable build this list afresh, so the stored mode has to be the same
// at both moments for the same channels to be unregistered.
std::vector<InputScritableObject*> InputControllerManager::channelsForMode() const {
  std::vector<InputScritableObject*> out{carLevel.get(), disablecontrolls.get()};
  switch (static_cast<GameMode>(storedProgress(keys::SelectedMode))) {
    case GameMode::Road:
      out.insert(out.end(), {excavator.get(), dumper.get(), leveler.get(), dumperLoad.get(), Roller.get(),
                             AsphaltMixturesUnload.get(), WaterSpray.get(), FillWaterTank.get()});
      break;
    case GameMode::Bridge: out.push_back(Crane.get()); break;
    case GameMode::Transport: out.insert(out.end(), {excavator.get(), dumper.get(), dumperLoad.get()}); break;
    default: break;
  }
  // Unassigned channels drop out here, which lets the callers use each entry without a null check.
  std::erase(out, nullptr);
  return out;
}

void InputControllerManager::onEnable() {
  for (InputScritableObject* c : channelsForMode()) c->RegisterListener(this);
}

void InputControllerManager::onDisable() {
  for (InputScritableObject* c : channelsForMode()) c->UnregisterListener(this);
}

// The assigned HUD wins over the shared instance; the result is null when neither exists, so
// callers check it.
GameHudController* InputControllerManager::hud() const {
  if (GameHudControllerOBJ) return GameHudControllerOBJ.get();
  return GameHudController::instance.get();
}

void InputControllerManager::DisableAllController() {
  // The roller panel goes too, or it would stay up beside the next mode's controls. No mode shows the
  // stone-dumper panel, so it is left as the scene has it.
  for (const ObjectRef* panel : {&excavatorControlls, &carControlls, &dumperControlls, &levelerControlls,
                                 &RollerControlls, &DumperLoadControlls, &AsphaltMixturesUnloadControlls,
                                 &WaterTankFillControlls, &DumperLoadSubControls, &WaterSprayControlls,
                                 &CraneControlls})
    if (*panel) (*panel)->setActive(false);
  if (GameHudController* h = hud()) h->clearUI();
}

void InputControllerManager::OnEventRasied(InputType inputType) {
  const int type = static_cast<int>(inputType);
  // Only 0 to 10 pass. An 11 or -1 returns before anything is cleared, so the current panel and
  // LastInputType stay as they were.
  if (type < 0 || type > static_cast<int>(InputType::Crane)) return;
  DisableAllController();
  auto show = [](const ObjectRef& panel) {
    if (panel) panel->setActive(true);
  };
  switch (inputType) {
    case InputType::car: show(carControlls); break;
    case InputType::excavator: show(excavatorControlls); break;
    case InputType::dumperLoad:
      if (WaterTankFillControlls) WaterTankFillControlls->setActive(false);
      show(DumperLoadSubControls);
      show(DumperLoadControlls);
      break;
    case InputType::dumperUnload: show(dumperControlls); break;
    case InputType::disable: break;
    case InputType::leveler: show(levelerControlls); break;
    case InputType::Roller: show(RollerControlls); break;
    case InputType::AsphaltMixturesUnload: show(AsphaltMixturesUnloadControlls); break;
    case InputType::WaterSpray: show(WaterSprayControlls); break;
    // Filling water shares DumperLoadControlls with dumperLoad; the second panel,
    // WaterTankFillControlls or DumperLoadSubControls, is what tells the two apart.
    case InputType::FillWaterTank:
      if (DumperLoadSubControls) DumperLoadSubControls->setActive(false);
      show(WaterTankFillControlls);
      show(DumperLoadControlls);
      break;
    case InputType::Crane: show(CraneControlls); break;
  }
  // Stored for disable too, so after that announcement it holds 4 and no longer names the machine
  // in use.
  LastInputType = type;
  if (inputType != InputType::disable)
    if (GameHudController* h = hud()) h->ShowUI();
}

}  // namespace core
