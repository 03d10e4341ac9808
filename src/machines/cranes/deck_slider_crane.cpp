#include "machines/cranes/deck_slider_crane.h"

namespace cranes {

void DeckSliderCrane::resetRoundFlags() {
  CranRotationToPicPillerComplete = CranRotationToDropPillerComplete = false;
  RopeScaleDowntoPicComplete = HockDowntoPickPillerComplete = false;
  RopeUpAfterPicComplete = HockUpafterPicComplete = false;
  RopeDownToDropPillerComplete = HockDownToDropPillerComplete = false;
  RopeUpAfterDropPillerComplete = HockUpAfterDropPillerComplete = false;
  SliderToPicPositionComplete = SliderToDropPositionComplete = false;
}

}  // namespace cranes
