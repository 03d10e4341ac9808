#!/usr/bin/env python3
"""Writes the road levels that move earth and stones, from one description.

    tools/gen_earth_and_stone_levels.py            # rewrites the files below
    tools/gen_earth_and_stone_levels.py --check    # exit 1 when a committed file differs from what it would write

  content/resources/Levels/Level_2.json   road level index 1: the excavator fills the dumper at the soil location
  content/resources/Levels/Level_3.json   road level index 2: the dumper unloads the soil on the new road
  content/resources/Levels/Level_6.json   road level index 5: the stone truck loads at the warehouse, unloads on the road
  content/assets/Sound_Hydraulic.json, Sound_Clunk.json   the machines' motion sounds

Where things are, in the town of tools/gen_gameplay_content.py:
  the soil location   the open lot north of Street 2 between x 39 and 103 (the first level's soil heap)
  the new road        the earth road being built along z = 74, from Avenue 2 (x = 110) west to x = 10
  the warehouse       north of Street 2 at x = 150, its loading gantry over the street's north lane

The game loads the JSON; this script is only how it is kept. Edit here, run it, commit both.
"""

import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import gen_gameplay_content as town  # noqa: E402
from gen_gameplay_content import box_collider, comp, ground_mesh, mesh, obj  # noqa: E402

LEVELS = town.CONTENT / "resources" / "Levels"

SOUNDS = {
    "Sound_Hydraulic": ("hydraulic", 2.0),
    "Sound_Clunk": ("clunk", 0.4),
}

YELLOW = town.YELLOW
SOIL = town.SOIL
DARK = (0.2, 0.2, 0.22)
TYRE = (0.08, 0.08, 0.08)
STONE = (0.58, 0.58, 0.6)
EARTH_ROAD = (0.5, 0.37, 0.22)
BLUE = (0.2, 0.42, 0.75)
CONCRETE = (0.72, 0.7, 0.66)
ORANGE = (1, 0.55, 0.1)
DUMPER_BED = (0.85, 0.62, 0.1)
TRUCK_BED = (0.45, 0.47, 0.5)


# --------------------------------------------------------------------------------------------------------
# placing things
# --------------------------------------------------------------------------------------------------------

def ahead(position, yaw, distance, side=0.0):
    """The point `distance` along the heading `yaw` (degrees) from `position`, `side` to its right."""
    r = math.radians(yaw)
    x, y, z = position
    return (round(x + distance * math.sin(r) + side * math.cos(r), 2), y,
            round(z + distance * math.cos(r) - side * math.sin(r), 2))


def look_at(eye, target):
    """The camera rotation (pitch, yaw, 0) from `eye` towards `target`."""
    dx, dy, dz = (t - e for t, e in zip(target, eye))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return (round(pitch, 1), round(yaw % 360, 1), 0)


def at_height(point, y):
    return (point[0], y, point[2])


def set_active(target, on):
    # A response on the object itself: no component named.
    return {"target": target, "method": "SetActive", "arg": on}


def camera(name, eye, target, active=True):
    return obj(name, [comp("Camera")], position=eye, rotation=look_at(eye, target), active=active)


def sound(name, clip, loop=False, active=True):
    return obj(name, [town.audio(clip, 0.8, loop=loop, play_on_enable=loop)], active=active)


def particles(name, color, position=(0, 0, 0), rate=40, active=False, loop=True, duration=5):
    return obj(name, [comp("ParticleSystem", loop=loop, duration=duration, emissionRate=rate, color=list(color))],
               position=position, active=active)


def wheels(half_width, axles, radius=0.55):
    out = []
    for i, z in enumerate(axles):
        for side, x in (("L", -half_width), ("R", half_width)):
            out.append(obj("Wheel%d%s" % (i + 1, side), [mesh("Cylinder", TYRE)], position=(x, radius, z),
                           rotation=(0, 0, 90), scale=(2 * radius, 0.5, 2 * radius)))
    return out


