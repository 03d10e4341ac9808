// Stand-ins for the panels' step-button components, registered under the type names the dumper and the
// loading trucks look up. They count the pulse stops the machines ask for.
#pragma once

#include "platform/engine/engine.h"
#include "platform/ui/widgets.h"

namespace road_doubles {

class Dumperbtntween : public platform::Component {
  ROADCREW_TYPE(Dumperbtntween)
 public:
  platform::Ref<platform::SceneObject> Dumperbtn;
  platform::Ref<platform::Image> fillImage;
  int stops = 0;

  static void reflect(platform::TypeBuilder<Dumperbtntween>& t) {
    t.field("Dumperbtn", &Dumperbtntween::Dumperbtn)
        .field("fillImage", &Dumperbtntween::fillImage)
        .method("stoptween", &Dumperbtntween::stoptween);
  }
  void stoptween() { ++stops; }
};

class disableanimfillingbtn : public platform::Component {
  ROADCREW_TYPE(disableanimfillingbtn)
 public:
  platform::Ref<platform::SceneObject> watterfillbtn;
  platform::Ref<platform::SceneObject> dumperfillbtn;
  bool onetimewatercheck = true;
  bool onetinedumppercheck = true;
  int stops = 0;

  static void reflect(platform::TypeBuilder<disableanimfillingbtn>& t) {
    t.field("watterfillbtn", &disableanimfillingbtn::watterfillbtn)
        .field("dumperfillbtn", &disableanimfillingbtn::dumperfillbtn)
        .field("onetimewatercheck", &disableanimfillingbtn::onetimewatercheck)
        .field("onetinedumppercheck", &disableanimfillingbtn::onetinedumppercheck)
        .method("stoptween", &disableanimfillingbtn::stoptween);
  }
  void stoptween() { ++stops; }
};

// Registers the stand-ins where the game's own step buttons are not registered.
inline void registerMissingStepButtons(platform::Registry& registry) {
  if (!registry.find("Dumperbtntween")) registry.add<Dumperbtntween>();
  if (!registry.find("disableanimfillingbtn")) registry.add<disableanimfillingbtn>();
}

}  // namespace road_doubles
