// The built-in player in the front end: on the main menu it presses play, then the button of the mode it
// is to play (watching the unlock video first when the button is locked); on the level selection it
// presses the level that glows (or the first); on a level's result panel it presses "NEXT", or "HOME" when the mode's
// next level is not built.
#pragma once

#include <memory>

#include "app/autoplay.h"

namespace app {

struct MenuPlan {
  int mode = 0;             // the mode to play ("SelectedMode" values)
  bool backHome = false;    // on a result panel: go home rather than on
  bool firstLevel = false;  // on the level selection: the first level, not the one that glows
};

// The plan is read each frame; the campaign changes it as it goes.
std::unique_ptr<Behaviour> workTheMenus(const MenuPlan& plan);

// The label of a mode's button on the mode selection ("ROAD\n(1)").
const char* modeButtonLabel(int mode);

}  // namespace app
