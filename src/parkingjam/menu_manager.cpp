/*
 * Shows the stored level once at start, then only answers its buttons by loading a scene or
 * opening a link.
 */
#include "parkingjam/menu_manager.h"

#include "core/progress_keys.h"
#include "platform/engine/app.h"
#include "platform/ui/widgets.h"

namespace parkingjam {

void MenuManager::reflect(platform::TypeBuilder<MenuManager>& t) {
  t.field("LevelText", &MenuManager::LevelText).required()
      .field("MoreGamesURL", &MenuManager::MoreGamesURL)
      .field("RateUsURL", &MenuManager::RateUsURL)
      .method("LoadGame", &MenuManager::LoadGame)
      .method("MoreGames", &MenuManager::MoreGames)
      .method("RateUs", &MenuManager::RateUs);
}

void MenuManager::start() {
  // The stored level counts from 0, so a stored 4 reads "Current Level : 5".
  if (LevelText)
    LevelText->setText("Current Level : " + std::to_string(core::storedProgress(core::keys::Level) + 1));
}

// No level is passed along: the "Game" scene's controller reads the stored one itself.
void MenuManager::LoadGame() { engine().loadScene("Game"); }

void MenuManager::MoreGames() { engine().module<platform::AppModule>().openUrl(MoreGamesURL); }

void MenuManager::RateUs() { engine().module<platform::AppModule>().openUrl(RateUsURL); }

}  // namespace parkingjam