def guidance(height):
    # The arrow the vehicle handler turns towards the next ring, and the sparkle of a ring passed.
    return [
        obj("Arrow", position=(0, height, 0), children=[
            obj("Shape", [mesh("Arrow", (0.2, 0.9, 0.3))], scale=(2, 0.3, 3.2)),
        ]),
        obj("CheckpointSparkle", [comp("ParticleSystem", loop=False, duration=2.5, emissionRate=40,
                                       color=[1, 0.85, 0.3])], position=(0, 3, 0), active=False),
    ]


def driven(name, size, max_speed, parts, handler, position, yaw, arrow_height):
    """A vehicle the driving controls drive, its route and arrow set by `handler`'s fields."""
    fields = dict(pointTarget="Arrow", CheckPointSound="asset:Sound_Checkpoint", Partical="CheckpointSparkle",
                  EnableControls=False)
    fields.update(handler)
    return obj(name, [
        comp("Rigidbody"),
        box_collider(size, (0, size[1] / 2, 0)),
        comp("VehicleController", maxSpeed=max_speed),
        comp("VehicleHandler", **fields),
    ], [*parts, *guidance(arrow_height)], tag="Player", position=position, rotation=(0, yaw, 0))


def route(rings):
    return obj("Checkpoints", children=[town.checkpoint("Checkpoint%d" % (i + 1), p, yaw)
                                        for i, (p, yaw) in enumerate(rings)])


def stop_zone(name, stop, yaw, half_length, components=(), tag="parking", children=(), marker=(5, 1, 8),
              active=True):
    """A marked spot where a vehicle of this half length stops dead, centred on the marker.

    The trigger lies across the far end of the marker: a vehicle freezes the moment it touches a
    "parking" trigger, so its nose meets the trigger just as its middle reaches the spot."""
    return obj(name, [box_collider((5, 3, 1), (0, 1.5, half_length + 0.5), trigger=True), *components], [
        obj("Marker", [mesh("Ring", (0.2, 0.9, 0.3))], position=(0, 0.06, 0), scale=marker),
        *children,
    ], tag=tag, position=stop, rotation=(0, yaw, 0), active=active)


def final_parking(name, stop, yaw, half_length, arrow, final_cam, active=True):
    return stop_zone(name, stop, yaw, half_length, [
        comp("ParkingPoint", confetti="Confetti", isfinalparking=True, gameEvent="asset:LevelCompleted_Main",
             disablecontrolls="asset:Input_Disable", OffFinalArrow=arrow, FinalCameRotate=final_cam),
    ], children=[particles("Confetti", (1, 0.9, 0.2), (0, 4, 0), 80, loop=False, duration=4)], active=active)


def sub_level_parking(name, stop, yaw, half_length, arrow, next_level, marker=(5, 1, 8)):
    return stop_zone(name, stop, yaw, half_length, [
        comp("ParkingPoint", confetti="Confetti", isfinalparking=False, disablecontrolls="asset:Input_Disable",
             subLevelEvent="asset:SubLevelCompleted_Main", nextLevel=next_level, HideCurrentLevel="..",
             IsTocallUIfading=True, OffFinalArrow=arrow),
    ], children=[particles("Confetti", (1, 0.9, 0.2), (0, 4, 0), 80, loop=False, duration=4)], marker=marker)


def level_root(name, overview, second, children):
    """The level: the first shot over the vehicle, the second at where the task is, then the driving."""
    return obj(name, [comp("Level", waitTimeToStart=5, StartPoint="IntroOverview", secondCam="IntroTask",
                           thingsToHide=["IntroOverview"], inputScritable="asset:Input_Car")], [
        camera("IntroOverview", *overview),
        camera("IntroTask", *second, active=False),
        *children,
    ])


# --------------------------------------------------------------------------------------------------------
# machines
# --------------------------------------------------------------------------------------------------------

