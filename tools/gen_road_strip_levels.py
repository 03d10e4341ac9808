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

All five work the same stretch of new road, the continuation of Street 2 east of the town, so the road
a player builds level after level is one road: each level's tiles start with the look the level before
left. The game loads the JSON; this script is only how it is kept. Edit here, run it, commit both.
"""

import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from gen_gameplay_content import (CONTENT, box_collider, checkpoint, comp, mesh, obj, render,  # noqa: E402
                                  write_outputs)

# --------------------------------------------------------------------------------------------------------
# the site
# --------------------------------------------------------------------------------------------------------

# The new road runs east along Street 2's line from the end of the town.
SITE_Z = 20
STRIP_X0, STRIP_X1 = 210.0, 250.0
STRIP_WIDTH = 4.0
STRIP_LENGTH = STRIP_X1 - STRIP_X0
EAST = 90  # the yaw that faces along the strip

# Where a machine waits to start on the strip, and where it parks when the task is done.
STRIP_START = (204, 0, SITE_Z)
FINAL_PARKING = (258, 0, SITE_Z)

# Tile colliders are smaller than the tiles they draw: with gaps between rows wider than a sensor is
# deep, a sensor never meets two rows at once.
COLLIDER_DEPTH = 0.3
TILE_HEIGHT = 0.12
SENSOR_SIZE = (STRIP_WIDTH + 0.4, 1, COLLIDER_DEPTH)

YELLOW = (0.96, 0.74, 0.12)
DARK = (0.12, 0.12, 0.13)
ORANGE = (1, 0.45, 0.1)
RED = (0.85, 0.12, 0.1)
WHITE = (1, 1, 1)
GREY = (0.62, 0.62, 0.6)
# How dark and glossy the roller leaves pressed stones.
PRESSED_METALLIC = 0.85
EARTH_TINT = (0.62, 0.48, 0.34)


def look_at(position, target):
    dx, dy, dz = (t - p for p, t in zip(position, target))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return (round(pitch, 1), round(yaw % 360, 1), 0)


def camera(name, position, target, active=True):
    return obj(name, [comp("Camera")], position=position, rotation=look_at(position, target), active=active)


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
        x = STRIP_X0 + (r + 0.5) * pitch
        for c in range(columns):
            z = SITE_Z - STRIP_WIDTH / 2 + (c + 0.5) * width
            out.append(obj("Tile_%02d_%d" % (r, c), [
                scaled_box_collider(collider, scale, trigger=True), renderer, *extra,
            ], tag=tag, position=(round(x, 4), TILE_HEIGHT / 2, round(z, 4)), scale=scale))
    return obj("Strip", children=out)


def row_boundary(rows, after):
    """The x between row `after` - 1 and row `after`."""
    return STRIP_X0 + after * STRIP_LENGTH / rows


def stop_mark(name, x):
    # Across the strip; the sign stands at its left edge where the driver sees it.
    return obj(name, [box_collider((0.6, 3, STRIP_WIDTH + 1), (0, 1.5, 0), trigger=True)], [
        obj("Post", [mesh("Cylinder", WHITE)], position=(0, 1.1, -STRIP_WIDTH / 2 - 1), scale=(0.12, 2.2, 0.12)),
        obj("Sign", [mesh("Cylinder", RED)], position=(0, 2.4, -STRIP_WIDTH / 2 - 1), rotation=(0, 0, 90),
            scale=(0.9, 0.08, 0.9)),
        obj("Line", [mesh("Plane", RED)], position=(0, 0.13, 0), scale=(0.25, 1, STRIP_WIDTH)),
    ], tag="Stop", position=(round(x, 3), 0, SITE_Z))


def site(ground_texture, ground_tint, ground_material=None):
    """What lies at the site before the level's tiles: the stretch of road as the level before left it."""
    cones = []
    for i, x in enumerate(range(int(STRIP_X0) - 4, int(STRIP_X1) + 6, 8)):
        for side, z in (("L", SITE_Z - STRIP_WIDTH / 2 - 1.6), ("R", SITE_Z + STRIP_WIDTH / 2 + 1.6)):
            cones.append(obj("Cone%s%d" % (side, i), [mesh("Cylinder", ORANGE)], position=(x, 0.4, z),
                             scale=(0.45, 0.8, 0.45)))
    road = surface_material(ground_material) if ground_material else surface(ground_texture, ground_tint)
    return obj("Site", children=[
        obj("Verge", [mesh("Plane", (0.42, 0.4, 0.32))], position=((STRIP_X0 + FINAL_PARKING[0]) / 2 - 2, 0.01, SITE_Z),
            scale=(FINAL_PARKING[0] - STRIP_X0 + 14, 1, STRIP_WIDTH + 6)),
        obj("Road", [road], position=((STRIP_X0 + STRIP_X1) / 2, 0.02, SITE_Z),
            scale=(STRIP_LENGTH, 0.04, STRIP_WIDTH)),
        obj("Cones", children=cones),
    ])


