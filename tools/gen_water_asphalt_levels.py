#!/usr/bin/env python3
"""Writes the two road levels that bring a truck to a supply point and then to the new road.

    tools/gen_water_asphalt_levels.py            # rewrites the files below
    tools/gen_water_asphalt_levels.py --check    # exit 1 when a committed file differs from what it would write

  content/resources/Levels/Level_5.json   road level index 4: fill the water tank at the plant, spray the earth road
  content/resources/Levels/Level_9.json   road level index 8: bring the paver, load asphalt, pour it into the paver

Both play on the new road east of the town: it runs north at x = 222 from the end of Street 1 (z = -110) to the
end of Street 2 (z = 20). The water plant stands at the end of Street 1, the asphalt warehouse at the end of
Street 2. The game loads the JSON; this script is only how it is kept. Edit here, run it, commit both.
"""

import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import gen_gameplay_content as g  # noqa: E402  (the shared building blocks)

from gen_gameplay_content import obj, comp, mesh, box_collider, checkpoint  # noqa: E402

CONTENT = g.CONTENT

# --------------------------------------------------------------------------------------------------------
# shared pieces
# --------------------------------------------------------------------------------------------------------

DARK = (0.08, 0.08, 0.08)
STEEL = (0.55, 0.58, 0.62)
PIPE = (0.78, 0.8, 0.84)
EARTH = (0.5, 0.36, 0.22)
GRAVEL = (0.5, 0.49, 0.46)
WATER_BLUE = (0.25, 0.55, 0.95)
MIX = (0.1, 0.1, 0.11)

NEW_ROAD_X = 222
STREET1_Z = -110
STREET2_Z = 20


def set_active(target, on):
    return {"target": target, "method": "SetActive", "arg": on}


def look_at(eye, target):
    """The Euler angles (pitch, yaw, 0) of a camera at `eye` looking at `target`."""
    dx, dy, dz = (t - e for t, e in zip(target, eye))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return (round(pitch, 2), round(yaw, 2), 0)


def camera(name, eye, target, active=False):
    return obj(name, [comp("Camera")], position=eye, rotation=look_at(eye, target), active=active)


def part(name, primitive, color, position, scale, rotation=None, active=True, extra=()):
    return obj(name, [mesh(primitive, color), *extra], position=position, rotation=rotation, scale=scale,
               active=active)


def wheels(half_width, axles, radius=0.55):
    out = []
    for i, z in enumerate(axles):
        for side, x in (("L", -half_width), ("R", half_width)):
            out.append(part("Wheel%d%s" % (i + 1, side), "Cylinder", DARK, (x, radius, z),
                            (2 * radius, 0.5, 2 * radius), rotation=(0, 0, 90)))
    return out


def guidance_arrow(height):
    return obj("Arrow", position=(0, height, 0), children=[
        obj("Shape", [mesh("Arrow", (0.2, 0.9, 0.3))], scale=(2, 0.3, 3.2)),
    ])


def sparkle(height):
    return obj("CheckpointSparkle", [comp("ParticleSystem", loop=False, duration=2.5, emissionRate=40,
                                          color=[1, 0.85, 0.3])], position=(0, height, 0), active=False)


def handler(route=None, destination=None, controls=False):
    """A VehicleHandler on a vehicle beside its sub-level's StartPosition."""
    fields = dict(startPosition="../StartPosition", pointTarget="Arrow", CheckPointSound="asset:Sound_Checkpoint",
                  Partical="CheckpointSparkle", EnableControls=controls)
    if destination:
        fields["destination"] = destination
    if route:
        fields["CheckPointsParent"] = route
    else:
        fields["UseCheckPoint"] = destination is not None
    if controls:
        fields["inputControls"] = "asset:Input_Car"
    return comp("VehicleHandler", **fields)


def vehicle(name, position, yaw, size, parts, nav, max_speed=10, extra=()):
    """A drivable machine: body, arcade controller, navigator, guidance arrow and checkpoint sparkle."""
    w, h, length = size
    return obj(name, [
        comp("Rigidbody"),
        box_collider(size, (0, h / 2, 0)),
        comp("VehicleController", maxSpeed=max_speed),
        nav,
        *extra,
    ], [*parts, guidance_arrow(h + 1.4), sparkle(h)], tag="Player", position=position, rotation=(0, yaw, 0))


