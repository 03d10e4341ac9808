#!/usr/bin/env python3
"""Renders the game's icons and its store screenshot with the game itself.

    tools/render_icons.py [BUILD_DIR]    # default build/; needs xvfb-run
    tools/render_icons.py --check        # exit 1 when an icon or the screenshot is missing or the wrong size

The built-in player plays road level 3 in a 1280 x 720 window and the game's own screenshot is taken
while the dumper tips its load. The whole picture is the screenshot the desktop's software centre shows
(data/screenshots/road-dumper.png); the square around the dumper, shrunk, is the icon at each size the
desktop asks for (content/assets/icon_<size>.png, which the window also shows as its own icon). The
pictures are committed; run this again after the dumper changes its look.
"""

import subprocess
import sys
import tempfile
from pathlib import Path

from toolkit import png
from toolkit.output import CONTENT, ROOT

MODE, LEVEL, AT = 0, 2, 56
WINDOW = (1280, 720)
CUT = (350, 190, 310)  # the square around the dumper: left, top, side, in window pixels
ICON_SIZES = (48, 128, 256)
SCREENSHOT = ROOT / "data" / "screenshots" / "road-dumper.png"


def icon_path(size):
    return CONTENT / "assets" / ("icon_%d.png" % size)


def render(binary):
    with tempfile.TemporaryDirectory() as tmp:
        shot = Path(tmp) / "shot.png"
        subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 %dx%dx24" % WINDOW, str(binary), "--data-dir", tmp,
                        "--autoplay", "--mode", str(MODE), "--level", str(LEVEL), "--screenshot", str(shot),
                        "--at", str(AT)], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=600)
        picture = png.read(shot)
    SCREENSHOT.parent.mkdir(parents=True, exist_ok=True)
    SCREENSHOT.write_bytes(png.encode(picture))
    x, y, side = CUT
    square = picture.crop(x, y, side, side)
    for size in ICON_SIZES:
        icon_path(size).write_bytes(png.encode(square.shrink(size, size)))
        print(icon_path(size).relative_to(ROOT))
    print(SCREENSHOT.relative_to(ROOT))


def check():
    wanted = [(icon_path(size), (size, size)) for size in ICON_SIZES] + [(SCREENSHOT, WINDOW)]
    return png.check_sizes(wanted, ROOT, "icon", "tools/render_icons.py")


def main(argv):
    if "--check" in argv:
        return check()
    render(ROOT / (argv[0] if argv else "build") / "roadcrew")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
