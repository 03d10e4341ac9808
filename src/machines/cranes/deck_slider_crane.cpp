/*
 * Handles round changes for the deck-slider cranes. Clearing the step flags sends chains M and N
 * back to their first rows, while chain B resumes at its slider steps because the deck flag is
 * kept.
 */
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

void DeckSliderCrane::advanceTwoRounds(const ObjectRef& roundTwoLoad) {
  platform::logInfo("svsv");
  resetRoundFlags();
  if (RoundOne) {
    setRound(Round::Two);
    LoadObject = roundTwoLoad;
    // Index 1 picks the second entry of every per-round list.
    IndexforRound = 1;
    clearLatches();
  } else if (RoundTwo) {
    setRound(Round::Three);
  }
}

}  // namespace cranes
