/*
 * Runs one parking-jam level from loading to win. The handler publishes itself in awake; start
 * then reads the stored level number, brings it into range and has GameManager build the level,
 * its surroundings, its path and a random vehicle for each usable slot. After that VehicleCounter
 * counts down as vehicles leave, and the call that reaches zero shows the stars and schedules
 * GameWin. NextGame stores the following level and reloads the scene, so the next handler picks it
 * up in its own start; the buttons also control the time scale, which pausing sets to 0.
 */
#include "parkingjam/tq_parking_jam_game_handler.h"

#include "ads/ads_manager.h"
#include "core/game_modes.h"
#include "core/panel_delay.h"
#include "core/progress_keys.h"
#include "parkingjam/parking_jam_cars_spawner.h"
#include "parkingjam/parking_jam_level_data_handler.h"
#include "parkingjam/parking_jam_level_spawner.h"
#include "parkingjam/player_control.h"
#include "platform/services/analytics.h"
#include "platform/store/kv_store.h"
#include "platform/ui/audio.h"
#include "platform/ui/camera.h"
#include "platform/ui/render.h"
#include "platform/ui/widgets.h"

namespace parkingjam {

using platform::SceneObject;

namespace {

constexpr const char* kMainMenuScene = "MainMenu";

// The lookup result is dereferenced unchecked, so the mode table must contain an entry for
// ParkingJam.
const core::ModeInfo& jamMode() { return *core::findMode(static_cast<int>(core::GameMode::ParkingJam)); }
constexpr float kPopUpHeight = 2;

// Lets callers pass references that may be unset; those are skipped.
void setShown(const TQ_ParkingJamGameHandler::ObjectRef& o, bool shown) {
  if (o) o->setActive(shown);
}

}  // namespace

void TQ_ParkingJamGameHandler::reflect(platform::TypeBuilder<TQ_ParkingJamGameHandler>& t) {
  using H = TQ_ParkingJamGameHandler;
  // LoadingOFF and GameWin are also started by name through invoke, so their strings here must
  // match the ones in start and VehicleCounter.
  t.field("LevelCounter", &H::LevelCounter)
      .field("TotalVehicles", &H::TotalVehicles)
      .field("_ParkingJamLevelSpawner", &H::_ParkingJamLevelSpawner).required()
      .field("House_Enviorment", &H::House_Enviorment)
      .field("Wheat_Enviorment", &H::Wheat_Enviorment)
      .field("Cotton_Enviorment", &H::Cotton_Enviorment)
      .field("Park_Enviorment", &H::Park_Enviorment)
      .field("Sea_Enviorment", &H::Sea_Enviorment)
      .field("City_Enviorment", &H::City_Enviorment)
      .field("PolyGonCity_Enviorment", &H::PolyGonCity_Enviorment)
      .field("Jungle_Enviorment", &H::Jungle_Enviorment)
      .field("TwoByTwo_Path", &H::TwoByTwo_Path)
      .field("TwoByThree_Path", &H::TwoByThree_Path)
      .field("ThreeByThree_Path", &H::ThreeByThree_Path)
      .field("ThreeByTwo_Path", &H::ThreeByTwo_Path)
      .field("ThreeByOne_Path", &H::ThreeByOne_Path)
      .field("_ReferenceParkingJamLevel", &H::_ReferenceParkingJamLevel)
      .field("_SelectedVehicles", &H::_SelectedVehicles)
      .field("_SelectedEnviorment", &H::_SelectedEnviorment)
      .field("_SelectedPath", &H::_SelectedPath)
      .field("Emojis", &H::Emojis)
      .field("HappyEmojis", &H::HappyEmojis)
      .field("Coins", &H::Coins)
      .field("SuccessPannel", &H::SuccessPannel).required()
      .field("PausePannel", &H::PausePannel).required()
      .field("GameUi", &H::GameUi).required()
      .field("LoadingPannel", &H::LoadingPannel).required()
      .field("panelDelay", &H::panelDelay).required()
      .field("StarsParticle", &H::StarsParticle)
      .field("LevelCounterText", &H::LevelCounterText).required()
      .field("GameLevelCounterText", &H::GameLevelCounterText).required()
      .field("EngineSound", &H::EngineSound)
      .field("CoinsSound", &H::CoinsSound)
      .field("ColliderSound", &H::ColliderSound)
      .field("HornSound", &H::HornSound)
      .field("LevelUp", &H::LevelUp)
      .field("_AudioSource", &H::_AudioSource)
      .field("InstantiatedVehicle", &H::InstantiatedVehicle)
      .field("InstantiatedLevel", &H::InstantiatedLevel)
      .method("GameManager", &H::GameManager)
      .method("LoadingOFF", &H::LoadingOFF)
      .method("VehicleCounter", &H::VehicleCounter)
      .method("GameWin", &H::GameWin)
      .method("PauseGame", &H::PauseGame)
      .method("ResumeGame", &H::ResumeGame)
      .method("NextGame", &H::NextGame)
      .method("RestartGame", &H::RestartGame)
      .method("LoadMenu", &H::LoadMenu);
}

// ---------------------------------------------------------------------------------------------------------
// starting the level
// ---------------------------------------------------------------------------------------------------------

void TQ_ParkingJamGameHandler::awake() { Instance = this; }

void TQ_ParkingJamGameHandler::start() {
  // Both the manager and its banner part may be absent, and the level then starts without touching
  // any banner.
  if (ads::AdsManager* ads = ads::AdsManager::Instance.get(); ads && ads->Banners) {
    ads->Banners->HideMRec();
    ads->Banners->ShowSmallBannerRight();
  }
  LevelCounter = platform::prefs().getInt(core::keys::Level);
  // A stored level the catalogue does not hold (a hand-edited store, the older GameManager's count past
  // the last level) would build nothing and leave the player in an empty lot: play starts again at the
  // first level, and the store says so, so that "next" goes on from there.
  const int levels = _ParkingJamLevelSpawner ? static_cast<int>(_ParkingJamLevelSpawner->_ParkingJam3dLevels.size()) : 0;
  // With 30 levels the valid numbers are 0..29, so a stored 30 or -1 becomes 0. This has to come
  // before the label, the build and the event, which all use LevelCounter.
  if (LevelCounter < 0 || LevelCounter >= levels) {
    platform::logWarning("Parking jam: \"Level\" " + std::to_string(LevelCounter) + " is not one of the " +
                         std::to_string(levels) + " levels; playing the first");
    LevelCounter = 0;
    platform::prefs().setInt(core::keys::Level, LevelCounter);
  }
  setShown(LoadingPannel, true);
  // The loading panel goes up before the level is built and comes down by itself after two
  // seconds.
  invoke("LoadingOFF", kLoadingSeconds);
  // The label counts from 1 while the counter counts from 0, so index 0 reads "Level # 1".
  if (GameLevelCounterText) GameLevelCounterText->setText("Level # " + std::to_string(LevelCounter + 1));
  GameManager();
  sendEvent(&core::ModeEvents::levelStart);
}

// Builds the level for LevelCounter. It checks the range again because it is also registered as a
// method that can be called by name, apart from start.
void TQ_ParkingJamGameHandler::GameManager() {
  ParkingJamLevelSpawner* catalogue = _ParkingJamLevelSpawner.get();
  if (!catalogue || LevelCounter < 0 || LevelCounter >= static_cast<int>(catalogue->_ParkingJam3dLevels.size())) return;
  const ParkingJam3dLevels* entry = catalogue->_ParkingJam3dLevels[static_cast<size_t>(LevelCounter)].get();
  // The entry and its template are separate references, and either may be unset; the log names the
  // index to look at in the catalogue.
  if (!entry || !entry->Levels) {
    platform::logError("Parking jam: catalogue entry " + std::to_string(LevelCounter) + " has no level template");
    return;
  }
  InstantiatedLevel = engine().instantiate(*entry->Levels);
  // The level's data is looked up on the root of the new instance. If it is missing, the instance
  // stays but no surroundings, path or vehicles follow.
  _ReferenceParkingJamLevel = InstantiatedLevel ? InstantiatedLevel->getComponent<ParkingJamLevelDataHandler>() : nullptr;
  const ParkingJamLevelDataHandler* level = _ReferenceParkingJamLevel.get();
  if (!level) {
    platform::logError("Parking jam: level template of entry " + std::to_string(LevelCounter) +
                       " has no ParkingJamLevelDataHandler on its root");
    return;
  }
  // The selections are copied into the handler's own fields first, as the lookups below read them
  // from there.
  _SelectedVehicles = level->_SelectedVehicles;
  _SelectedEnviorment = level->_SelectedEnviorment;
  _SelectedPath = level->_SelectedPath;

  // The surroundings and the path first: the path holds the camera that looks at the lot, and a
  // vehicle reads how it lies on screen from that camera.
  if (SceneObject* e = surroundings(_SelectedEnviorment)) e->setActive(true);
  if (SceneObject* p = pathLayout(_SelectedPath)) {
    p->setActive(true);
    // The second child is switched on separately, since activating a parent does not activate a
    // child that is itself switched off. The count check keeps index 1 in range.
    if (p->transform().childCount() > 1) p->transform().child(1).object().setActive(true);
  }

  const ParkingJamCarsSpawner* set = catalogue->vehicleSet(_SelectedVehicles);
  // A missing set and an empty one both give 0 choices, and the loop then skips each slot instead
  // of drawing from nothing.
  const int choices = set ? static_cast<int>(set->_SelecetedVehicle.size()) : 0;
  for (const auto& slotRef : level->VehiclePositions) {
    SceneObject* slot = slotRef.get();
    if (!slot || choices == 0) continue;
    // Each slot draws on its own, so a vehicle may appear more than once. The pick is used as an
    // index and must stay below choices: with 4 entries, 0..3.
    const int pick = engine().random().range(0, choices);
    const ParkingJamVehicleEntry* choice = set->_SelecetedVehicle[static_cast<size_t>(pick)].get();
    if (!choice || !choice->Vehicle) continue;
    // The slot gives the position and rotation and is also passed as the parent.
    // InstantiatedVehicle is overwritten on each pass and ends up holding the last one made.
    InstantiatedVehicle = engine().instantiate(*choice->Vehicle, slot->transform().position(),
                                               slot->transform().rotation(), slot);
    // This has to follow the placement, because the flags are worked out from the way the vehicle
    // now faces. A vehicle without a PlayerControl is left as it is.
    if (InstantiatedVehicle)
      if (auto* control = InstantiatedVehicle->getComponent<PlayerControl>())
        control->takeFlagsFromPose(platform::Camera::main());
  }
  TotalVehicles = static_cast<int>(level->VehiclePositions.size());
}

void TQ_ParkingJamGameHandler::LoadingOFF() { setShown(LoadingPannel, false); }

// Gives null for a value outside the enumeration and for surroundings that were not assigned, so
// GameManager checks before activating.
SceneObject* TQ_ParkingJamGameHandler::surroundings(SelectedEnviorment e) const {
  switch (e) {
    case SelectedEnviorment::House_Enviorment: return House_Enviorment.get();
    case SelectedEnviorment::Wheat_Enviorment: return Wheat_Enviorment.get();
    case SelectedEnviorment::Cotton_Enviorment: return Cotton_Enviorment.get();
    case SelectedEnviorment::Park_Enviorment: return Park_Enviorment.get();
    case SelectedEnviorment::City_Enviorment: return City_Enviorment.get();
    case SelectedEnviorment::PolyGonCity_Enviorment: return PolyGonCity_Enviorment.get();
    case SelectedEnviorment::Sea_Enviorment: return Sea_Enviorment.get();
    case SelectedEnviorment::Jungle_Enviorment: return Jungle_Enviorment.get();
  }
  return nullptr;
}

// Follows the same rule as surroundings: null means there is no layout to switch on.
SceneObject* TQ_ParkingJamGameHandler::pathLayout(SelectedPath p) const {
  switch (p) {
    case SelectedPath::TwoByTwo_Path: return TwoByTwo_Path.get();
    case SelectedPath::TwoByThree_Path: return TwoByThree_Path.get();
    case SelectedPath::ThreeByThree_Path: return ThreeByThree_Path.get();
    case SelectedPath::ThreeByTwo_Path: return ThreeByTwo_Path.get();
    case SelectedPath::ThreeByOne_Path: return ThreeByOne_Path.get();
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// winning and the buttons
// ---------------------------------------------------------------------------------------------------------

void TQ_ParkingJamGameHandler::VehicleCounter() {
  TotalVehicles -= 1;
  // Only the call that brings the count to exactly 0 starts the win: from 3, the calls leave 2, 1
  // and 0. A further call would leave -1 and return here, so the win is not started twice.
  if (TotalVehicles != 0) return;
  platform::logInfo("ma kamiyab hoi gaya");
  setShown(GameUi, false);
  if (StarsParticle) StarsParticle->play();
  playOnce(LevelUp.get());
  // The delay leaves two seconds for the stars and the sound before the success panel covers the
  // screen.
  invoke("GameWin", kWinDelay);
}

void TQ_ParkingJamGameHandler::GameWin() {
  // The panel is shown before the ads are looked at, so the win appears with or without an ads
  // manager.
  setShown(SuccessPannel, true);
  // The level's number as the game showed it during play ("Level # 1" for the first), not its index.
  if (LevelCounterText) LevelCounterText->setText(std::to_string(LevelCounter + 1));
  ads::AdsManager* ads = ads::AdsManager::Instance.get();
  if (ads && ads->Interstitials) {
    // An unset panelDelay is passed on as null rather than dereferenced.
    ads->Interstitials->ShowInterWithDelay(panelDelay ? &panelDelay->object() : nullptr, -1, "WIN PJ", nullptr);
  } else {
    platform::logInfo("No ads manager: the win interstitial is skipped");
  }
  sendEvent(&core::ModeEvents::levelWon);
}

void TQ_ParkingJamGameHandler::NextGame() {
  auto& store = platform::prefs();
  // After the last level play starts again at the first.
  const int last = jamMode().levelCount - 1;
  // With a level count of 30, last is 29: finishing level 28 stores 29, and finishing 29 stores 0.
  // Since start has already corrected the store, the value read here is the level being played.
  store.setInt(core::keys::Level, LevelCounter < last ? store.getInt(core::keys::Level) + 1 : 0);
  engine().loadScene(std::string(jamMode().gameplayScene));
  engine().setTimeScale(1);
  // LevelCounter is not changed here, so the event still carries the number of the level just
  // finished.
  sendEvent(&core::ModeEvents::nextLevel);
}

void TQ_ParkingJamGameHandler::RestartGame() {
  // A restart can come from the pause panel, where the time scale is 0, so it is set back to 1.
  // The stored level is untouched, and the reloaded scene builds the same one.
  engine().setTimeScale(1);
  engine().loadScene(std::string(jamMode().gameplayScene));
  sendEvent(&core::ModeEvents::restarted);
}

void TQ_ParkingJamGameHandler::PauseGame() {
  setShown(PausePannel, true);
  // Whatever leads out of the pause must set the scale to 1 again, as ResumeGame, RestartGame,
  // NextGame and LoadMenu do.
  engine().setTimeScale(0);
  sendEvent(&core::ModeEvents::paused);
}

void TQ_ParkingJamGameHandler::ResumeGame() {
  setShown(PausePannel, false);
  engine().setTimeScale(1);
  sendEvent(&core::ModeEvents::resumed);
}

void TQ_ParkingJamGameHandler::LoadMenu() {
  // The menu would otherwise be loaded with time still stopped by the pause. The stored level is
  // kept, and this is the one button here that sends no event.
  engine().setTimeScale(1);
  engine().loadScene(kMainMenuScene);
}

// ---------------------------------------------------------------------------------------------------------
// helpers
// ---------------------------------------------------------------------------------------------------------

void TQ_ParkingJamGameHandler::playOnce(platform::AudioClip* clip) {
  // A missing source or clip means silence, so callers can pass an unset clip's null without
  // checking.
  if (_AudioSource && clip) _AudioSource->playOneShot(clip);
}

// Returns null when there is no template, which lets callers pass an optional one directly. The
// caller does not destroy the result: its removal is scheduled here.
SceneObject* TQ_ParkingJamGameHandler::popUp(platform::Template* what, SceneObject& over, float seconds) {
  if (!what) return nullptr;
  const platform::Vec3 at = over.transform().position() + platform::Vec3{0, kPopUpHeight, 0};
  // No parent is passed, so the pop-up stays where it appeared even if the vehicle drives on. Over
  // a vehicle at (3, 0, 5) it is placed at (3, 2, 5).
  SceneObject* shown = engine().instantiate(*what, at, over.transform().rotation());
  if (shown) engine().destroy(shown, seconds);
  return shown;
}

// The pointer to member picks one event name out of the mode's table, so one helper serves all the
// events. The name is completed with the mode's number and the current LevelCounter, which must be
// settled before the call.
void TQ_ParkingJamGameHandler::sendEvent(std::string_view core::ModeEvents::*which) const {
  platform::analytics().logEvent(core::eventName(jamMode().events.*which, static_cast<int>(core::GameMode::ParkingJam), LevelCounter));
}

}  // namespace parkingjam
