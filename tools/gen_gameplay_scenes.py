#!/usr/bin/env python3
"""Writes the gameplay scenes and the sounds the HUD plays.

    tools/gen_gameplay_scenes.py            # rewrites the files below
    tools/gen_gameplay_scenes.py --check    # exit 1 when a committed file differs from what it would write

  content/scenes/NAME.json     each scene of toolkit.scenes.SCENES (city__, city_TransportMode)
  content/resources/UI/*.json  the control panels the scenes' input switcher holds (toolkit/panels.py)
  content/assets/Sound_*.json  the HUD's and the briefing's sounds
  content/assets/Material_Ring*.json  the checkpoint hoops' looks (toolkit/level.py)

A mode's own scene or control panel is an entry in toolkit/scenes.py or toolkit/hud.py.
"""

from toolkit import panels
from toolkit.blocks import material_asset, sound_asset
from toolkit.level import RING_LOOKS
from toolkit.output import asset, main, resource, scene
from toolkit.scenes import SCENES

SOUNDS = {
    "Sound_Click": ("click", 0.1),
    "Sound_Win": ("fanfare", 2.5),
    "Sound_Fail": ("fail", 2.0),
    "Sound_GameplayLoop": ("engine_loop", 8.0),
    "Sound_Typing": ("typing", 0.5),
    "Sound_Checkpoint": ("beep", 0.3),
    "Sound_Success1": ("voice_well_done", 1.5),
    "Sound_Success2": ("voice_great_job", 1.5),
    "Sound_Success3": ("voice_excellent", 1.5),
    "Sound_Encourage1": ("voice_keep_going", 1.2),
    "Sound_Encourage2": ("voice_nice", 1.2),
    "Sound_Encourage3": ("voice_go_on", 1.2),
}


def outputs():
    files = {scene(s.name): s.build() for s in SCENES}
    files.update({resource(path): tree for path, tree in panels.templates().items()})
    files.update({asset(name): sound_asset(*synth) for name, synth in SOUNDS.items()})
    files.update({asset(name): material_asset(*look) for name, look in RING_LOOKS.items()})
    return files


if __name__ == "__main__":
    main(outputs, "tools/gen_gameplay_scenes.py")