EXCAVATOR_SIZE = (3.2, 3, 5)
EXCAVATOR_BOOM = 5.5       # from the boom's pivot to the bucket's
EXCAVATOR_PIVOT_AHEAD = 1  # the boom's pivot ahead of the turntable


def excavator_parts():
    """Tracks, the turning body, the boom, the bucket's curl and dump pivots and the sand it carries.

    The body swings the boom round; pitching the boom down by 15 degrees puts the bucket on the ground
    6.3 m from the turntable, raising it by 7 lifts the bucket clear of a dumper's bed at the same reach."""
    bucket = obj("Dump", children=[
        obj("Bucket", [mesh("Box", DARK)], position=(0, -0.35, 0.35), scale=(1.3, 0.8, 0.9)),
        obj("Teeth", [mesh("Box", (0.5, 0.5, 0.52))], position=(0, -0.7, 0.85), scale=(1.3, 0.12, 0.15)),
        obj("BucketSand", [mesh("Sphere", SOIL)], position=(0, 0.1, 0.35), scale=(1.1, 0.55, 0.75), active=False),
    ])
    boom = obj("Boom", position=(0, 1.7, EXCAVATOR_PIVOT_AHEAD), rotation=(-15, 0, 0), children=[
        obj("Arm", [mesh("Box", YELLOW)], position=(0, 0, EXCAVATOR_BOOM / 2), scale=(0.55, 0.6, EXCAVATOR_BOOM)),
        obj("Ram", [mesh("Cylinder", (0.75, 0.75, 0.78))], position=(0, -0.45, 1.6), rotation=(80, 0, 0),
            scale=(0.22, 1.4, 0.22)),
        obj("Curl", position=(0, 0, EXCAVATOR_BOOM), children=[bucket]),
    ])
    body = obj("Body", position=(0, 1.2, 0), children=[
        obj("House", [mesh("Box", YELLOW)], position=(0, 0.55, -0.5), scale=(2.9, 1.1, 2.8)),
        obj("Counterweight", [mesh("Box", DARK)], position=(0, 0.6, -2.0), scale=(2.9, 0.9, 0.6)),
        obj("Cab", [mesh("Box", YELLOW)], position=(-0.75, 1.6, 0.35), scale=(1.3, 1.3, 1.5)),
        obj("Window", [mesh("Box", (0.25, 0.4, 0.55))], position=(-0.75, 1.75, 1.11), scale=(1.1, 0.8, 0.02)),
        boom,
    ])
    return [
        obj("TrackL", [mesh("Box", TYRE)], position=(-1.25, 0.45, 0), scale=(0.75, 0.9, 4.6)),
        obj("TrackR", [mesh("Box", TYRE)], position=(1.25, 0.45, 0), scale=(0.75, 0.9, 4.6)),
        obj("Frame", [mesh("Box", DARK)], position=(0, 0.95, 0), scale=(2, 0.5, 3)),
        body,
    ]


# Where a load stands in a tipper's body: the body turns about its hinge at the back of the bed.
BED_HINGE = (0, 1.0, -2.8)   # in the truck
BED_SIZE = (2.5, 1.6, 3.8)   # the bed's box, from the hinge forwards
TIPPER_SIZE = (2.6, 2.4, 6)
LOAD_SIZE = (2.3, 1.2, 3.5)  # a full load's mound; a third of it shows above the rim


def tipper_parts(color, load=(), bed_color=DUMPER_BED):
    """A tipper truck: chassis, cab, wheels and the body that tips about its hinge with `load` in it."""
    bed_h, bed_l = BED_SIZE[1], BED_SIZE[2]
    body = obj("Body", position=BED_HINGE, children=[
        obj("Bed", [mesh("Box", bed_color)], position=(0, bed_h / 2, bed_l / 2), scale=BED_SIZE),
        *load,
    ])
    return [
        obj("Chassis", [mesh("Box", DARK)], position=(0, 0.6, 0), scale=(2.5, 0.6, 6)),
        obj("Cab", [mesh("Box", color)], position=(0, 1.9, 2.1), scale=(2.4, 2, 1.7)),
        obj("Windscreen", [mesh("Box", (0.25, 0.4, 0.55))], position=(0, 2.3, 2.96), scale=(2.1, 0.8, 0.02)),
        *wheels(1.3, (2, -2)),
        body,
    ]