# --------------------------------------------------------------------------------------------------------
# the machines
# --------------------------------------------------------------------------------------------------------

def wheels(positions, diameter=1.1, width=0.5):
    return [obj("Wheel%d" % i, [mesh("Cylinder", (0.08, 0.08, 0.08))], position=p, rotation=(0, 0, 90),
                scale=(diameter, width, diameter)) for i, p in enumerate(positions)]


def guidance_arrow():
    return obj("Arrow", position=(0, 4.6, 0), children=[
        obj("Shape", [mesh("Arrow", (0.2, 0.9, 0.3))], scale=(2, 0.3, 3.2)),
    ])


def sparkle():
    return obj("CheckpointSparkle", [comp("ParticleSystem", loop=False, duration=2.5, emissionRate=40,
                                          color=[1, 0.85, 0.3])], position=(0, 3, 0), active=False)


def driven_by_route(destination, enable_controls=False):
    """The navigator of a machine driven to the site along rings."""
    return comp("VehicleHandler", startPosition="../StartPosition", pointTarget="Arrow", destination=destination,
                CheckPointsParent="../Checkpoints", CheckPointSound="asset:Sound_Checkpoint",
                Partical="CheckpointSparkle", EnableControls=enable_controls)


def vehicle(name, size, max_speed, components, children, position, yaw=EAST):
    return obj(name, [
        comp("Rigidbody"),
        box_collider(size, (0, size[1] / 2, 0)),
        comp("VehicleController", maxSpeed=max_speed),
        *components,
    ], children, tag="Player", position=position, rotation=(0, yaw, 0))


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
        *wheels([(-1.35, 0.6, 1.8), (1.35, 0.6, 1.8), (-1.35, 0.6, -1.8), (1.35, 0.6, -1.8)], 1.2, 0.6),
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


def leveler_to_site(position):
    # Driven to the site with the blade up and nothing before it.
    return vehicle("Leveler", LEVELER_SIZE, 8, [driven_by_route("../SiteEntrance")],
                   [*leveler_body(), guidance_arrow(), sparkle()], position)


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


def roller(name, position, components=(), children=()):
    return vehicle(name, ROLLER_SIZE, 7, components, [*roller_body(), *children], position)


PAVER_SIZE = (3.0, 2.8, 6.0)
SCREED_Z = -3.2


def paver_body():
    return [
        obj("Tracks", [mesh("Box", DARK)], position=(0, 0.45, 0), scale=(2.9, 0.9, 5.2)),
        obj("Hopper", [mesh("Box", YELLOW)], position=(0, 1.5, 1.8), scale=(3.0, 1.2, 2.2)),
        obj("Body", [mesh("Box", YELLOW)], position=(0, 1.6, -0.8), scale=(2.6, 1.4, 3.0)),
        obj("Seat", [mesh("Box", DARK)], position=(0, 2.6, -1.4), scale=(1.4, 0.6, 1.0)),
        obj("Screed", [mesh("Box", (0.3, 0.3, 0.32))], position=(0, 0.35, SCREED_Z + 0.2), scale=(STRIP_WIDTH + 0.3, 0.5, 0.8)),
    ]


def paver(name, position, components=(), children=()):
    return vehicle(name, PAVER_SIZE, 6, components, [*paver_body(), *children], position)


def sensor(name, z, *components, tag=None):
    return obj(name, [box_collider(SENSOR_SIZE, (0, 0.5, 0), trigger=True), *components], tag=tag,
               position=(0, 0, z))


# --------------------------------------------------------------------------------------------------------
# a level: the drive to the site, then the task
# --------------------------------------------------------------------------------------------------------

def final_parking(active, confetti_at=(0, 4, 0)):
    return obj("FinalParking", [
        # Across the far half of the marker: the machine stops dead on touching it, so well inside.
        box_collider((5, 3, 1), (0, 1.5, 1.5), trigger=True),
        comp("ParkingPoint", confetti="Confetti", isfinalparking=True, gameEvent="asset:LevelCompleted_Main",
             disablecontrolls="asset:Input_Disable", FinalCameRotate="../FinalCam"),
    ], [
        obj("Marker", [mesh("Ring", (0.2, 0.9, 0.3))], position=(0, 0.16, 0), scale=(7, 1, 9)),
        obj("Confetti", [comp("ParticleSystem", loop=False, duration=4, emissionRate=80, color=[1, 0.9, 0.2])],
            position=confetti_at, active=False),
    ], tag="parking", position=FINAL_PARKING, rotation=(0, EAST, 0), active=active)


