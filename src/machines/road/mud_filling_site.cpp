/*
 * Hides one of two mud piles per call; the two operations share no state, so their order is free,
 * and an unset pile is skipped.
 */
#include "machines/road/mud_filling_site.h"

namespace road {

void MudFillingSite::reflect(platform::TypeBuilder<MudFillingSite>& t) {
  t.field("FirstMud", &MudFillingSite::FirstMud)
      .field("SecondMud", &MudFillingSite::SecondMud)
      .method("PickFirstMud", &MudFillingSite::PickFirstMud)
      .method("PickSecondMud", &MudFillingSite::PickSecondMud);
}

void MudFillingSite::PickFirstMud() {
  if (FirstMud) FirstMud->setActive(false);
}

void MudFillingSite::PickSecondMud() {
  if (SecondMud) SecondMud->setActive(false);
}

}  // namespace road
