// The road mode's dumper: the shared load-out with the road mode's rules (dumper_load_out.h).
#pragma once

#include "machines/road/dumper_load_out.h"

namespace road {

class DumperController : public DumperLoadOut {
  ROADCREW_TYPE(DumperController)
 public:
  DumperController() : DumperLoadOut(kRoadDumperRules) {}
  static void reflect(platform::TypeBuilder<DumperController>& t);
};

}  // namespace road