def full_load(name, color):
    """A full load in the body: a mound whose top stands a metre over the rim. Scaling the holder flat
    sinks it into the bed."""
    bed_h, bed_l = BED_SIZE[1], BED_SIZE[2]
    return obj(name, position=(0, bed_h - 0.2, bed_l / 2), children=[
        obj("Mound", [mesh("Sphere", color)], position=(0, 0.6, 0), scale=LOAD_SIZE),
    ])


# The excavator raises the sand heap in the dumper's body from here to -3.5 after the first bucket and to
# 4.5 after the second (local y of the heap, at x 0.6 and z -3.4); the frame it stands in maps those to the
# bed: empty under the rim, half a load just over it, a full one a metre over.
SAND_FRAME_Y_SCALE = 0.0875
SAND_EMPTY, SAND_HALF = -9, -3.5
SAND_X, SAND_Z = 0.6, -3.4


def sand_frame():
    bed_h, bed_l = BED_SIZE[1], BED_SIZE[2]
    half_top = bed_h + 0.3
    frame_y = half_top - SAND_HALF * SAND_FRAME_Y_SCALE - LOAD_SIZE[1] / 2
    return obj("SandFrame", position=(-SAND_X, round(frame_y, 4), bed_l / 2 - SAND_Z),
               scale=(1, SAND_FRAME_Y_SCALE, 1), children=[
        obj("TruckSand", position=(SAND_X, SAND_EMPTY, SAND_Z), children=[
            obj("Mound", [mesh("Sphere", SOIL)], scale=(LOAD_SIZE[0], round(LOAD_SIZE[1] / SAND_FRAME_Y_SCALE, 4),
                                                       LOAD_SIZE[2])),
        ]),
    ])


def ground_heap(name, position, yaw, color, size):
    """A heap poured on the ground: it grows from nearly nothing to its full size."""
    return obj(name, children=[
        obj("Mound", [mesh("Sphere", color)], position=(0, size[1] * 0.3, 0), scale=size),
    ], position=position, rotation=(0, yaw, 0), scale=(0.05, 0.05, 0.05))


def unload_setup(truck_name, color, bed_color, load_color, stop, yaw, heap_size, onward):
    """The truck at the unload spot with its tipping body and load, the heap it pours, a camera from the
    side while it pours, then the way on to the final parking."""
    heap_at = ahead(stop, yaw, -6.5)
    truck = driven(truck_name, TIPPER_SIZE, 12, [
        *tipper_parts(color, [full_load("Load", load_color)], bed_color),
        particles("Dust", load_color, (0, 1.5, -4.5), 60),
        sound("MovingSound", "Sound_Hydraulic", loop=True, active=False),
    ], dict(destination="../../SiteParking", CheckPointsParent="../Checkpoints"), stop, yaw, 4.4)
    truck["components"].append(comp(
        "DumperController", LoadOut="Body", dustLoadOut=["Body/Load"], dustOnGround=["../Heap"],
        dustScaleOut=[1, 0.02, 1], dustScaleIn=[1, 1, 1], dustParticles="Dust",
        actionEvent=[set_active("../UnloadCam", False)],
        dumpercontrolls="asset:Input_DumperUnload", CarControll="asset:Input_Car", Moving="MovingSound"))
    return [
        truck,
        ground_heap("Heap", heap_at, yaw, load_color, heap_size),
        camera("UnloadCam", at_height(ahead(stop, yaw, -3, side=-16), 7), at_height(ahead(stop, yaw, -3.5), 1.5)),
        route(onward),
    ]


