#!/usr/bin/env python3
"""Writes the machines' templates and what they share: their sounds and the looks of the road they build.

    tools/gen_machines.py            # rewrites the files below
    tools/gen_machines.py --check    # exit 1 when a committed file differs from what it would write

  content/resources/Prefabs/NAME.json        each machine as it is driven along a route
  content/resources/Prefabs/Looks/NAME.json  what it looks like (toolkit/machines.py)
  content/assets/Sound_Hydraulic.json, Sound_Clunk.json   the machines' motion sounds
  content/assets/Material_*.json             the road looks that need a metallic value
  content/assets/levelled_grit.png           the look of levelled stones
"""

from toolkit import machines, road
from toolkit.blocks import sound_asset
from toolkit.output import asset, main, resource

SOUNDS = {
    "Sound_Hydraulic": ("hydraulic", 2.0),
    "Sound_Clunk": ("clunk", 0.4),
}


def outputs():
    files = {resource(path): tree for path, tree in machines.templates().items()}
    files.update({asset(name): sound_asset(*synth) for name, synth in SOUNDS.items()})
    files.update({asset(name): value for name, value in road.material_assets().items()})
    files[asset(road.STONES_GRADED_TEXTURE).with_suffix(".png")] = road.levelled_grit_picture()
    return files


if __name__ == "__main__":
    main(outputs, "tools/gen_machines.py")
