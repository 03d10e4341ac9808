// Icons the client draws itself for sprites that ship no picture, by the words in the sprite's name
// ("Icons/PauseButton" draws the pause icon). The first word in this order that the name contains wins:
//
//   restart, retry, replay · play, start · pause · home, menu · next, forward · close, cross, exit ·
//   check, tick, done · coin, cash, money · star · lock · setting, gear · mute · sound, music, volume ·
//   gift, reward · video · brake · horn · back, left · right · up · down
//
// An icon fills the largest square centred in its rect, in the image's colour, over a soft shadow so it
// reads on any background.
#pragma once

#include <string_view>

struct ImDrawList;
struct ImVec2;

namespace app {

// Draws the icon the name asks for; false, drawing nothing, when it names none.
bool drawIcon(ImDrawList& list, std::string_view spriteName, const ImVec2& min, const ImVec2& max,
              unsigned color);

}  // namespace app
