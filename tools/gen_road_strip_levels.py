#!/usr/bin/env python3
"""Writes the road levels whose task is driving a machine over a strip of road tiles.

    tools/gen_road_strip_levels.py            # rewrites the files below
    tools/gen_road_strip_levels.py --check    # exit 1 when a committed file differs from what it would write

  content/resources/Levels/Level_4.json    index 3: the leveler levels the soil on the new road
  content/resources/Levels/Level_7.json    index 6: the leveler levels the stones
  content/resources/Levels/Level_8.json    index 7: the roller presses the stones
  content/resources/Levels/Level_10.json   index 9: the paver carpets the road
  content/resources/Levels/Level_11.json   index 10: the roller smooths the carpet
  content/assets/Material_*.json           the tile looks that need a metallic value

All five work the middle of the new road that tools/gen_earth_and_stone_levels.py lays out west of
Avenue 2, so the road a player builds level after level is one road: each level's tiles start with the
look the level before left. The game loads the JSON; this script is only how it is kept. Edit here, run it, commit both.
"""

import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from gen_earth_and_stone_levels import (NEW_ROAD_Z, ahead, driven, final_cam_over, final_parking,  # noqa: E402
                                        guidance, level_root, new_road, route, set_active, sub_level_parking,
                                        wheels)
from gen_gameplay_content import CONTENT, box_collider, comp, mesh, obj, render, write_or_check  # noqa: E402

# --------------------------------------------------------------------------------------------------------
# the site
# --------------------------------------------------------------------------------------------------------

# The machines work the new road westwards from Avenue 2, along its middle.
WEST = 270  # the heading along the strip
STRIP_EAST, STRIP_WEST = 86.0, 46.0
STRIP_WIDTH = 4.0
STRIP_LENGTH = STRIP_EAST - STRIP_WEST

# Where a machine comes onto the new road and starts on the strip, and where it parks when it is done.
STRIP_START = (92, 0, NEW_ROAD_Z)
FINAL_PARKING = (38, 0, NEW_ROAD_Z)
# Up Avenue 2 to the new road, as the trucks of the levels before came.
UP_THE_AVENUE = ((110, 0, 50), 0)

# Tile colliders are smaller than the tiles they draw: with gaps between rows wider than a sensor is
# deep, a sensor never meets two rows at once.
COLLIDER_DEPTH = 0.3
TILE_HEIGHT = 0.12
SENSOR_SIZE = (STRIP_WIDTH + 0.4, 1, COLLIDER_DEPTH)

YELLOW = (0.96, 0.74, 0.12)
DARK = (0.12, 0.12, 0.13)
RED = (0.85, 0.12, 0.1)
WHITE = (1, 1, 1)
GREY = (0.62, 0.62, 0.6)
# How dark and glossy the roller leaves pressed stones.
PRESSED_METALLIC = 0.85
EARTH_TINT = (0.62, 0.48, 0.34)


def scaled_box_collider(world_size, scale, center=(0, 0, 0), trigger=False):
    # A collider's size is local and the object's scale applies to it.
    return box_collider([round(w / s, 4) for w, s in zip(world_size, scale)], center, trigger)


# --- tile looks ------------------------------------------------------------------------------------------
# The renderer's patterns go by texture names: "dirt" rough earth, "gravel" loose stones, "asphalt" tar;
# a name without a pattern ("graded", "compacted") draws the flat tint, the look of a surface made smooth.

def surface(texture, tint):
    return comp("MeshRenderer", primitive="Box", color=list(tint), texture=texture)


def surface_material(asset):
    return comp("MeshRenderer", primitive="Box", material="asset:" + asset)


MATERIALS = {
    # Pressed stones: darker and with a sheen, where the roller went.
    "Material_CompactedStone": {"color": list(GREY), "mainTexture": "compacted", "metallic": PRESSED_METALLIC},
    # Fresh asphalt before the roller smooths it.
    "Material_FreshAsphalt": {"color": [1, 1, 1], "mainTexture": "asphalt", "metallic": 0.15},
}


def material_asset(fields):
    return {"type": "Material", "fields": fields}


# --------------------------------------------------------------------------------------------------------
# the strip
# --------------------------------------------------------------------------------------------------------

