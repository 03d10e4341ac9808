#include "parkingjam/game_manager.h"

#include <algorithm>

#include "core/progress_keys.h"
#include "platform/store/kv_store.h"
#include "platform/ui/camera.h"
#include "platform/ui/render.h"

namespace parkingjam {

void GameManager::reflect(platform::TypeBuilder<GameManager>& t) {
  t.field("color", &GameManager::color)
      .field("isActive", &GameManager::isActive)
      .field("WinUI", &GameManager::WinUI).required()
      .field("GameUI", &GameManager::GameUI).required()
      .field("Cam", &GameManager::Cam)
      .field("Stars", &GameManager::Stars)
      .method("GameWin", &GameManager::GameWin)
      .method("LoadMenu", &GameManager::LoadMenu)
      .method("RetryLevel", &GameManager::RetryLevel);
}

void GameManager::start() {
  // Five colours are drawn from; a shorter list draws from what it has, an empty one leaves the light.
  const int choices = std::min(kColourChoices, static_cast<int>(color.size()));
  if (choices == 0) return;
  const int pick = engine().random().range(0, choices);
  engine().module<platform::RenderModule>().setAmbientLight(color[static_cast<size_t>(pick)]);
}

void GameManager::GameWin() {
  isActive = true;
  if (WinUI) WinUI->setActive(true);
  if (GameUI) GameUI->setActive(false);
  engine().module<platform::RenderModule>().setColorGrading(true);
  if (Stars) Stars->play();
  auto& store = platform::prefs();
  store.setInt(core::keys::Level, core::storedProgress(core::keys::Level) + 1);
}

// The game's menu scene is "MainMenu"; there is no scene called "Menu", so asking for that one would
// leave the button doing nothing.
void GameManager::LoadMenu() { engine().loadScene("MainMenu"); }

void GameManager::RetryLevel() { engine().loadScene("Game"); }

}  // namespace parkingjam