# --------------------------------------------------------------------------------------------------------
# the places
# --------------------------------------------------------------------------------------------------------

NEW_ROAD_Z = 74
NEW_ROAD_EAST, NEW_ROAD_WEST = 103, 10
UNLOAD_YAW = -103 % 360      # the tipping body turns to this heading, so the truck stands so
UNLOAD_STOP = (80, 0, NEW_ROAD_Z)
SITE_PARKING = (30, 0, 73)

# From Avenue 2 into the new road, ending on the heading the truck tips at.
TO_THE_UNLOAD_SPOT = [
    ((110, 0, 52), 0),
    ((106, 0, 70), 320),
    (ahead(UNLOAD_STOP, UNLOAD_YAW, -15), UNLOAD_YAW),
]
# On from the unload spot to the parking at the far end of the new road.
TO_THE_SITE_PARKING = [
    ((62, 0, 71), 265),
    ((46, 0, 72.5), 275),
]


def new_road():
    """The road being built: an earth bed from the avenue to its far end, barriers across that end, cones
    along its sides."""
    length = NEW_ROAD_EAST - NEW_ROAD_WEST
    middle = (NEW_ROAD_EAST + NEW_ROAD_WEST) / 2
    barriers = [obj("Barrier%d" % (i + 1), [mesh("Box", ORANGE)], position=(NEW_ROAD_WEST - 1, 0.6, NEW_ROAD_Z + dz),
                    scale=(0.4, 1.2, 3)) for i, dz in enumerate((-4, 0, 4))]
    cones = [obj("Cone%d" % (i + 1), [mesh("Cylinder", ORANGE)], position=(x, 0.45, NEW_ROAD_Z + side * 6.6),
                 scale=(0.45, 0.9, 0.45))
             for i, (x, side) in enumerate((x, s) for x in range(NEW_ROAD_WEST + 8, NEW_ROAD_EAST, 16) for s in (-1, 1))]
    return obj("NewRoad", children=[
        obj("EarthBed", [ground_mesh(EARTH_ROAD)], position=(middle, 0.03, NEW_ROAD_Z), scale=(length, 1, 12)),
        obj("Link", [ground_mesh(EARTH_ROAD)], position=(NEW_ROAD_EAST + 1, 0.028, NEW_ROAD_Z), scale=(4, 1, 12)),
        *barriers,
        *cones,
    ])


def final_cam_over(stop, yaw):
    eye = ahead(stop, yaw, 14, side=10)
    return camera("FinalCam", (eye[0], 9, eye[2]), (stop[0], 1, stop[2]), active=False)


def unload_spot(setup):
    """Where the truck stops on the new road; arriving swaps its sub-level for the unload set-up `setup`
    and shows the parking it goes on to."""
    return stop_zone("UnloadSpot", UNLOAD_STOP, UNLOAD_YAW, TIPPER_SIZE[2] / 2, [
        comp("DumperUnload", UnloadObjects="../../" + setup, Part_1Objects="..", nextParkingPoint="../../SiteParking"),
    ])


def unload_and_park(setup, truck_name, color, bed_color, load_color, heap_size):
    """The unload set-up (a sub-level shown by the unload spot) and the final parking it leads to."""
    unload = obj(setup, active=False, children=[
        *unload_setup(truck_name, color, bed_color, load_color, UNLOAD_STOP, UNLOAD_YAW, heap_size, TO_THE_SITE_PARKING),
        final_cam_over(SITE_PARKING, 270),
    ])
    parking = final_parking("SiteParking", SITE_PARKING, 270, TIPPER_SIZE[2] / 2,
                            "../%s/%s/Arrow" % (setup, truck_name), "../%s/FinalCam" % setup, active=False)
    return [unload, parking]