def tiles(rows, columns, tag, renderer, extra=()):
    """The strip as rows x columns tiles, row 0 nearest the machine's start."""
    pitch = STRIP_LENGTH / rows
    width = STRIP_WIDTH / columns
    scale = (round(pitch - 0.04, 4), TILE_HEIGHT, round(width - 0.04, 4))
    collider = (COLLIDER_DEPTH, 0.3, round(width * 0.8, 4))
    out = []
    for r in range(rows):
        x = STRIP_EAST - (r + 0.5) * pitch
        for c in range(columns):
            z = NEW_ROAD_Z - STRIP_WIDTH / 2 + (c + 0.5) * width
            out.append(obj("Tile_%02d_%d" % (r, c), [
                scaled_box_collider(collider, scale, trigger=True), renderer, *extra,
            ], tag=tag, position=(round(x, 4), TILE_HEIGHT / 2, round(z, 4)), scale=scale))
    return obj("Strip", children=out)


def row_boundary(rows, after):
    """The x between row `after` - 1 and row `after`."""
    return STRIP_EAST - after * STRIP_LENGTH / rows


def stop_mark(name, x):
    # Across the strip; the sign stands at its left edge where the driver sees it.
    return obj(name, [box_collider((0.6, 3, STRIP_WIDTH + 1), (0, 1.5, 0), trigger=True)], [
        obj("Post", [mesh("Cylinder", WHITE)], position=(0, 1.1, -STRIP_WIDTH / 2 - 1), scale=(0.12, 2.2, 0.12)),
        obj("Sign", [mesh("Cylinder", RED)], position=(0, 2.4, -STRIP_WIDTH / 2 - 1), rotation=(0, 0, 90),
            scale=(0.9, 0.08, 0.9)),
        obj("Line", [mesh("Plane", RED)], position=(0, 0.13, 0), scale=(0.25, 1, STRIP_WIDTH)),
    ], tag="Stop", position=(round(x, 3), 0, NEW_ROAD_Z))


def site(lane):
    """The new road, and along its middle the lane the machines build as the level before left it."""
    return obj("Site", children=[
        new_road(),
        obj("Lane", [lane], position=((STRIP_EAST + STRIP_WEST) / 2, 0.02, NEW_ROAD_Z),
            scale=(STRIP_LENGTH, 0.04, STRIP_WIDTH)),
    ])


# --------------------------------------------------------------------------------------------------------
# the machines
# --------------------------------------------------------------------------------------------------------

def working(name, size, max_speed, components, children):
    """A machine at the start of the strip, driven by whatever its controller shows."""
    return obj(name, [
        comp("Rigidbody"),
        box_collider(size, (0, size[1] / 2, 0)),
        comp("VehicleController", maxSpeed=max_speed),
        *components,
    ], children, tag="Player", position=STRIP_START, rotation=(0, WEST, 0))


def to_site(name, size, max_speed, parts, start, yaw, extra=()):
    """The machine as it is driven along the rings to the new road."""
    machine = driven(name, size, max_speed, parts,
                     dict(startPosition="../StartPosition", destination="../SiteEntrance",
                          CheckPointsParent="../Checkpoints"), start, yaw, 4.6)
    machine["components"].extend(extra)
    return machine


LEVELER_SIZE = (2.8, 2.6, 5.6)
BLADE_Z = 3.4


def leveler_body():
    return [
        obj("Chassis", [mesh("Box", DARK)], position=(0, 0.7, 0), scale=(2.6, 0.7, 5.4)),
        obj("Hood", [mesh("Box", YELLOW)], position=(0, 1.35, 0.9), scale=(2.2, 0.9, 2.8)),
        obj("Cab", [mesh("Box", YELLOW)], position=(0, 2.0, -1.5), scale=(2.4, 2.0, 2.0)),
        obj("Window", [mesh("Box", (0.55, 0.75, 0.85))], position=(0, 2.3, -0.49), scale=(2.0, 0.9, 0.05)),
        obj("BladeArms", [mesh("Box", DARK)], position=(0, 0.7, 2.75), scale=(2.0, 0.25, 1.0)),
        obj("BladePlate", [mesh("Box", YELLOW)], position=(0, 0.6, BLADE_Z - 0.15), scale=(STRIP_WIDTH + 0.4, 1.1, 0.25)),
        *wheels(1.35, (1.8, -1.8), 0.6),
    ]


