// The sounds the client makes itself for clips that ship no WAV file, by the clip's synth name. The name
// is matched by the words it contains, so "EngineLoop" and "truck_engine" both rumble:
//
//   click, tap                 a short tick (buttons)
//   beep, blip                 a short tone
//   coin, reward               two rising tones
//   success, win, complete     a rising arpeggio
//   fail, lose, error          two falling tones
//   engine, motor, truck       a low rumble that loops without a seam
//   horn                       a two-tone honk
//   drill, crane, hydraulic    a buzzing whine
//   water, spray, pour         hiss
//   whoosh, swipe, wipe        a noise sweep
//
// Any other name plays as a soft tone, so a clip that is heard but not yet designed is still noticed.
#pragma once

#include <string_view>
#include <vector>

namespace app {

// Mono samples in -1..1 at `rate` per second, `seconds` long (at least one sample).
std::vector<float> synthesize(std::string_view name, float seconds, int rate);

// True when the name is one of the sounds above, not the soft tone.
bool knownSynth(std::string_view name);

}  // namespace app