# --------------------------------------------------------------------------------------------------------
# road level index 1: take the excavator to the soil location and fill the dumper
# --------------------------------------------------------------------------------------------------------

# The excavator stops facing east with the dumper ahead of its swing to the left and the dig site to the
# right: the swing targets of the dig sequence are world headings, 180 (south) to dig, 90 (east) to pour.
DIG_AT = (82, 0, 44.9)
BUCKET_REACH = EXCAVATOR_PIVOT_AHEAD + EXCAVATOR_BOOM * math.cos(math.radians(15)) + 0.4
DIG_SITE = (DIG_AT[0], 0, round(DIG_AT[2] - BUCKET_REACH, 2))
POUR_REACH = EXCAVATOR_PIVOT_AHEAD + EXCAVATOR_BOOM * math.cos(math.radians(7)) + 0.35
# The dumper stands facing south, its bed under the bucket at the pouring swing.
PARKED_DUMPER = (round(DIG_AT[0] + POUR_REACH, 2), 0, round(DIG_AT[2] - (-BED_HINGE[2] - BED_SIZE[2] / 2), 2))


def parked_dumper():
    return obj("Dumper", [box_collider(TIPPER_SIZE, (0, TIPPER_SIZE[1] / 2, 0))],
               tipper_parts(YELLOW, [sand_frame()]), position=PARKED_DUMPER, rotation=(0, 180, 0))


def dig_site():
    # Two piles, one a bucket: the bucket takes the top one first, then the one under it.
    return obj("DigSite", [comp("MudFillingSite", FirstMud="FirstMud", SecondMud="SecondMud")], [
        obj("Patch", [ground_mesh((0.52, 0.38, 0.22))], position=(0, 0.04, -1), scale=(14, 1, 12)),
        obj("SecondMud", [mesh("Sphere", SOIL)], position=(0, 0.1, 0), scale=(6.5, 2.4, 5.5)),
        obj("FirstMud", [mesh("Sphere", (0.5, 0.34, 0.19))], position=(0, 1.1, 0.2), scale=(4.2, 1.8, 3.6)),
        obj("Spoil", [mesh("Sphere", SOIL)], position=(-4.5, 0.4, -4), scale=(7, 3.2, 5)),
    ], position=DIG_SITE)


def dig_excavator():
    fields = dict(FullBodyClock="Body", DigIn="Body/Boom", BucketIn="Body/Boom/Curl", BucketOut="Body/Boom/Curl/Dump",
                  unloadobject="SandFall", BucketSand="Body/Boom/Curl/Dump/BucketSand",
                  excavator="asset:Input_Excavator", DisableAllControls="asset:Input_Disable",
                  levelCompleted="asset:LevelCompleted_Main", progressBar="asset:Progress_Main",
                  truckSand="../../Site/Dumper/Body/SandFrame/TruckSand", Moving="MovingSound",
                  FinishMoving="FinishSound", FinalCam="../FinalCam", controlEnableWaitTime=4)
    # The sand falls from the bucket at the pouring swing into the bed.
    return obj("Excavator", [comp("EventSequencer", **fields)], [
        *excavator_parts(),
        particles("SandFall", SOIL, (0, 3.2, POUR_REACH), 70),
        sound("MovingSound", "Sound_Hydraulic", loop=True, active=False),
        sound("FinishSound", "Sound_Clunk"),
    ], position=DIG_AT, rotation=(0, 90, 0))


