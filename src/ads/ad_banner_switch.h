// A link button that opens its page only when the device is online and otherwise shows a
// no-connection notice for 3 s.
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace platform {
class AudioSource;
}

namespace ads {

class ad_banner_switch : public platform::Component {
  ROADCREW_TYPE(ad_banner_switch)
 public:
  bool isInternetAvailable = false;
  platform::Ref<platform::SceneObject> InernetConnectionFail;
  bool checkonce = true;
  platform::Ref<platform::AudioSource> AudioSource;

  static void reflect(platform::TypeBuilder<ad_banner_switch>& t);
  void read_strings(const std::string& url);
  bool IsInternetConnection();
  void closepanel();
};

// Scene data only: marks where a screen's medium rectangle sits.
class MediumBannerHandler : public platform::Component {
  ROADCREW_TYPE(MediumBannerHandler)
 public:
  static void reflect(platform::TypeBuilder<MediumBannerHandler>&) {}
};

}  // namespace ads
