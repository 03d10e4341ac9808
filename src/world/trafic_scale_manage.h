// Lays out traffic and people per level. A sub-level's parking point resets the layout through
// resetTraficScale(); the layouts themselves arrive with the traffic work, so for now there is nothing
// to reset.
#pragma once

#include "platform/engine/engine.h"

namespace world {

class TraficScaleManage : public platform::Component {
  ROADCREW_TYPE(TraficScaleManage)
 public:
  static void reflect(platform::TypeBuilder<TraficScaleManage>& t) {
    t.method("resetTraficScale", &TraficScaleManage::resetTraficScale);
  }
  void resetTraficScale() {}
};

}  // namespace world