def final_camera():
    return camera("FinalCam", (FINAL_PARKING[0] - 16, 9, SITE_Z - 14), FINAL_PARKING, active=False)


def drive_to_site(machine, start, yaw, rings):
    """Sub-level 1: drive the machine from `start` through `rings` to the start of the strip."""
    return obj("SubLevel1", children=[
        obj("StartPosition", position=start, rotation=(0, yaw, 0)),
        machine,
        obj("Checkpoints", children=[checkpoint("Checkpoint%d" % (i + 1), p, y) for i, (p, y) in enumerate(rings)]),
        obj("SiteEntrance", [
            box_collider((5, 3, 1), (0, 1.5, 1.5), trigger=True),
            comp("ParkingPoint", isfinalparking=False, disablecontrolls="asset:Input_Disable",
                 nextLevel="../../SubLevel2", HideCurrentLevel="..", OffFinalArrow="../%s/Arrow" % machine["name"]),
        ], [
            obj("Marker", [mesh("Ring", (0.2, 0.9, 0.3))], position=(0, 0.16, 0), scale=(7, 1, 9)),
        ], tag="parking", position=STRIP_START, rotation=(0, EAST, 0)),
    ])


def level(name, machine_to_drive, start, yaw, rings, task, site_look, intro_start_target):
    """The level root: two intro shots (the machine, then the site), the site, and the two sub-levels."""
    shot_from = (start[0] - 18 * math.sin(math.radians(yaw)) - 8, 16, start[2] - 18 * math.cos(math.radians(yaw)))
    return obj(name, [comp(
        "Level", waitTimeToStart=5, StartPoint="IntroMachine", secondCam="IntroSite",
        thingsToHide=["IntroMachine"], inputScritable="asset:Input_Car")], [
        camera("IntroMachine", shot_from, intro_start_target),
        camera("IntroSite", (STRIP_X0 - 12, 14, SITE_Z - 16), ((STRIP_X0 + STRIP_X1) / 2, 0, SITE_Z), active=False),
        site(*site_look),
        drive_to_site(machine_to_drive, start, yaw, rings),
        task,
    ])


def task_sub_level(*children):
    return obj("SubLevel2", children=[*children, final_camera()], active=False)


def show_final_parking():
    # The sensor sits on a child of the machine, the machine in the sub-level.
    return [{"target": "../../FinalParking", "method": "SetActive", "arg": True}]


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
    machine = vehicle("Leveler", LEVELER_SIZE, 7, [comp("LevelerController", leveler="asset:Input_Leveler")],
                      [*leveler_body(), *leveler_heaps(heap_color, first, second), blade], STRIP_START)
    strip = tiles(LEVELER_ROWS, 1, "dirt", surface(tile_texture, tile_tint),
                  [comp("DirtRoadHandler", isTexture=True, roadTexture="graded")])
    return task_sub_level(
        machine, strip,
        # Where the blade meets the earth, and where the first heap is spent.
        stop_mark("StopMark1", STRIP_X0 - 0.8),
        stop_mark("StopMark2", row_boundary(LEVELER_ROWS, LEVELER_PASS_TILES)),
        final_parking(active=False),
    )


def level_4():
    start = (110, 0, -40)
    rings = [((110, 0, -12), 0), ((114, 0, 12), 35), ((138, 0, 20), EAST), ((166, 0, 20), EAST), ((192, 0, 20), EAST)]
    return level("Level_4", leveler_to_site(start), start, 0, rings,
                 leveler_task("dirt", EARTH_TINT, (0.45, 0.3, 0.16)), ("dirt", EARTH_TINT), start)


def level_7():
    start = (110, 0, 85)
    rings = [((110, 0, 58), 180), ((113, 0, 30), 160), ((132, 0, 20), EAST), ((162, 0, 20), EAST),
             ((192, 0, 20), EAST)]
    return level("Level_7", leveler_to_site(start), start, 180, rings,
                 leveler_task("gravel", GREY, (0.55, 0.55, 0.53)), ("gravel", GREY), start)


# --------------------------------------------------------------------------------------------------------
# index 7: the roller presses the stones
# --------------------------------------------------------------------------------------------------------

ROLLER_PRESS_LIMIT = 132
# 7 x 19 = 133: the last tile of the strip is the one after the limit, which finishes the task.
ROLLER_PRESS_ROWS, ROLLER_PRESS_COLUMNS = 19, 7


