// The parking jam's older in-game companion, for a scene that holds it: a random ambient colour, the
// win screen and the way back.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace platform {
class Camera;
class ParticleSystem;
}  // namespace platform

namespace parkingjam {

class GameManager : public platform::Component {
  ROADCREW_TYPE(GameManager)
 public:
  std::vector<platform::Color> color;  // ambient colours; the first five are drawn from
  bool isActive = false;               // the level is won
  platform::Ref<platform::SceneObject> WinUI;
  platform::Ref<platform::SceneObject> GameUI;
  platform::Ref<platform::Camera> Cam;  // the camera the colour grading is switched on for
  platform::Ref<platform::ParticleSystem> Stars;

  static constexpr int kColourChoices = 5;

  static void reflect(platform::TypeBuilder<GameManager>& t);
  void start() override;

  void GameWin();
  void LoadMenu();
  void RetryLevel();
};

}  // namespace parkingjam
