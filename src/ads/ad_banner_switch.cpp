/*
 * Each read_strings call checks reachability afresh and either hands the URL to the app module or
 * shows the notice object. checkonce lets only the first offline call schedule closepanel and play
 * the sound, and closepanel sets it again.
 */
#include "ads/ad_banner_switch.h"

#include "platform/engine/app.h"
#include "platform/ui/audio.h"

namespace ads {

void ad_banner_switch::reflect(platform::TypeBuilder<ad_banner_switch>& t) {
  using A = ad_banner_switch;
  t.field("isInternetAvailable", &A::isInternetAvailable)
      .field("InernetConnectionFail", &A::InernetConnectionFail)
      .field("checkonce", &A::checkonce)
      .field("AudioSource", &A::AudioSource)
      .method("read_strings", &A::read_strings)
      .method("closepanel", &A::closepanel);
}

bool ad_banner_switch::IsInternetConnection() {
  const platform::Reachability r = engine().module<platform::AppModule>().reachability();
  isInternetAvailable =
      r == platform::Reachability::ViaCarrierNetwork || r == platform::Reachability::ViaLocalAreaNetwork;
  return isInternetAvailable;
}

void ad_banner_switch::read_strings(const std::string& url) {
  if (IsInternetConnection()) {
    engine().module<platform::AppModule>().openUrl(url);
    return;
  }
  if (!InernetConnectionFail) return;
  InernetConnectionFail->setActive(true);
  // While the notice is up, further offline calls stop here: one made 2 s in neither queues a
  // second closepanel nor replays the sound, and the notice still closes at 3 s.
  if (!checkonce) return;
  invoke("closepanel", 3);
  if (AudioSource) AudioSource->play();
  checkonce = false;
}

void ad_banner_switch::closepanel() {
  if (!InernetConnectionFail) return;
  InernetConnectionFail->setActive(false);
  checkonce = true;
}

}  // namespace ads
