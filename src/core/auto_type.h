// The mission statement's briefing: a thumbnail of the level, and the level's briefing typed letter by
// letter with a typing sound, after which the play button shows. A press on the briefing shows the rest
// of the text at once and ends the typing as its last letter would. On the text label's own object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace platform {
class AudioSource;
class Image;
class Text;
}  // namespace platform

namespace core {

class AutoType : public platform::Component {
  ROADCREW_TYPE(AutoType)
 public:
  platform::Ref<platform::SceneObject> PlayButton;
  float letterPause = 0.2f;                          // seconds after each letter
  platform::Ref<platform::AudioSource> AudioSource;  // the typing sound, taken from the own object
  std::string message;
  platform::Ref<platform::Image> CurrImageMode1;  // the thumbnail of road and transport levels
  platform::Ref<platform::Image> CurrImageMode2;  // the thumbnail of bridge levels
  std::vector<std::string> ThambnailsAllMode1;    // sprites by level index, road and transport
  std::vector<std::string> Mode2ThambnailsAll;    // sprites by level index, bridge
  platform::Ref<platform::Text> textobj;          // taken from the own object
  int Levelno = 0;
  std::string CharText;  // the letters of the text being typed
  // The press area over the briefing that shows the whole text; shown while letters are still to come.
  platform::Ref<platform::SceneObject> SkipButton;

  static void reflect(platform::TypeBuilder<AutoType>& t);
  void onEnable() override;
  // A hidden briefing's typing stops for good, so nothing of it is left to show at once; a typer only
  // switched off goes on typing.
  void onDisable() override {
    if (!object().activeInHierarchy()) typing_.clear();
  }

  void startTyping(const std::string& statement);
  // The letters still to come of every typing under way go into the label at once, and the typing ends:
  // the sound stops and the play button shows. Nothing happens once the typing has ended.
  void ShowWholeText();

 private:
  // One typing under way: its own copy of the letters, so typing started again meanwhile does not change
  // them, and how many of them the label already shows.
  struct Typing {
    platform::RoutineId routine = 0;
    std::string letters;
    size_t typed = 0;
  };
  platform::Routine TypeText(std::shared_ptr<Typing> typing);
  void endTyping();
  void showThumbnail(platform::Image& shown, platform::Image& hidden, const std::vector<std::string>& sprites);

  std::vector<std::shared_ptr<Typing>> typing_;
};

}  // namespace core