def leveler_heaps(heap_color, first_height, second_height):
    """The earth pushed before the blade: the first heap, and the smaller one left when it is spread."""
    return [
        obj("FrontMain", position=(0, 0, BLADE_Z + 0.7), children=[
            obj("Heap", [mesh("Sphere", heap_color)], scale=(STRIP_WIDTH, first_height, 1.5)),
        ]),
        obj("SecondHeap", [mesh("Sphere", heap_color)], position=(0, 0, BLADE_Z + 0.6),
            scale=(STRIP_WIDTH - 0.3, second_height, 1.3)),
    ]


ROLLER_SIZE = (2.4, 2.8, 5.2)
ROLLER_DRUM_Z = 1.9


def roller_body():
    def drum(pivot, z):
        # The drum turns about its axle, the pivot's own X; the mesh lies along it.
        return obj(pivot, position=(0, 0.8, z), children=[
            obj("Drum", [mesh("Cylinder", (0.35, 0.36, 0.38))], rotation=(0, 0, 90), scale=(1.6, STRIP_WIDTH - 0.2, 1.6)),
            obj("Band", [mesh("Box", YELLOW)], scale=(STRIP_WIDTH - 0.1, 0.15, 0.15)),
        ])
    return [
        drum("FrontRoller", ROLLER_DRUM_Z),
        drum("BackRoller", -ROLLER_DRUM_Z),
        obj("Frame", [mesh("Box", YELLOW)], position=(0, 1.5, 0), scale=(2.3, 1.0, 2.4)),
        obj("Cab", [mesh("Box", YELLOW)], position=(0, 2.5, -0.2), scale=(1.8, 1.2, 1.6)),
        obj("Roof", [mesh("Box", DARK)], position=(0, 3.15, -0.2), scale=(2.0, 0.12, 1.8)),
    ]


def roller_drums(**channel):
    return comp("RollerController", UseRotate=True, RotateSpeed=1.45, backRoller="BackRoller",
                frontRoller="FrontRoller", **channel)


PAVER_SIZE = (3.0, 2.8, 6.0)
SCREED_Z = -3.2


def paver_body(hopper_height):
    return [
        obj("Tracks", [mesh("Box", DARK)], position=(0, 0.45, 0), scale=(2.9, 0.9, 5.2)),
        obj("Hopper", [mesh("Box", YELLOW)], position=(0, 1.5, 1.8), scale=(3.0, 1.2, 2.2)),
        obj("HopperAsphalt", [mesh("Box", (0.1, 0.1, 0.1))], position=(0, 2.1, 1.8), scale=(2.7, hopper_height, 1.9)),
        obj("Body", [mesh("Box", YELLOW)], position=(0, 1.6, -0.8), scale=(2.6, 1.4, 3.0)),
        obj("Seat", [mesh("Box", DARK)], position=(0, 2.6, -1.4), scale=(1.4, 0.6, 1.0)),
        obj("Screed", [mesh("Box", (0.3, 0.3, 0.32))], position=(0, 0.35, SCREED_Z + 0.2), scale=(STRIP_WIDTH + 0.3, 0.5, 0.8)),
    ]


def sensor(name, z, *components, tag=None):
    return obj(name, [box_collider(SENSOR_SIZE, (0, 0.5, 0), trigger=True), *components], tag=tag,
               position=(0, 0, z))


# --------------------------------------------------------------------------------------------------------
# a level: the drive to the site, then the task
# --------------------------------------------------------------------------------------------------------

def with_last_ring(via):
    """The route: the rings `via`, then one halfway from the last of them to the site entrance. Once the
    ring before the last is passed the arrow points at the entrance, so the last ring lies on that way."""
    (x, _, z), _ = via[-1]
    ex, _, ez = STRIP_START
    heading = round(math.degrees(math.atan2(ex - x, ez - z)) % 360, 1)
    return [*via, ((round((x + ex) / 2, 2), 0, round((z + ez) / 2, 2)), heading)]


def drive_to_site(machine, half_length, start, yaw, via):
    """Sub-level 1: drive the machine from `start` along the rings onto the new road."""
    return obj("SubLevel1", children=[
        obj("StartPosition", position=start, rotation=(0, yaw, 0)),
        machine,
        route(with_last_ring(via)),
        sub_level_parking("SiteEntrance", STRIP_START, WEST, half_length, "../%s/Arrow" % machine["name"],
                          "../../SubLevel2"),
    ])


