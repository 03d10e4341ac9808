// The parking jam's controller, one per "Game" scene: it builds the level stored under "Level" from
// the catalogue, counts the vehicles out, shows the win, and serves the mode's buttons. Vehicles and
// lot pieces reach it through `Instance`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "parkingjam/parking_jam_selections.h"
#include "platform/engine/engine.h"

namespace platform {
class AudioClip;
class AudioSource;
class ParticleSystem;
class Text;
}  // namespace platform

namespace core {
class panelDelay;
struct ModeEvents;
}  // namespace core

namespace parkingjam {

class ParkingJamLevelSpawner;
class ParkingJamLevelDataHandler;

class TQ_ParkingJamGameHandler : public platform::Component {
  ROADCREW_TYPE(TQ_ParkingJamGameHandler)
 public:
  using ObjectRef = platform::Ref<platform::SceneObject>;
  using ClipRef = platform::Ref<platform::AudioClip>;
  using LabelRef = platform::Ref<platform::Text>;
  using TemplateRef = platform::Ref<platform::Template>;

  static inline platform::Ref<TQ_ParkingJamGameHandler> Instance;

  int LevelCounter = 0;   // the level, 0-based, read from "Level"
  int TotalVehicles = 0;  // vehicles still in the lot
  platform::Ref<ParkingJamLevelSpawner> _ParkingJamLevelSpawner;
  ObjectRef House_Enviorment, Wheat_Enviorment, Cotton_Enviorment, Park_Enviorment, Sea_Enviorment,
      City_Enviorment, PolyGonCity_Enviorment, Jungle_Enviorment;
  ObjectRef TwoByTwo_Path, TwoByThree_Path, ThreeByThree_Path, ThreeByTwo_Path, ThreeByOne_Path;
  platform::Ref<ParkingJamLevelDataHandler> _ReferenceParkingJamLevel;
  SelectedVehicles _SelectedVehicles = SelectedVehicles::Tractors;
  SelectedEnviorment _SelectedEnviorment = SelectedEnviorment::House_Enviorment;
  SelectedPath _SelectedPath = SelectedPath::TwoByTwo_Path;
  std::vector<TemplateRef> Emojis;       // the first pops up over a vehicle that was bumped
  std::vector<TemplateRef> HappyEmojis;  // one at random over a vehicle leaving by the gate
  TemplateRef Coins;                     // over a vehicle that reached the border
  ObjectRef SuccessPannel, PausePannel, GameUi, LoadingPannel;
  platform::Ref<core::panelDelay> panelDelay;
  platform::Ref<platform::ParticleSystem> StarsParticle;
  LabelRef LevelCounterText, GameLevelCounterText;
  ClipRef EngineSound, CoinsSound, ColliderSound, HornSound, LevelUp;
  platform::Ref<platform::AudioSource> _AudioSource;
  ObjectRef InstantiatedVehicle, InstantiatedLevel;

  static constexpr float kLoadingSeconds = 2;
  static constexpr float kWinDelay = 2;

  static void reflect(platform::TypeBuilder<TQ_ParkingJamGameHandler>& t);
  void awake() override;
  void start() override;

  void GameManager();
  void LoadingOFF();
  void VehicleCounter();
  void GameWin();
  void PauseGame();
  void ResumeGame();
  void NextGame();
  void RestartGame();
  void LoadMenu();

  // --- for the vehicles and the lot pieces ---------------------------------------------------------
  // Plays a clip once on the handler's own source.
  void playOnce(platform::AudioClip* clip);
  // Shows a template 2 units above `over`, turned as it is, for `seconds`.
  platform::SceneObject* popUp(platform::Template* what, platform::SceneObject& over, float seconds);

 private:
  platform::SceneObject* surroundings(SelectedEnviorment e) const;
  platform::SceneObject* pathLayout(SelectedPath p) const;
  void sendEvent(std::string_view core::ModeEvents::*which) const;
};

}  // namespace parkingjam
