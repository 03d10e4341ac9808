#!/usr/bin/env python3
"""Renders the mission panel's picture of each level, its machine at work, with the game itself.

    tools/render_mission_pictures.py [BUILD_DIR]    # default build/; needs xvfb-run
    tools/render_mission_pictures.py --modes        # only the mode cards' pictures
    tools/render_mission_pictures.py --check        # exit 1 when a level or a mode has no picture

For each entry of a generator's MISSION_PICTURES (level index -> the game time of the shot, the centre
of the square cut from the 1280 x 720 window, and optionally the square's side), the built-in player plays the level in a window
and the game's own screenshot is taken at that moment; the square is shrunk to 256 x 256 and written to
content/assets/<the generator's thumbnail name>.png, the sprite the mission panel shows for that level.
The pictures are committed; run this again after a level changes its look.

The mode cards of the main menu show a picture of each mode the same way: gen_front_end.py's
MODE_SHOTS (the picture's name -> mode, level, game time, the centre of the cut and its size), shrunk
to MODE_SIZE.
"""

import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import gen_bridge_levels
import gen_front_end
import gen_road_levels
from toolkit import png
from toolkit.output import CONTENT, ROOT

SIZE = 256
CUT = 460  # the square cut from the window, in window pixels
GENERATORS = [gen_road_levels, gen_bridge_levels]  # each with MODE, THUMBNAIL (a format with the level index) and MISSION_PICTURES


def shot(binary, mode, level, at, out):
    with tempfile.TemporaryDirectory() as data:
        subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", str(binary), "--data-dir", data, "--autoplay",
                        "--mode", str(mode), "--level", str(level), "--screenshot", str(out), "--at", str(at)],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)


def render(binary, gen, level, entry, tmp):
    at, centre, cut = (*entry, CUT) if len(entry) == 2 else entry
    window = Path(tmp) / ("shot_%d_%d.png" % (gen.MODE, level))
    shot(binary, gen.MODE, level, at, window)
    picture = png.read(window)
    cx, cy = centre
    x = min(max(cx - cut // 2, 0), picture.width - cut)
    y = min(max(cy - cut // 2, 0), picture.height - cut)
    out = CONTENT / "assets" / (gen.THUMBNAIL % (level + 1) + ".png")
    out.write_bytes(png.encode(picture.crop(x, y, cut, cut).shrink(SIZE, SIZE)))
    return "%s: level %d at %.1f s" % (out.relative_to(ROOT), level, at)


MODE_SIZE = (372, 170)


def render_mode(binary, name, entry, tmp):
    mode, level, at, (cx, cy), (w, h) = entry
    window = Path(tmp) / ("mode_%s.png" % name)
    shot(binary, mode, level, at, window)
    picture = png.read(window)
    x = min(max(cx - w // 2, 0), picture.width - w)
    y = min(max(cy - h // 2, 0), picture.height - h)
    out = CONTENT / "assets" / (name + ".png")
    out.write_bytes(png.encode(picture.crop(x, y, w, h).shrink(*MODE_SIZE)))
    return "%s: mode %d level %d at %.1f s" % (out.relative_to(ROOT), mode, level, at)


def expected():
    """Every picture these shots write, with its size."""
    out = [(CONTENT / "assets" / (gen.THUMBNAIL % (level + 1) + ".png"), (SIZE, SIZE))
           for gen in GENERATORS for level in sorted(gen.MISSION_PICTURES)]
    out += [(CONTENT / "assets" / (name + ".png"), MODE_SIZE) for name in sorted(gen_front_end.MODE_SHOTS)]
    return out


def check():
    return png.check_sizes(expected(), ROOT, "mission picture", "tools/render_mission_pictures.py")


def main(argv):
    if "--check" in argv:
        return check()
    args = [a for a in argv if not a.startswith("--")]
    binary = ROOT / (args[0] if args else "build") / "roadcrew"
    with tempfile.TemporaryDirectory() as tmp, ThreadPoolExecutor(4) as pool:
        only_modes = "--modes" in argv
        jobs = [] if only_modes else [pool.submit(render, binary, gen, level, entry, tmp)
                                      for gen in GENERATORS for level, entry in sorted(gen.MISSION_PICTURES.items())]
        jobs += [pool.submit(render_mode, binary, name, entry, tmp)
                 for name, entry in sorted(gen_front_end.MODE_SHOTS.items())]
        for job in jobs:
            print(job.result())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
