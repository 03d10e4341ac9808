// The transport mode's dumper: the shared load-out with the transport mode's rules (dumper_load_out.h).
#pragma once

#include "machines/road/dumper_load_out.h"

namespace road {

class DumperControllerTransportMode : public DumperLoadOut {
  ROADCREW_TYPE(DumperControllerTransportMode)
 public:
  DumperControllerTransportMode() : DumperLoadOut(kTransportDumperRules) {}
  static void reflect(platform::TypeBuilder<DumperControllerTransportMode>& t);
};

}  // namespace road