def task(half_length, *children, parking_shown=False):
    """Sub-level 2: the machine's task on the strip and the final parking past its end."""
    return obj("SubLevel2", active=False, children=[
        *children,
        final_cam_over(FINAL_PARKING, WEST),
        final_parking("FinalParking", FINAL_PARKING, WEST, half_length, None, "../FinalCam",
                      active=parking_shown),
    ])


def level(name, start, yaw, rings, machine_to_drive, half_length, lane, sub_level_2):
    # The first shot from behind the machine at its start, the second over the new road from the avenue.
    eye = ahead(start, yaw, -18, side=-5)
    return level_root(name, ((eye[0], 16, eye[2]), start), ((112, 18, 90), ((STRIP_EAST + STRIP_WEST) / 2, 0, NEW_ROAD_Z)), [
        site(lane),
        drive_to_site(machine_to_drive, half_length, start, yaw, rings),
        sub_level_2,
    ])


def show_final_parking():
    # The sensor sits on a child of the machine, the machine in the sub-level.
    return [set_active("../../FinalParking", True)]


# --------------------------------------------------------------------------------------------------------
# index 3 and 6: the leveler over earth, then over stones
# --------------------------------------------------------------------------------------------------------

LEVELER_PASS_TILES = 20  # a pass of the blade; two passes and one tile more finish the strip
LEVELER_ROWS = 2 * LEVELER_PASS_TILES + 1


def leveler_task(tile_texture, tile_tint, heap_color):
    first, second = 1.8, 0.85
    blade = sensor("Blade", BLADE_Z, comp(
        "TracktorFrontSensor", OnMudLevelComplete=show_final_parking(), progress="asset:Progress_Main",
        frontMaterial="../FrontMain/Heap", tilesLimit=LEVELER_PASS_TILES,
        # Each pass spreads its heap down to a thin layer.
        size=round((first - second) / LEVELER_PASS_TILES, 4), size2nd=round((second - 0.1) / LEVELER_PASS_TILES, 4),
        secondFrontMaterial="../SecondHeap", frontMain="../FrontMain", counterDirt=1), tag="dirSensor")
    machine = working("Leveler", LEVELER_SIZE, 7, [comp("LevelerController", leveler="asset:Input_Leveler")],
                      [*leveler_body(), *leveler_heaps(heap_color, first, second), blade])
    strip = tiles(LEVELER_ROWS, 1, "dirt", surface(tile_texture, tile_tint),
                  [comp("DirtRoadHandler", isTexture=True, roadTexture="graded")])
    return task(
        LEVELER_SIZE[2] / 2, machine, strip,
        # Where the blade meets the earth, and where the first heap is spent.
        stop_mark("StopMark1", STRIP_EAST + 0.8),
        stop_mark("StopMark2", row_boundary(LEVELER_ROWS, LEVELER_PASS_TILES)),
    )


def leveler_level(name, start, yaw, rings, texture, tint, heap_color):
    # Driven to the site with the blade up and nothing before it.
    machine = to_site("Leveler", LEVELER_SIZE, 8, leveler_body(), start, yaw)
    return level(name, start, yaw, rings, machine, LEVELER_SIZE[2] / 2, surface(texture, tint),
                 leveler_task(texture, tint, heap_color))


def level_4():
    # Up Avenue 2 from the south.
    rings = [((110, 0, -12), 0), ((110, 0, 24), 0), UP_THE_AVENUE]
    return leveler_level("Level_4", (110, 0, -40), 0, rings, "dirt", EARTH_TINT, (0.45, 0.3, 0.16))


def level_7():
    # Down Avenue 2 from Street 3, right into the new road.
    rings = [((110, 0, 100), 180)]
    return leveler_level("Level_7", (110, 0, 122), 180, rings, "gravel", GREY, (0.55, 0.55, 0.53))


# --------------------------------------------------------------------------------------------------------
# index 7: the roller presses the stones
# --------------------------------------------------------------------------------------------------------

ROLLER_PRESS_LIMIT = 132
# 7 x 19 = 133: the last tile of the strip is the one after the limit, which finishes the task.
ROLLER_PRESS_ROWS, ROLLER_PRESS_COLUMNS = 19, 7