def prop(name, position, yaw, size, parts):
    """A parked machine that only stands there: solid, not driven."""
    w, h, length = size
    return obj(name, [box_collider(size, (0, h / 2, 0))], parts, position=position, rotation=(0, yaw, 0))


def start_position(position, yaw):
    return obj("StartPosition", position=position, rotation=(0, yaw, 0))


def route(points):
    return obj("Checkpoints", children=[checkpoint("Checkpoint%d" % (i + 1), p, yaw)
                                        for i, (p, yaw) in enumerate(points)])


def parking(name, position, yaw, vehicle_length, fields, active=True, marker=(0.2, 0.9, 0.3)):
    """A parking marker a vehicle drives into head first. Its trigger lies just past the front of a vehicle
    parked in the middle of the marker: the vehicle stops dead on touching it, so it stops centred."""
    ahead = vehicle_length / 2 + 0.6
    return obj(name, [box_collider((5, 3, 1), (0, 1.5, ahead), trigger=True), comp("ParkingPoint", **fields)], [
        obj("Marker", [mesh("Ring", marker)], position=(0, 0.06, 0), scale=(7, 1, vehicle_length + 2.5)),
        obj("Confetti", [comp("ParticleSystem", loop=False, duration=4, emissionRate=80, color=[1, 0.9, 0.2])],
            position=(0, 4, 0), active=False),
    ], tag="parking", position=position, rotation=(0, yaw, 0), active=active)


def sub_level_parking(name, position, yaw, vehicle_length, next_level, arrow, ad_break=False):
    return parking(name, position, yaw, vehicle_length, dict(
        confetti="Confetti", subLevelEvent="asset:SubLevelCompleted_Main", disablecontrolls="asset:Input_Disable",
        nextLevel=next_level, HideCurrentLevel="..", OffFinalArrow=arrow, ifShowAd=ad_break))


def final_parking(name, position, yaw, vehicle_length, arrow, final_cam, active=True):
    return parking(name, position, yaw, vehicle_length, dict(
        confetti="Confetti", isfinalparking=True, gameEvent="asset:LevelCompleted_Main",
        disablecontrolls="asset:Input_Disable", OffFinalArrow=arrow, FinalCameRotate=final_cam), active=active)


def arc(start, heading_from, heading_to, radius, steps):
    """Points along a turn of the given radius from `start` (x, z), turning from one compass heading to
    another (degrees, 0 north, 90 east), with the heading at each point."""
    turn = heading_to - heading_from
    side = 1 if turn > 0 else -1  # right turns bend clockwise seen from above
    h0 = math.radians(heading_from)
    # The centre lies to the side the road turns to.
    cx = start[0] + side * radius * math.cos(h0)
    cz = start[1] - side * radius * math.sin(h0)
    out = []
    for i in range(1, steps + 1):
        h = math.radians(heading_from + turn * i / (steps + 1))
        x = cx - side * radius * math.cos(h)
        z = cz + side * radius * math.sin(h)
        out.append(((round(x, 2), 0, round(z, 2)), round(heading_from + turn * i / (steps + 1), 1)))
    return out


def new_road(bed_color, texture):
    """The road under construction and its links to the town's streets."""
    length = 144
    middle = (STREET1_Z - 7 + STREET2_Z + 7) / 2
    return obj("NewRoad", children=[
        obj("Bed", [comp("MeshRenderer", primitive="Plane", color=list(bed_color), texture=texture)],
            position=(NEW_ROAD_X, 0.02, middle), scale=(14, 1, length)),
        obj("LinkStreet1", [comp("MeshRenderer", primitive="Plane", color=list(bed_color), texture=texture)],
            position=(207.5, 0.02, STREET1_Z), scale=(15, 1, 14)),
        obj("LinkStreet2", [comp("MeshRenderer", primitive="Plane", color=list(bed_color), texture=texture)],
            position=(207.5, 0.02, STREET2_Z), scale=(15, 1, 14)),
        *[obj("Cone%d" % (i + 1), [mesh("Cylinder", (1, 0.45, 0.1))], position=(x, 0.5, z), scale=(0.5, 1, 0.5))
          for i, (x, z) in enumerate([(214, -60), (214, -30), (230, -60), (230, -30), (214, 0), (230, 0)])],
    ])


