/*
 * Turns the stored mode and progress into one playable level list, then turns a button press into
 * a scene load. awake picks the panel of the stored mode and start fills that panel's list from
 * the mode's unlock counter, so SelectedMode has to be in the store before this scene opens.
 * Leveling writes the chosen level to the store and starts a routine that asks for an ad, waits a
 * fixed time and loads gameplay. These steps pass mode and level on through the key-value store,
 * not through members.
 */
#include "frontend/level_selection.h"

#include <array>
#include <string>

#include "ads/ads_banner_module.h"
#include "ads/ads_interstitial_module.h"
#include "ads/ads_manager.h"
#include "ads/ads_rewarded_module.h"
#include "core/panel_delay.h"
#include "core/progress_keys.h"
#include "platform/engine/app.h"
#include "platform/services/analytics.h"
#include "platform/store/kv_store.h"
#include "platform/ui/animator.h"
#include "platform/ui/audio.h"
#include "platform/ui/widgets.h"

namespace frontend {

namespace keys = core::keys;
using core::GameMode;

namespace {

void show(const LevelSelection::ObjectRef& o, bool on) {
  if (o) o->setActive(on);
}

void play(const platform::Ref<platform::AudioSource>& sound) {
  if (sound) sound->play();
}

// The mark a won level's button shows, a child found by its name; a button without one shows none.
constexpr const char* kWonMark = "Won";

// Null when the object has fewer children than the index asks for, so a button built without a
// lock or glow is skipped by the callers' checks.
platform::SceneObject* child(platform::SceneObject& o, size_t i) {
  return i < o.transform().childCount() ? &o.transform().child(i).object() : nullptr;
}

ads::AdsManager* adsManager() { return ads::AdsManager::Instance.get(); }

int stored(const char* key) { return platform::prefs().getInt(key); }

}  // namespace

void LevelSelection::reflect(platform::TypeBuilder<LevelSelection>& t) {
  using L = LevelSelection;
  t.field("ClickSound", &L::ClickSound)
      .field("loadingPannel", &L::loadingPannel)
      .field("Mode1LevelPanel", &L::Mode1LevelPanel)
      .field("Mode2LevelPanel", &L::Mode2LevelPanel)
      .field("Mode4LevelPanel", &L::Mode4LevelPanel)
      .field("BackLoading", &L::BackLoading)
      .field("Levels", &L::Levels)
      .field("Mode2Levels", &L::Mode2Levels)
      .field("Mode4Levels", &L::Mode4Levels)
      .field("Mode1LevelSlider", &L::Mode1LevelSlider)
      .field("Mode2LevelSlider", &L::Mode2LevelSlider)
      .field("Mode4LevelSlider", &L::Mode4LevelSlider)
      .field("GlowLevelno", &L::GlowLevelno)
      .field("AnimEngee", &L::AnimEngee)
      .field("FillBar", &L::FillBar)
      .field("panelDelay", &L::panelDelay)
      .method("Leveling", &L::Leveling)
      .method("back", &L::back)
      .method("BackToMain", &L::BackToMain);
}

// The row is the zero-based index of the glowing level: index 3 gives 0.27 on the road list and
// 0.266 on the others. Both tables have to stay the same length, since the one range check uses
// the road table's size for either.
std::optional<float> LevelSelection::scrollFor(bool roadList, int glowLevel) {
  static constexpr std::array<float, 11> road{0.05f, 0.12f, 0.15f, 0.27f, 0.388f, 0.5f,
                                              0.62f, 0.76f, 0.89f, 1.2f,  1.2f};
  static constexpr std::array<float, 11> others{0.019f, 0.042f, 0.166f, 0.266f, 0.37f, 0.488f,
                                                0.59f,  0.696f, 0.8f,   0.92f,  1.0f};
  if (glowLevel < 0 || glowLevel >= static_cast<int>(road.size())) return std::nullopt;
  return roadList ? road[glowLevel] : others[glowLevel];
}

// Each panel is switched either on or off, so a stored mode that is none of the three hides them
// all.
void LevelSelection::awake() {
  const int mode = stored(keys::SelectedMode);
  show(Mode1LevelPanel, mode == static_cast<int>(GameMode::Road));
  show(Mode2LevelPanel, mode == static_cast<int>(GameMode::Bridge));
  show(Mode4LevelPanel, mode == static_cast<int>(GameMode::Transport));
  platform::app().setOrientation(platform::ScreenOrientation::LandscapeLeft);
}

void LevelSelection::start() {
  platform::AppModule& app = platform::app();
  platform::KeyValueStore& store = platform::prefs();
  app.setSleepTimeout(platform::AppModule::kNeverSleep);
  // A counter that reads 0 is raised to 1, so the first button of each mode is open. This has to
  // come before the counters are read below.
  for (const char* unlock : {keys::LevelLock, keys::Mode2LevelLock, keys::Mode4LevelLock})
    if (store.getInt(unlock) == 0) store.setInt(unlock, 1);

  const int mode = stored(keys::SelectedMode);
  const char* unlockKey = nullptr;
  std::vector<ObjectRef>* buttons = nullptr;
  platform::Scrollbar* scroll = nullptr;
  const int current = stored(keys::CurrentLevel);
  if (mode == static_cast<int>(GameMode::Road)) {
    unlockKey = keys::LevelLock;
    buttons = &Levels;
    scroll = Mode1LevelSlider.get();
    const int lock = stored(keys::LevelLock);
    int level = current;
    // A current level above the counter is pulled back to the last open index and stored: with 4
    // open and 6 stored it becomes 3.
    if (level > lock) {
      level = lock - 1;
      store.setInt(keys::CurrentLevel, level);
    }
    // The next level glows if it is open, else this one: with 4 open, level 1 makes 2 glow, while
    // level 3 stays at 3 because index 4 is still closed.
    GlowLevelno = level + 1 < lock ? level + 1 : level;
  } else if (mode == static_cast<int>(GameMode::Bridge)) {
    unlockKey = keys::Mode2LevelLock;
    buttons = &Mode2Levels;
    scroll = Mode2LevelSlider.get();
    // With 5 open, a current level of 2 makes 3 glow. At 4 there is no next open level, and the
    // glow falls back to the bridge's own last played level, since CurrentLevel is shared by the
    // modes.
    GlowLevelno = current + 1 < stored(keys::Mode2LevelLock) ? current + 1 : stored(keys::LastPlayedMode2);
  } else if (mode == static_cast<int>(GameMode::Transport)) {
    unlockKey = keys::Mode4LevelLock;
    buttons = &Mode4Levels;
    scroll = Mode4LevelSlider.get();
    const int lock = stored(keys::Mode4LevelLock);
    // Falls back to the last open index: with 6 open and level 5 stored, 5 glows.
    GlowLevelno = current + 1 < lock ? current + 1 : lock - 1;
  }

  // Null for a mode without a list on this screen; then no button, time scale or scrollbar is
  // touched.
  if (unlockKey) {
    const int open = stored(unlockKey);
    // With the whole mode open there is no next level to point at, so the glow returns to the
    // first button.
    if (open == core::kLevelsPerMode) GlowLevelno = 0;
    engine().setTimeScale(1);
    // The counter may exceed the number of buttons in the list, so the loop stops at the smaller
    // of the two.
    for (int j = 0; j < open && j < static_cast<int>(buttons->size()); ++j) {
      platform::SceneObject* button = (*buttons)[j].get();
      if (!button) continue;
      if (auto* b = button->getComponent<platform::Button>()) b->setInteractable(true);
      if (platform::SceneObject* lock = child(*button, 0)) lock->setActive(false);
      // A level is won once the one after it is open; the last level's win opens nothing, so it keeps
      // no mark.
      if (j + 1 < open)
        if (platform::SceneObject* won = button->find(kWonMark)) won->setActive(true);
      // Checked inside the loop over open levels, so a glow index beyond them lights no button.
      if (j == GlowLevelno) {
        if (platform::SceneObject* glow = child(*button, 2)) glow->setActive(true);
        if (auto* anim = button->getComponent<platform::Animator>()) anim->setEnabled(true);
      }
    }
    if (scroll)
      if (std::optional<float> at = scrollFor(mode == static_cast<int>(GameMode::Road), GlowLevelno))
        scroll->setValue(*at);
  }
  platform::analytics().logEvent("Open_Level_Selection");
  platform::logInfo("Level_Selection_Loaded");
}

// n becomes CurrentLevel only when the mode's counter has reached it; otherwise the stored level
// stays, and the routine still starts.
void LevelSelection::Leveling(int n) {
  play(ClickSound);
  show(loadingPannel, true);
  platform::KeyValueStore& store = platform::prefs();
  const int mode = stored(keys::SelectedMode);
  if (mode == static_cast<int>(GameMode::Road)) {
    if (stored(keys::LevelLock) >= n) store.setInt(keys::CurrentLevel, n);
  } else if (mode == static_cast<int>(GameMode::Bridge)) {
    if (stored(keys::Mode2LevelLock) >= n) {
      store.setInt(keys::CurrentLevel, n);
      store.setInt(keys::LastPlayedMode2, n);
    }
  } else if (mode == static_cast<int>(GameMode::Transport)) {
    if (stored(keys::Mode4LevelLock) >= n) store.setInt(keys::CurrentLevel, n);
  }
  const std::string m = std::to_string(mode);
  // Read back from the store, so the events name the level that was kept and not the n that was
  // passed.
  const std::string l = std::to_string(stored(keys::CurrentLevel));
  platform::analytics().logEvent("Mode_" + m + "_Select_Level_" + l);
  const std::string load = "Level_Load_Mode_" + m + "_Level_" + l;
  platform::analytics().logEvent(load);
  platform::logInfo(load);
  show(loadingPannel, true);
  startRoutine(AdsAndgotoGamePlay());
}

// With an ads manager the scene loads after 0.5 + 0.5 + 2 + 1 = 4 seconds, without one after 0.5 +
// 1 = 1.5. The waits are fixed and do not follow the ad's end. The manager is looked up again
// after a wait instead of being held across it.
platform::Routine LevelSelection::AdsAndgotoGamePlay() {
  if (ads::AdsManager* ads = adsManager(); ads && ads->Interstitials)
    ads->Interstitials->ShowInterWithDelay(panelDelay ? &panelDelay->object() : nullptr, 4, "", nullptr);
  co_await platform::wait(0.5f);
  if (adsManager()) {
    co_await platform::wait(0.5f);
    co_await platform::wait(2);
    if (AnimEngee) AnimEngee->setSpeed(2);
    if (FillBar) FillBar->setSpeed(1.5f);
    co_await platform::wait(1);
  } else {
    co_await platform::wait(1);
  }
  if (ads::AdsManager* ads = adsManager(); ads && ads->Banners) ads->Banners->HideMRec();
  loadGamePlayScene();
}

void LevelSelection::loadGamePlayScene() {
  engine().loadScene(stored(keys::SelectedMode) == static_cast<int>(GameMode::Transport) ? "city_TransportMode"
                                                                                          : "city__");
}

void LevelSelection::back() {
  play(ClickSound);
  show(BackLoading, true);
  // The target is given by name, so a rename of the method has to reach this string too.
  invoke("BackToMain", 4.5f);
}

void LevelSelection::BackToMain() { engine().loadScene("MainMenu"); }

}  // namespace frontend