def roller_level(name, start, yaw, rings, lane, sensor_part, tiles_part, parking_shown):
    machine = working("Roller", ROLLER_SIZE, 7, [roller_drums(rollerController="asset:Input_Roller")],
                      [*roller_body(), sensor_part])
    driving = to_site("Roller", ROLLER_SIZE, 7, roller_body(), start, yaw, [roller_drums()])
    return level(name, start, yaw, rings, driving, ROLLER_SIZE[2] / 2, lane,
                 task(ROLLER_SIZE[2] / 2, machine, tiles_part, parking_shown=parking_shown))


def level_8():
    # Along Street 2 from the west, left up Avenue 2.
    rings = [((70, 0, 20), 90), ((98, 0, 22), 70), ((110, 0, 38), 0)]
    press = sensor("PressSensor", ROLLER_DRUM_Z, comp(
        "NewRollerSensor", valueDrakness=PRESSED_METALLIC, asphaltTexture="compacted", tilesLimit=ROLLER_PRESS_LIMIT,
        OnLevelComplete=show_final_parking()))
    return roller_level("Level_8", (40, 0, 20), 90, rings, surface("graded", GREY), press,
                        tiles(ROLLER_PRESS_ROWS, ROLLER_PRESS_COLUMNS, "stone", surface("graded", GREY)), False)


# --------------------------------------------------------------------------------------------------------
# index 9: the paver carpets the road
# --------------------------------------------------------------------------------------------------------

PAVER_LIMIT = 67
# 4 x 17 = 68: the last tile of the strip finishes the task.
PAVER_ROWS, PAVER_COLUMNS = 17, 4
CARPET_ROWS, CARPET_COLUMNS = PAVER_ROWS, PAVER_COLUMNS


def level_10():
    # The paver waits on Avenue 2 where it was left: the last stretch into the new road.
    start = (110, 0, 36)
    hopper = 0.9
    screed = sensor("ScreedSensor", SCREED_Z, comp(
        "CarpatedRoadMachineHandler", asphalt="../HopperAsphalt", asphaltTexture="asphalt",
        rateOfReduction=round((hopper - 0.05) / PAVER_LIMIT, 4), tilesLimit=PAVER_LIMIT,
        OnMudLevelComplete=show_final_parking()))
    # Later sub-levels hand the controls over themselves, a moment after they start; the arrow has no
    # route to show here and hides itself.
    handler = comp("VehicleHandler", pointTarget="Arrow", UseCheckPoint=False, EnableControls=True,
                   inputControls="asset:Input_Car")
    machine = working("Paver", PAVER_SIZE, 6, [handler], [*paver_body(hopper), *guidance(4.6), screed])
    lane = surface_material("Material_CompactedStone")
    driving = to_site("Paver", PAVER_SIZE, 6, paver_body(hopper), start, 0)
    return level("Level_10", start, 0, [UP_THE_AVENUE], driving, PAVER_SIZE[2] / 2, lane,
                 task(PAVER_SIZE[2] / 2, machine, tiles(PAVER_ROWS, PAVER_COLUMNS, "dirt", lane)))


# --------------------------------------------------------------------------------------------------------
# index 10: the roller smooths the carpet
# --------------------------------------------------------------------------------------------------------

def level_11():
    # Along Street 2 from the east, right up Avenue 2.
    rings = [((140, 0, 20), 270), ((118, 0, 24), 315), ((110, 0, 40), 0)]
    smooth = sensor("SmoothSensor", ROLLER_DRUM_Z, comp("RollerSensor", valueDrakness=0.9))
    lane = surface_material("Material_FreshAsphalt")
    # The darkening counts nothing: the parking point past the end of the road, there from the start,
    # ends the level.
    return roller_level("Level_11", (170, 0, 20), 270, rings, lane, smooth,
                        tiles(CARPET_ROWS, CARPET_COLUMNS, "stone", lane), True)


# --------------------------------------------------------------------------------------------------------

def outputs():
    levels = CONTENT / "resources" / "Levels"
    files = {
        levels / "Level_4.json": level_4(),
        levels / "Level_7.json": level_7(),
        levels / "Level_8.json": level_8(),
        levels / "Level_10.json": level_10(),
        levels / "Level_11.json": level_11(),
    }
    for name, fields in MATERIALS.items():
        files[CONTENT / "assets" / (name + ".json")] = material_asset(fields)
    return {path: render(value) + "\n" for path, value in files.items()}


def main(argv):
    return write_or_check(outputs(), argv, "tools/gen_road_strip_levels.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