# --------------------------------------------------------------------------------------------------------
# road level index 4: the water tank
# --------------------------------------------------------------------------------------------------------

TANK_SIZE = (2.6, 3.2, 7.5)
TANK_YELLOW = (0.95, 0.75, 0.15)
PLANT_BAY = (203, 0, STREET1_Z)
SPRAY_START = (NEW_ROAD_X, 0, -88)
TILES = 70                      # one more than the spray's limit and a couple to spare
TILE_SPACING = 1.2              # the spray's trigger is 0.4 deep, the gap between tile triggers 0.7
FIRST_TILE_Z = -90.0


def tank_body():
    return [
        part("Chassis", "Box", (0.2, 0.2, 0.22), (0, 0.7, 0), (2.5, 0.5, 7.4)),
        part("Cab", "Box", TANK_YELLOW, (0, 1.9, 2.9), (2.5, 2.0, 1.7)),
        part("Windscreen", "Box", (0.3, 0.45, 0.6), (0, 2.3, 3.76), (2.2, 0.8, 0.05)),
        obj("Tank", [], [
            part("Shell", "Cylinder", (0.85, 0.88, 0.92), (0, 0, 0), (2.4, 5.2, 2.4), rotation=(90, 0, 0)),
            part("Band1", "Cylinder", STEEL, (0, 0, 1.6), (2.5, 0.15, 2.5), rotation=(90, 0, 0)),
            part("Band2", "Cylinder", STEEL, (0, 0, -1.6), (2.5, 0.15, 2.5), rotation=(90, 0, 0)),
            obj("Lid", [mesh("Cylinder", STEEL), comp("Animator")], position=(0, 1.25, 0), scale=(0.9, 0.15, 0.9)),
        ], position=(0, 2.05, -0.9)),
        *wheels(1.3, (2.6, -1.4, -2.8)),
    ]


def water_tank(position, yaw, nav, extra=(), children=()):
    parts = [*tank_body(), *children]
    return vehicle("WaterTank", position, yaw, TANK_SIZE, parts, nav, max_speed=9, extra=extra)


def spray_rig():
    """The folding spray pipes at the back of the tank, its two valves and the spray itself.

    Each side folds in two: the first stage stands up from the rear corner and swings out to the side,
    then the second stage, folded down along it, swings out to continue it. The spray sensor sits
    low behind the tank, as wide as the road."""
    rear = -TANK_SIZE[2] / 2 - 0.15

    def stage(name, handle, clip, rot_from, rot_to, position, length, enabled=True, children=()):
        return obj(name, [
            comp("Animator", enabled=enabled, clips=["asset:" + clip]),
            comp("AnimationHandler", name=handle, tankController=".." if handle == "mid" else "../.."),
            comp("AnimatorPose", fromRotation=list(rot_from), toRotation=list(rot_to)),
        ], [part("Tube", "Cylinder", PIPE, (0, length / 2, 0), (0.22, length, 0.22)),
            *[part("Nozzle%d" % (i + 1), "Sphere", STEEL, (0, length * (i + 1) / 3, 0), (0.3, 0.3, 0.3))
              for i in range(2)],
            *children],
            position=position, rotation=rot_from)

    pipes = []
    for side, sign in (("Left", 1), ("Right", -1)):
        main = stage("MainPipe" + side, "main", "Clip_WaterPipeMain", (0, 0, -170 * sign), (0, 0, 0), (0, 2.2, 0),
                     2.2, enabled=False)
        pipes.append(stage("MidPipe" + side, "mid", "Clip_WaterPipeMid", (0, 0, 0), (0, 0, 90 * sign),
                           (-1.15 * sign, 1.1, rear), 2.2, children=[main]))
    valves = [part("Valve" + side, "Cylinder", (0.85, 0.15, 0.12), (x, 1.55, rear - 0.1), (0.35, 0.3, 0.35))
              for side, x in (("Left", -0.6), ("Right", 0.6))]
    sprayer = obj("Sprayer", [
        comp("BoxCollider", enabled=False, isTrigger=True, size=[11, 1.2, 0.4], center=[0, 0, 0]),
        comp("WaterSpraeSensor", OnMudLevelComplete=[set_active("../../FinishParking", True)]),
    ], [
        obj("Spray", [comp("ParticleSystem", emissionRate=45, color=[0.6, 0.8, 1, 0.8])], [
            part("Sheet", "Box", (0.55, 0.75, 1.0, 0.45), (0, 0.1, 0), (10.4, 0.9, 0.25)),
        ], active=False),
    ], position=(0, 0.6, rear - 0.6))
    return pipes, valves, sprayer