def roller_drums():
    return dict(UseRotate=True, RotateSpeed=1.45, backRoller="BackRoller", frontRoller="FrontRoller")


def level_8():
    start = (40, 0, 20)
    rings = [((66, 0, 20), EAST), ((96, 0, 20), EAST), ((126, 0, 20), EAST), ((156, 0, 20), EAST),
             ((186, 0, 20), EAST)]
    press = sensor("PressSensor", ROLLER_DRUM_Z, comp(
        "NewRollerSensor", valueDrakness=PRESSED_METALLIC, asphaltTexture="compacted", tilesLimit=ROLLER_PRESS_LIMIT,
        OnLevelComplete=show_final_parking()))
    machine = roller("Roller", STRIP_START, [comp("RollerController", rollerController="asset:Input_Roller",
                                                  **roller_drums())], [press])
    task = task_sub_level(
        machine, tiles(ROLLER_PRESS_ROWS, ROLLER_PRESS_COLUMNS, "stone", surface("graded", GREY)),
        final_parking(active=False))
    to_site = roller("Roller", start, [comp("RollerController", **roller_drums()),
                                       driven_by_route("../SiteEntrance")], [guidance_arrow(), sparkle()])
    return level("Level_8", to_site, start, EAST, rings, task, ("graded", GREY), start)


# --------------------------------------------------------------------------------------------------------
# index 9: the paver carpets the road
# --------------------------------------------------------------------------------------------------------

PAVER_LIMIT = 67
# 4 x 17 = 68: the last tile of the strip finishes the task.
PAVER_ROWS, PAVER_COLUMNS = 17, 4
CARPET_ROWS, CARPET_COLUMNS = PAVER_ROWS, PAVER_COLUMNS


def paver_hopper(height):
    return obj("HopperAsphalt", [mesh("Box", (0.1, 0.1, 0.1))], position=(0, 2.1, 1.8), scale=(2.7, height, 1.9))


def level_10():
    # The last stretch of Street 2 to where the new road begins.
    start = (160, 0, 20)
    rings = [((178, 0, 20), EAST), ((194, 0, 20), EAST)]
    hopper = 0.9
    screed = sensor("ScreedSensor", SCREED_Z, comp(
        "CarpatedRoadMachineHandler", asphalt="../HopperAsphalt", asphaltTexture="asphalt",
        rateOfReduction=round((hopper - 0.05) / PAVER_LIMIT, 4), tilesLimit=PAVER_LIMIT,
        OnMudLevelComplete=show_final_parking()))
    # Later sub-levels hand the controls over themselves, a moment after they start.
    machine = paver("Paver", STRIP_START, [comp(
        "VehicleHandler", pointTarget="Arrow", UseCheckPoint=False, EnableControls=True,
        inputControls="asset:Input_Car")], [guidance_arrow(), paver_hopper(hopper), screed])
    task = task_sub_level(
        machine, tiles(PAVER_ROWS, PAVER_COLUMNS, "dirt", surface_material("Material_CompactedStone")),
        final_parking(active=False))
    to_site = paver("Paver", start, [driven_by_route("../SiteEntrance")],
                    [guidance_arrow(), sparkle(), paver_hopper(hopper)])
    return level("Level_10", to_site, start, EAST, rings, task, (None, None, "Material_CompactedStone"), start)


# --------------------------------------------------------------------------------------------------------
# index 10: the roller smooths the carpet
# --------------------------------------------------------------------------------------------------------

def level_11():
    # Down Avenue 2 and left into Street 2.
    start = (110, 0, 62)
    rings = [((110, 0, 40), 180), ((113, 0, 28), 160), ((136, 0, 20), EAST), ((166, 0, 20), EAST),
             ((194, 0, 20), EAST)]
    smooth = sensor("SmoothSensor", ROLLER_DRUM_Z, comp("RollerSensor", valueDrakness=0.9))
    machine = roller("Roller", STRIP_START, [comp("RollerController", rollerController="asset:Input_Roller",
                                                  **roller_drums())], [smooth])
    # The darkening counts nothing: the parking point past the end of the road ends the level.
    task = task_sub_level(
        machine, tiles(CARPET_ROWS, CARPET_COLUMNS, "stone", surface_material("Material_FreshAsphalt")),
        final_parking(active=True))
    to_site = roller("Roller", start, [comp("RollerController", **roller_drums()),
                                       driven_by_route("../SiteEntrance")], [guidance_arrow(), sparkle()])
    return level("Level_11", to_site, start, 180, rings, task, (None, None, "Material_FreshAsphalt"), start)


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
    return write_outputs(outputs(), argv, Path(__file__).name)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
