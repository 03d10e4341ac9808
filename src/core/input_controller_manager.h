// Shows exactly one set of on-screen controls at a time: whichever input channel announced last.
// Machines never show or hide panels themselves; they raise the channel of the mode they need.
#pragma once

#include "core/event_channels.h"

namespace core {

class GameHudController;

class InputControllerManager : public platform::Component {
  ROADCREW_TYPE(InputControllerManager)
 public:
  using ObjectRef = platform::Ref<platform::SceneObject>;
  using ChannelRef = platform::Ref<InputScritableObject>;

  ObjectRef DumperLoadSubControls;
  ObjectRef carControlls;
  ObjectRef excavatorControlls;
  ObjectRef dumperControlls;
  ObjectRef levelerControlls;
  ObjectRef DumperStoneControlls;  // no input mode shows it
  ObjectRef RollerControlls;
  ObjectRef DumperLoadControlls;
  ObjectRef AsphaltMixturesUnloadControlls;
  ObjectRef WaterTankFillControlls;
  ObjectRef WaterSprayControlls;
  ObjectRef CraneControlls;
  ChannelRef carLevel, excavator, disablecontrolls, dumper, dumperLoad, leveler, DumperStone, Roller,
      AsphaltMixturesUnload, WaterSpray, FillWaterTank, Crane;
  platform::Ref<GameHudController> GameHudControllerOBJ;
  int LastInputType = 0;  // InputType; `car` until a mode arrives

  static void reflect(platform::TypeBuilder<InputControllerManager>& t);
  void onEnable() override;
  void onDisable() override;

  void OnEventRasied(InputType inputType);
  void OnEventRasiedInt(int inputType) { OnEventRasied(static_cast<InputType>(inputType)); }
  void DisableAllController();

 private:
  // The channels this manager listens to in the mode "SelectedMode" names.
  std::vector<InputScritableObject*> channelsForMode() const;
  GameHudController* hud() const;
};

}  // namespace core