def level_5():
    tank_len = TANK_SIZE[2]
    arrow = "../WaterTank/Arrow"
    # Sub-level 1: along Street 1 to the water plant at its end.
    start1 = (128, 0, STREET1_Z)
    sub1 = obj("SubLevel1", children=[
        start_position(start1, 90),
        water_tank(start1, 90, handler("../Checkpoints", "../PlantBay")),
        route([((152, 0, STREET1_Z), 90), ((178, 0, STREET1_Z), 90)]),
        sub_level_parking("PlantBay", PLANT_BAY, 90, tank_len, "../../SubLevel2", arrow, ad_break=True),
    ])

    # Sub-level 2: filled at the plant, then round the corner to the start of the earth road.
    plant = obj("WaterPlant", children=[
        part("PumpHouse", "Box", (0.7, 0.74, 0.8), (10, 3, -18), (7, 6, 8)),
        *[part("TowerLeg%d" % (i + 1), "Box", STEEL, (x, 5, z), (0.5, 10, 0.5))
          for i, (x, z) in enumerate([(1.5, -24), (4.5, -24), (1.5, -21), (4.5, -21)])],
        part("TowerTank", "Cylinder", WATER_BLUE, (3, 12, -22.5), (6, 5, 6)),
        # Over the road high enough for a truck, the spout just above the tank's lid.
        part("Riser", "Cylinder", PIPE, (0, 2.9, -10), (0.5, 5.8, 0.5)),
        part("Arm", "Cylinder", PIPE, (0, 5.8, -5), (0.5, 10, 0.5), rotation=(90, 0, 0)),
        part("Spout", "Cylinder", PIPE, (0, 5.1, 0), (0.5, 1.4, 0.5)),
        obj("Pour", [comp("ParticleSystem", emissionRate=50, color=[0.55, 0.75, 1, 0.9])], [
            part("Stream", "Cylinder", (0.55, 0.75, 1.0, 0.6), (0, -0.5, 0), (0.35, 1.0, 0.35)),
        ], position=(0, 4.4, 0), active=False),
        obj("Fence", [box_collider((14, 2, 0.4), (0, 1, 0))], [
            part("Rail", "Box", (0.9, 0.9, 0.9), (0, 1, 0), (14, 0.15, 0.15)),
        ], position=(7, 0, -8)),
    ], position=(PLANT_BAY[0] - 0.9, 0, PLANT_BAY[2]))  # the spout over the tank's lid
    turn = arc((PLANT_BAY[0], PLANT_BAY[2]), 90, 0, 19, 1)
    sub2 = obj("SubLevel2", active=False, children=[
        start_position(PLANT_BAY, 90),
        water_tank(PLANT_BAY, 90, handler("../Checkpoints", "../SprayStart")),
        plant,
        obj("FillingPoint", [comp(
            "WaterTankFilling", TankLid="../WaterTank/Tank/Lid", waterEffect="../WaterPlant/Pour",
            WaterFillingControl="asset:Input_FillWaterTank", CarControll="asset:Input_Car",
            progressBar="asset:Progress_Main", movementTime=5,
            WaterFilingCompletion=[set_active("../FillCam", False)])]),
        camera("FillCam", (PLANT_BAY[0] + 11, 6.5, PLANT_BAY[2] + 10), (PLANT_BAY[0] - 1, 3, PLANT_BAY[2] - 2),
               active=True),
        route(turn),
        sub_level_parking("SprayStart", SPRAY_START, 0, tank_len, "../../SubLevel3", arrow),
    ])

    # Sub-level 3: pipes out, valves open, and along the earth road with the spray on.
    pipes, valves, sprayer = spray_rig()
    tiles = [obj("Tile%d" % (i + 1), [
        comp("BoxCollider", isTrigger=True, size=[1, 0.2, 0.42], center=[0, 0.1, 0]),
        comp("MeshRenderer", primitive="Plane", color=list(EARTH), texture="dirt"),
    ], tag="dirt", position=(NEW_ROAD_X, 0.05, round(FIRST_TILE_Z + TILE_SPACING * i, 2)),
        scale=(10, 1, TILE_SPACING)) for i in range(TILES)]
    finish = (NEW_ROAD_X, 0, round(FIRST_TILE_Z + TILE_SPACING * TILES + 6, 2))
    tank3 = water_tank(SPRAY_START, 0, handler(destination="../FinishParking"), extra=[comp(
        "WaterTankController", midpipeLeft="MidPipeLeft", midpipeRight="MidPipeRight",
        mainPipeLeft="MidPipeLeft/MainPipeLeft", mainPipeRight="MidPipeRight/MainPipeRight",
        waterVovles=["ValveLeft", "ValveRight"], speed=6, WaterSprayControl="asset:Input_WaterSpray",
        CarControll="asset:Input_Car", WaterSpraySensor="Sprayer", progressBar="asset:Progress_Main")],
        children=[*pipes, *valves, sprayer])
    sub3 = obj("SubLevel3", active=False, children=[
        start_position(SPRAY_START, 0),
        tank3,
        obj("EarthRoad", children=tiles),
        final_parking("FinishParking", finish, 0, tank_len, arrow, "../FinalCam", active=False),
        camera("FinalCam", (finish[0] + 18, 14, finish[2] + 16), (finish[0], 1, finish[2] - 20)),
    ])

    intro_eye = (start1[0] - 16, 16, start1[2] - 14)
    return obj("Level_5", [comp(
        "Level", waitTimeToStart=5, StartPoint="IntroTank", secondCam="IntroPlant", thingsToHide=["IntroTank"],
        inputScritable="asset:Input_Car")], [
        # The tank on Street 1, then the plant at its end with the earth road beyond.
        camera("IntroTank", intro_eye, (start1[0] + 8, 1.5, start1[2]), active=True),
        camera("IntroPlant", (240, 22, -140), (212, 0, -95)),
        new_road(EARTH, "dirt"),
        sub1, sub2, sub3,
    ])