def level_2():
    start = (0, 0, -50)
    rings = [
        ((0, 0, -22), 0),
        ((3, 0, 10), 30),
        ((24, 0, 20), 90),
        ((48, 0, 20), 90),
        ((60, 0, 31), 40),
        ((70, 0, 43), 65),
    ]
    excavator = driven("Excavator", EXCAVATOR_SIZE, 8, excavator_parts(),
                       dict(startPosition="../StartPosition", destination="../SoilLocation",
                            CheckPointsParent="../Checkpoints"), start, 0, 5.6)
    drive = obj("SubLevel1", children=[
        obj("StartPosition", position=start),
        excavator,
        route(rings),
        sub_level_parking("SoilLocation", DIG_AT, 90, EXCAVATOR_SIZE[2] / 2, "../Excavator/Arrow", "../../SubLevel2",
                          marker=(5, 1, 7)),
    ])
    dig = obj("SubLevel2", active=False, children=[
        dig_excavator(),
        camera("DigCam", (66, 13, 57), (84, 1.5, 42)),
        camera("FinalCam", (97, 9, 54), (85, 2, 43), active=False),
    ])
    site = obj("Site", children=[parked_dumper(), dig_site()])
    return level_root("Level_2", ((-12, 16, -70), (0, 2, -35)), ((56, 18, 64), (84, 1, 42)), [site, drive, dig])


# --------------------------------------------------------------------------------------------------------
# road level index 2: take the dumper to the road construction site and unload the soil on the road
# --------------------------------------------------------------------------------------------------------

def level_3():
    start = PARKED_DUMPER  # where the excavator filled it
    rings = [
        ((PARKED_DUMPER[0], 0, 31), 180),
        ((98, 0, 20), 95),
        *TO_THE_UNLOAD_SPOT,
    ]
    dumper = driven("Dumper", TIPPER_SIZE, 12, tipper_parts(YELLOW, [full_load("Load", SOIL)]),
                    dict(startPosition="../StartPosition", destination="../UnloadSpot",
                         CheckPointsParent="../Checkpoints"), start, 180, 4.4)
    approach = obj("Approach", children=[
        obj("StartPosition", position=start, rotation=(0, 180, 0)),
        dumper,
        route(rings),
        unload_spot("UnloadSetup"),
    ])
    return level_root("Level_3", ((70, 14, 60), (88, 2, 40)), ((118, 22, 92), (78, 0, 74)), [
        new_road(), approach, *unload_and_park("UnloadSetup", "Dumper", YELLOW, DUMPER_BED, SOIL, (5.5, 2.6, 5)),
    ])


# --------------------------------------------------------------------------------------------------------
# road level index 5: take the truck to the warehouse, fill it with stones, unload them on the road
# --------------------------------------------------------------------------------------------------------

LOADING_STOP = (150, 0, 23.5)
LOADING_YAW = 270


def warehouse():
    """A stone store north of Street 2 and its loading gantry, whose hopper hangs over the street's north
    lane: trucks stop under it on their way west."""
    x, _, z = LOADING_STOP
    return obj("Warehouse", children=[
        obj("Shed", [box_collider((30, 10, 14), (0, 5, 0))], [
            obj("Walls", [mesh("Box", CONCRETE)], position=(0, 4.5, 0), scale=(30, 9, 14)),
            obj("Roof", [mesh("Box", (0.45, 0.48, 0.52))], position=(0, 9.3, 0), scale=(31, 0.6, 15)),
            obj("Door", [mesh("Box", DARK)], position=(8, 3, -7.02), scale=(7, 6, 0.05)),
            obj("Sign", [mesh("Box", BLUE)], position=(-6, 7, -7.05), scale=(10, 1.6, 0.05)),
        ], position=(x, 0, 42)),
        obj("StonePile", [mesh("Sphere", STONE)], position=(x - 13, 1, 31.5), scale=(7, 4, 5)),
        obj("Gantry", children=[
            obj("PostEast", [box_collider((0.6, 8, 0.6), (0, 4, 0)), mesh("Box", BLUE)], position=(x + 4, 4, z + 6),
                scale=(0.6, 8, 0.6)),
            obj("PostWest", [box_collider((0.6, 8, 0.6), (0, 4, 0)), mesh("Box", BLUE)], position=(x - 4, 4, z + 6),
                scale=(0.6, 8, 0.6)),
            obj("Beam", [mesh("Box", BLUE)], position=(x, 8, z + 2.5), scale=(9, 0.6, 8)),
            obj("Hopper", [mesh("Box", (0.55, 0.58, 0.62))], position=(x, 6.6, z), scale=(3, 2.2, 3)),
            obj("Chute", [mesh("Cylinder", DARK)], position=(x, 5.1, z), scale=(1, 1.2, 1)),
            particles("Pour", STONE, (x, 4.4, z), 90),
        ]),
    ])


