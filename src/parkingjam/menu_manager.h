// The parking jam's older start screen, for a scene that holds it: the level to play and three
// buttons.
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace platform {
class Text;
}

namespace parkingjam {

class MenuManager : public platform::Component {
  ROADCREW_TYPE(MenuManager)
 public:
  platform::Ref<platform::Text> LevelText;
  std::string MoreGamesURL;
  std::string RateUsURL;

  static void reflect(platform::TypeBuilder<MenuManager>& t);
  void start() override;

  void LoadGame();
  void MoreGames();
  void RateUs();
};

}  // namespace parkingjam