# --------------------------------------------------------------------------------------------------------
# road level index 8: the paver and its asphalt
# --------------------------------------------------------------------------------------------------------

PAVER_SIZE = (3.2, 2.6, 6.4)
PAVER_ORANGE = (0.95, 0.5, 0.1)
PAVER_SPOT = (224, 0, -80)          # at the south end of the new road, facing north along it
TRUCK_SIZE = (2.6, 3.1, 7.5)
TRUCK_RED = (0.78, 0.16, 0.14)
WAREHOUSE_BAY = (203, 0, STREET2_Z)
# In front of the paver, facing it: the boom over the cab reaches back... forward over the hopper.
TRUCK_AT_PAVER = (223.3, 0, -69)
BOOM_PIVOT = (0.67, 3.4, 3.0)       # on the truck, over the cab
BOOM_LENGTH = 5.3
DROP_LENGTH = 1.8
HOPPER_Z = 2.8                      # the hopper's middle, ahead of the paver's centre
LOAD_FULL_Y = 0.73                  # what five seconds of loading grow the load to, from 0.1


def paver_body(with_heap=False):
    heap = []
    if with_heap:
        # Spreads flat, then rises, as the mix pours in; it starts as nothing.
        heap = [obj("Heap", [], [
            part("Mix", "Box", MIX, (0, 0.25, 0), (2.6, 0.5, 1.3)),
        ], position=(0, 0.95, HOPPER_Z), scale=(0, 0.1, 0))]
    return [
        part("Chassis", "Box", (0.2, 0.2, 0.22), (0, 0.6, 0), (3.0, 0.7, 6.2)),
        part("Body", "Box", PAVER_ORANGE, (0, 1.5, -0.6), (3.0, 1.4, 3.6)),
        part("Seat", "Box", DARK, (0, 2.5, -1.2), (1.2, 0.6, 1.0)),
        part("Canopy", "Box", (0.95, 0.9, 0.8), (0, 3.3, -1.2), (2.4, 0.1, 2.2)),
        part("Screed", "Box", (0.35, 0.35, 0.38), (0, 0.45, -3.0), (3.6, 0.6, 0.6)),
        part("HopperFloor", "Box", (0.3, 0.3, 0.32), (0, 0.9, HOPPER_Z), (3.0, 0.1, 1.6)),
        part("HopperLeft", "Box", PAVER_ORANGE, (-1.5, 1.3, HOPPER_Z), (0.12, 0.8, 1.6), rotation=(0, 0, -20)),
        part("HopperRight", "Box", PAVER_ORANGE, (1.5, 1.3, HOPPER_Z), (0.12, 0.8, 1.6), rotation=(0, 0, 20)),
        part("HopperFront", "Box", PAVER_ORANGE, (0, 1.2, HOPPER_Z + 0.8), (3.0, 0.6, 0.12)),
        *heap,
        *[part("Track" + s, "Box", DARK, (x, 0.45, 0.2), (0.6, 0.9, 4.8)) for s, x in (("L", -1.3), ("R", 1.3))],
    ]