def stone_truck(color):
    """A tipper whose stones stay out of sight until loading starts, then grow in the body."""
    stones = obj("Stones", position=(0, BED_SIZE[1] - 0.2, BED_SIZE[2] / 2), scale=(1, 0.1, 1), children=[
        obj("Mound", [comp("MeshRenderer", enabled=False, primitive="Sphere", color=list(STONE))],
            position=(0, 0.6, 0), scale=LOAD_SIZE),
    ])
    return tipper_parts(color, [stones], bed_color=TRUCK_BED)


def level_6():
    start = (196, 0, 20)
    truck_color = BLUE
    to_warehouse = [((178, 0, 20.5), 270), ((164, 0, 22.5), 275)]
    to_site = [((128, 0, 21), 270), ((112, 0, 33), 330), *TO_THE_UNLOAD_SPOT]
    drive = obj("SubLevel1", children=[
        obj("StartPosition", position=start, rotation=(0, 270, 0)),
        driven("Truck", TIPPER_SIZE, 12, tipper_parts(truck_color, bed_color=TRUCK_BED),
               dict(startPosition="../StartPosition", destination="../LoadingPoint", CheckPointsParent="../Checkpoints"),
               start, 270, 4.4),
        route(to_warehouse),
        sub_level_parking("LoadingPoint", LOADING_STOP, LOADING_YAW, TIPPER_SIZE[2] / 2, "../Truck/Arrow",
                          "../../SubLevel2"),
    ])
    truck = driven("Truck", TIPPER_SIZE, 12, stone_truck(truck_color),
                   dict(destination="../UnloadSpot", CheckPointsParent="../Checkpoints"), LOADING_STOP, LOADING_YAW, 4.4)
    truck["components"].append(comp(
        "StoneVehicle", filler="Body/Stones", fillerScaleVector=[1, 1.45, 1],
        particleEffect="../../Warehouse/Gantry/Pour",
        fillingCompletion=[set_active("../LoadingCam", False)],
        dumperLoadcontrolls="asset:Input_DumperLoad", CarControll="asset:Input_Car",
        progressBar="asset:Progress_Main", movementTime=5))
    loading = obj("SubLevel2", active=False, children=[
        truck,
        camera("LoadingCam", (LOADING_STOP[0] - 7, 7, LOADING_STOP[2] - 13), (LOADING_STOP[0] + 1, 3, LOADING_STOP[2])),
        route(to_site),
        unload_spot("SubLevel3"),
    ])
    return level_root("Level_6", ((212, 12, 12), (170, 2, 24)), ((128, 16, 6), (150, 3, 30)), [
        new_road(), warehouse(), drive, loading,
        *unload_and_park("SubLevel3", "Truck", truck_color, TRUCK_BED, STONE, (5.5, 2.4, 5)),
    ])


# --------------------------------------------------------------------------------------------------------

def outputs():
    files = {
        LEVELS / "Level_2.json": level_2(),
        LEVELS / "Level_3.json": level_3(),
        LEVELS / "Level_6.json": level_6(),
    }
    for name, (synth, length) in SOUNDS.items():
        files[town.CONTENT / "assets" / (name + ".json")] = town.sound_asset(synth, length)
    return {path: town.render(value) + "\n" for path, value in files.items()}


def main(argv):
    return town.write_or_check(outputs(), argv, "tools/gen_earth_and_stone_levels.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
