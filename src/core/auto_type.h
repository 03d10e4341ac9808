// The mission statement's briefing: a thumbnail of the level, and the level's briefing typed letter by
// letter with a typing sound, after which the play button shows. On the text label's own object.
#pragma once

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

  static void reflect(platform::TypeBuilder<AutoType>& t);
  void onEnable() override;

  void startTyping(const std::string& statement);

 private:
  // The letters are the routine's own copy, so typing started again meanwhile does not change them.
  platform::Routine TypeText(std::string letters);
  void showThumbnail(platform::Image& shown, platform::Image& hidden, const std::vector<std::string>& sprites);
};

}  // namespace core