def paver_prop():
    return prop("Paver", PAVER_SPOT, 0, PAVER_SIZE, paver_body(with_heap=True))


def truck_body(load_scale_y, boom=False, load_visible=True):
    load = obj("Load", [], [
        comp_obj("Mix", "Box", MIX, (0, 0.5, 0), (2.2, 1.0, 3.8), enabled=load_visible),
    ], position=(0, 1.55, -1.5), scale=(1, load_scale_y, 1))
    parts = [
        part("Chassis", "Box", (0.2, 0.2, 0.22), (0, 0.7, 0), (2.5, 0.5, 7.4)),
        part("Cab", "Box", TRUCK_RED, (0, 1.95, 2.75), (2.5, 2.1, 1.9)),
        part("Windscreen", "Box", (0.3, 0.45, 0.6), (0, 2.4, 3.71), (2.2, 0.8, 0.05)),
        part("BedFloor", "Box", STEEL, (0, 1.45, -1.5), (2.5, 0.2, 4.4)),
        part("BedLeft", "Box", STEEL, (-1.2, 2.2, -1.5), (0.1, 1.4, 4.4)),
        part("BedRight", "Box", STEEL, (1.2, 2.2, -1.5), (0.1, 1.4, 4.4)),
        part("BedBack", "Box", STEEL, (0, 2.2, -3.68), (2.5, 1.4, 0.1)),
        part("BedFront", "Box", STEEL, (0, 2.2, 0.68), (2.5, 1.4, 0.1)),
        load,
        *wheels(1.3, (2.6, -1.3, -2.7)),
    ]
    if boom:
        parts.append(part("BoomMount", "Box", DARK, (BOOM_PIVOT[0], BOOM_PIVOT[1] - 0.3, BOOM_PIVOT[2]),
                          (0.6, 0.6, 0.6)))
        parts.append(boom_pipes())
    return parts


def comp_obj(name, primitive, color, position, scale, enabled=True):
    return obj(name, [comp("MeshRenderer", enabled=enabled, primitive=primitive, color=list(color))],
               position=position, scale=scale)


def boom_pipes():
    """The unloading boom. Stowed, it lies back along the truck; swung out, its world rotation is the
    unloader's (0, -105, 90), which points its length (local +Y) south by a little east, over the
    hopper of the paver parked ahead. The drop pipe at its end hangs on along it until it is tilted to
    (-90, 0, 0), which turns its length (local -X) straight down."""
    drop = obj("DropPipe", [], [
        part("Tube", "Cylinder", PIPE, (-DROP_LENGTH / 2, 0, 0), (0.3, DROP_LENGTH, 0.3), rotation=(0, 0, 90)),
        obj("Pour", [comp("ParticleSystem", emissionRate=40, color=[0.12, 0.12, 0.12, 1])], [
            part("Stream", "Cylinder", MIX, (-0.4, 0, 0), (0.25, 0.8, 0.25), rotation=(0, 0, 90)),
        ], position=(-DROP_LENGTH, 0, 0), active=False),
    ], position=(0, BOOM_LENGTH, 0), rotation=(0, 0, -90))
    return obj("Boom", [], [
        part("Tube", "Cylinder", PIPE, (0, BOOM_LENGTH / 2, 0), (0.36, BOOM_LENGTH, 0.36)),
        drop,
    ], position=BOOM_PIVOT, rotation=(-90, 0, 0))


