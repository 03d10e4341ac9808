/*
 * Turns a mode and a 0-based level index into one fixed text. briefingText is the only entry: it
 * rejects indexes out of range, picks the table for the mode and leaves the lookup to at(), which
 * folds the one extra index back onto an earlier entry. Road and transport share a table apart
 * from their first level. All texts are compile-time literals, so a returned view stays valid for
 * the whole run and nobody has to free or copy it.
 */
#include "core/briefing_texts.h"

#include <array>

#include "core/progress_keys.h"

namespace core {

namespace {

// clang-format off
constexpr std::array<std::string_view, kLevelsPerMode> kRoad = {
    "Helo, \n\nThis is Your First Task, We Have a Contract to Build New Road. \n Lets Get Started, First You Have to Take Dumper to Soil Location. Now Hurry up And Go.",
    "Welcome Back, \n\nNow We Have to Take Excavator to Soil Location, And Fill Dumper with Soil With the Help of Excavator. Now Go and Be Safe.",
    "Good Work, \n\nNow We Have to Take Dumper to Road Constuction Site, And Unload Soil On The Road. Now Go and Be Safe.",
    "Nice Work, \n\nTake Road Leveler Truck to Road Constuction Site, And Level All Soil On The Road. Now Go and Have Fun.",
    "Now This is a Difficult Task, You Have To Take WaterTank to WaterPlant.\n There Fill WaterTank With Water.  \n  Then Take WaterTank To Road Constuction Site. \n At the Construction Site You Have to Water Full Road.\nNow Good Luck",
    "Welcome Back, \n\nIts Time to Fill Road With Stones, So First Take Truck to Warehouse. \n Then Fill Truck With Stones. \n Then Tke Truck to Road Construction Site.\nFinally,  Unload Stones on the Road",
    "Helo, \n\nOur Stones is on the Road, So now Use Leveler Truck to Fill and Level Stones On the Road",
    "Nice Going, \n\nYour Next Task is to Take Roller truck To Road Construction Site.\n Then Use Roller Truck to Press All Stones",
    "Hy its Good to See you Again, \n\nNow First Take Road paving Machine to Road Constuction Site, Then take Truck to Warehouse.\n Fill Truck with Asphalt Material.\nThen Take Filled Truck to Construction Site.\nFinally Unload Asphalt Material Into Road paving Machine. ",
    "Welcome Back, \n\nIts Time to Carpet Our Road,\n Use Asphalt paving Machine to Carpet Road and Have Fun.",
    "Welcome Back, \n\nIts Time to Smooth Our Road,\n Use Roller Machine to Smooth Carpet Road, ThenOur Road will be completed"
};

// Transport differs from road only at index 0, so a change to any later road text changes the
// transport briefing of that level too.
constexpr std::string_view kTransportFirst = "Helo, \n\nThis is Your First Task, \n Load Dumpper Truck on Trailer";

// The position in the table is the level index, so reordering entries moves briefings to other
// levels. One entry too many does not compile, but one too few does, and leaves an empty view at
// the end.
constexpr std::array<std::string_view, kLevelsPerMode> kBridge = {
    "Helo, \n\nThis is Your First Task, \n Lets Get Started, First You Have to Take Cran and Load it On Ship. Now Hurry up And Go.",
    "Welcome Back, \n\nNow We Have to Take Ship to Bridge Construction Location, Now Go and Be Safe.",
    "Good Work, \n\nNow Start Bridge Construction, First Pick Magnet Then With Magnet Pic All Pipes And Place Them in Construction Point",
    "Nice Work, \n\nPick Weight and Press Pipes with it. Now Go and Have Fun.",
    "Welcome Back, \n\n You Are Doing Excellent Work. \nPick Digging Machine and clear All Mud and Make Holes Under Pipes .\n Good Luck",
    "Welcome Back, \n\nIts Time to Fill Pipes With Rodes, Take Each Rode And Place it inside Pipes One By One.",
    "Helo, \n\nNow Fill Pipes With Concrete material It will Make Base of Pillar Very Strong ",
    "Nice Going, \n\nYour Next Task is to Pick Pillar Structure And Place it in Piller Construction Point. Then Place Rodes Inside Structure",
    "Hy its Good to See you Again, \n\nNow Your Task is to Fill Pillar Structure with Concrete material.",
    "Welcome Back, \n\nNow Pick Pillar Upper Slab and Place it On Top of Pillar, then Connect Bridge wth Concrete Pillar Support",
    "Welcome Back, \n\nIts Final Step to Complete Bridge. Pick Road Slabs and Place On Bridge "
};
// clang-format on

// One index past the last level still has a briefing: an earlier one again.
constexpr int kRoadExtraSameAs = 9;
// Index 10 is the eleventh text, the final bridge step, whereas the road value 9 repeats the
// carpeting text and not the smoothing one after it.
constexpr int kBridgeExtraSameAs = 10;

// Expects levelIndex from 0 to kLevelsPerMode inclusive; the array's operator[] checks nothing, so
// the caller must have done so.
std::string_view at(const std::array<std::string_view, kLevelsPerMode>& table, int levelIndex, int extraSameAs) {
  // Must come before the lookup, since kLevelsPerMode itself is one past the end of the table.
  if (levelIndex == kLevelsPerMode) levelIndex = extraSameAs;
  return table[static_cast<size_t>(levelIndex)];
}

}  // namespace

std::string_view briefingText(int mode, int levelIndex) {
  // The comparison is > and not >=, because the index equal to kLevelsPerMode is the extra one
  // that at() handles.
  if (levelIndex < 0 || levelIndex > kLevelsPerMode) return {};
  // The cast accepts any number; a value that matches no case drops out of the switch to the empty
  // result.
  switch (static_cast<GameMode>(mode)) {
    case GameMode::Road:
      return at(kRoad, levelIndex, kRoadExtraSameAs);
    case GameMode::Transport:
      // Index 0 gives the trailer text, while index 3 gives kRoad[3], the levelling text.
      return levelIndex == 0 ? kTransportFirst : at(kRoad, levelIndex, kRoadExtraSameAs);
    case GameMode::Bridge:
      return at(kBridge, levelIndex, kBridgeExtraSameAs);
    case GameMode::ParkingJam:
      break;
  }
  return {};
}

}  // namespace core
