// The main menu's settings panel: the sound switch and the picture quality, each showing what is chosen
// and kept across runs in the store ("SoundOff", "QualityChoice"). The sound buttons call the menu's
// AudioONOff, which sets the volume; the panel sees the volume change and keeps it. The quality buttons
// choose a level, Low to Ultra, or give it back to the game's own tuning ("automatic").
#pragma once

#include <vector>

#include "platform/engine/engine.h"
#include "platform/math/math.h"

namespace frontend {

class SettingsPanel : public platform::Component {
  ROADCREW_TYPE(SettingsPanel)
 public:
  using ObjectRef = platform::Ref<platform::SceneObject>;

  ObjectRef SoundOn;
  ObjectRef SoundOff;
  // Automatic, then Low, Medium, High and Ultra: each a button whose image shows whether it is chosen.
  std::vector<ObjectRef> QualityButtons;
  platform::Color chosenColor{0.3f, 0.78f, 0.35f, 1};
  platform::Color idleColor{1, 1, 1, 1};

  static void reflect(platform::TypeBuilder<SettingsPanel>& t);
  void onEnable() override;
  void update() override;

  // -1: automatic; 0 to 3: Low to Ultra.
  void ChooseQuality(int level);

 private:
  void showChoices();
  bool shownOff_ = false;
};

// What the store keeps of the player's settings, applied to a run as it starts: the volume, and the
// quality level when one was chosen.
void applyStoredSettings(platform::Engine& engine);

}  // namespace frontend