def truck(position, yaw, nav, load_scale_y, load_visible):
    return vehicle("AsphaltTruck", position, yaw, TRUCK_SIZE, truck_body(load_scale_y, load_visible=load_visible),
                   nav, max_speed=11)


def level_9():
    paver_len = PAVER_SIZE[2]
    truck_len = TRUCK_SIZE[2]
    # Sub-level 1: the paver along Street 1 and round onto the new road.
    start1 = (138, 0, STREET1_Z)
    turn1 = arc((200, STREET1_Z), 90, 0, 24, 1)
    paver = vehicle("Paver", start1, 90, PAVER_SIZE, paver_body(), handler("../Checkpoints", "../PaverSpot"),
                    max_speed=7)
    sub1 = obj("SubLevel1", children=[
        start_position(start1, 90),
        paver,
        route([((164, 0, STREET1_Z), 90), ((190, 0, STREET1_Z), 90), *turn1]),
        sub_level_parking("PaverSpot", PAVER_SPOT, 0, paver_len, "../../SubLevel2", "../Paver/Arrow", ad_break=True),
    ])

    # Sub-level 2: the truck up Avenue 2 and along Street 2 to the warehouse at its end.
    start2 = (110, 0, -32)
    turn2 = arc((110, 2), 0, 90, 18, 1)
    sub2 = obj("SubLevel2", active=False, children=[
        start_position(start2, 0),
        truck(start2, 0, handler("../Checkpoints", "../WarehouseBay", controls=True), 0.1, False),
        paver_prop(),
        route([((110, 0, -6), 0), *turn2, ((150, 0, STREET2_Z), 90), ((178, 0, STREET2_Z), 90)]),
        sub_level_parking("WarehouseBay", WAREHOUSE_BAY, 90, truck_len, "../../SubLevel3", "../AsphaltTruck/Arrow"),
    ])

    # Sub-level 3: loaded under the chute, then round onto the new road and down it to the paver.
    bed_x = WAREHOUSE_BAY[0] - 1.5  # the bed's middle, behind the truck's centre
    warehouse = obj("Warehouse", children=[
        part("Shed", "Box", (0.62, 0.6, 0.55), (0, 5, 18), (20, 10, 14)),
        part("Door", "Box", (0.3, 0.3, 0.32), (0, 3, 10.95), (8, 6, 0.1)),
        part("Silo", "Cylinder", (0.4, 0.4, 0.42), (12, 7, 12), (5, 14, 5)),
        part("Hopper", "Box", (0.35, 0.35, 0.37), (0, 8, 0), (2.4, 1.6, 2.4)),
        # Legs either side of the lane: the truck drives in between, under the chute.
        part("ChuteLegLeft", "Box", STEEL, (0, 4, 4.2), (0.3, 8, 0.3)),
        part("ChuteLegRight", "Box", STEEL, (0, 4, -4.2), (0.3, 8, 0.3)),
        part("CrossBeam", "Box", STEEL, (0, 8.6, 0), (0.4, 0.4, 8.8)),
        part("Feed", "Box", STEEL, (6, 8.9, 6), (0.4, 0.4, 16), rotation=(0, 45, 0)),
        part("Chute", "Cylinder", PIPE, (0, 6.4, 0), (0.7, 2.0, 0.7)),
        obj("Pour", [comp("ParticleSystem", emissionRate=45, color=[0.15, 0.15, 0.15, 1])], [
            part("Stream", "Cylinder", MIX, (0, -1, 0), (0.4, 2.0, 0.4)),
        ], position=(0, 5.2, 0), active=False),
        obj("Wall", [box_collider((20, 3, 0.4), (0, 1.5, 0))], [
            part("Rail", "Box", (0.9, 0.9, 0.9), (0, 1.2, 0), (20, 0.2, 0.2)),
        ], position=(4, 0, 9.5)),
    ], position=(bed_x, 0, WAREHOUSE_BAY[2]))
    turn3 = arc((WAREHOUSE_BAY[0], WAREHOUSE_BAY[2]), 90, 180, 20.3, 1)
    loaded = truck(WAREHOUSE_BAY, 90, handler("../Checkpoints", "../PaverBay"), 0.1, False)
    sub3 = obj("SubLevel3", active=False, children=[
        start_position(WAREHOUSE_BAY, 90),
        loaded,
        paver_prop(),
        warehouse,
        obj("LoadingPoint", [comp(
            "StoneVehicle", filler="../AsphaltTruck/Load", fillerScaleVector=[1, 1, 1],
            particleEffect="../Warehouse/Pour", dumperLoadcontrolls="asset:Input_DumperLoad",
            CarControll="asset:Input_Car", progressBar="asset:Progress_Main", movementTime=5,
            fillingCompletion=[set_active("../LoadCam", False)])]),
        camera("LoadCam", (bed_x + 13, 9, WAREHOUSE_BAY[2] - 11), (bed_x, 3, WAREHOUSE_BAY[2]), active=True),
        route([*turn3, ((TRUCK_AT_PAVER[0], 0, -22), 180), ((TRUCK_AT_PAVER[0], 0, -48), 180)]),
        sub_level_parking("PaverBay", TRUCK_AT_PAVER, 180, truck_len, "../../SubLevel4", "../AsphaltTruck/Arrow"),
    ])

    # Sub-level 4: swing the boom out over the hopper, tilt the drop pipe, and let the mix flow.
    boom_truck = prop("AsphaltTruck", TRUCK_AT_PAVER, 180, TRUCK_SIZE, truck_body(LOAD_FULL_Y, boom=True))
    hopper = (PAVER_SPOT[0], 1.2, PAVER_SPOT[2] + HOPPER_Z)
    sub4 = obj("SubLevel4", active=False, children=[
        paver_prop(),
        boom_truck,
        obj("Unloader", [comp(
            "AsphaltUnloader", basePipe="../AsphaltTruck/Boom", upperPipe="../AsphaltTruck/Boom/DropPipe",
            asphaltFiller="../Paver/Heap", asphaltUnloader="../AsphaltTruck/Load",
            asphaltEffect="../AsphaltTruck/Boom/DropPipe/Pour", levelCompleted="asset:LevelCompleted_Main",
            AsphaltUnloaderControlls="asset:Input_AsphaltMixturesUnload", DisableAllControls="asset:Input_Disable",
            progressBar="asset:Progress_Main", Moving="Moving", FinalCamMove="../FinalCam")], [
            obj("Moving", [g.audio("Sound_GameplayLoop", 0.5, loop=True, play_on_enable=True)], active=False),
        ]),
        camera("UnloadCam", (hopper[0] + 13, 8, hopper[2] + 6), (hopper[0] - 0.5, 2.2, hopper[2] + 3), active=True),
        camera("FinalCam", (hopper[0] - 16, 12, hopper[2] - 14), (hopper[0], 1, hopper[2] + 4)),
    ])

    return obj("Level_9", [comp(
        "Level", waitTimeToStart=5, StartPoint="IntroPaver", secondCam="IntroSite", thingsToHide=["IntroPaver"],
        inputScritable="asset:Input_Car")], [
        # The paver on Street 1, then the new road it is going to pave.
        camera("IntroPaver", (start1[0] - 16, 10, start1[2] - 2), (start1[0] + 8, 1, start1[2]), active=True),
        camera("IntroSite", (200, 26, -126), (222, 0, -50)),
        new_road(GRAVEL, "gravel"),
        sub1, sub2, sub3, sub4,
    ])


# --------------------------------------------------------------------------------------------------------

def outputs():
    files = {
        CONTENT / "resources" / "Levels" / "Level_5.json": level_5(),
        CONTENT / "resources" / "Levels" / "Level_9.json": level_9(),
    }
    return {path: g.render(value) + "\n" for path, value in files.items()}


def main(argv):
    check = "--check" in argv
    stale = []
    for path, content in outputs().items():
        if check:
            if not path.exists() or path.read_text() != content:
                stale.append(path.relative_to(g.ROOT))
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(content)
    for path in stale:
        print("out of date: %s (run tools/gen_water_asphalt_levels.py)" % path)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
