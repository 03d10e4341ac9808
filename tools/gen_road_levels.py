#!/usr/bin/env python3
"""Writes the eleven road levels (mode 0), one entry each, in the order a player builds the road.

    tools/gen_road_levels.py            # rewrites content/resources/Levels/Level_1.json ... Level_11.json
    tools/gen_road_levels.py --check    # exit 1 when a committed file differs from what it would write

The road is one road built in steps: the dumper brings the soil, the leveler spreads it, the water tank
wets it, the stone truck brings stones, the leveler spreads them, the roller presses them, the paver
lays the carpet and the roller smooths it. Each level starts from the look the one before left
(road.EARTH ... road.FRESH_ASPHALT). The game loads the JSON; this script is only how it is kept.
"""


from toolkit import palette as colour
from toolkit import road, town
from toolkit.blocks import ahead, along, comp, find, midpoint, obj, part, particles, set_active, sound
from toolkit.level import FINAL, Intro, Step, camera, chain, final_parking, route, sub_level_parking
from toolkit.machines import (ASPHALT_TRUCK, BED_BEHIND, BLADE_Z, BED_HINGE, BED_SIZE, BUCKET_REACH, DUMPER, EMPTY_HOPPER,
                              EXCAVATOR, HOPPER_AHEAD, HOPPER_FLOOR, HOPPER_LOAD, LEVELER, LID_BEHIND, LOAD_SIZE, PAVER,
                              POUR_REACH, ROLLER, ROLLER_DRUM_Z, SCREED_Z, STONE_TRUCK, TANK_SIZE, WATER_TANK, drive,
                              full_load, in_the_bed, parked, roller_drums, unloading_boom, working)
from toolkit.output import main, resource
from toolkit.paths import At
from toolkit.road import STRIP_START, WEST, sensor, show_final_parking, strip_task, tiles, with_last_ring

EAST = 90


def driven_from(machine, start, yaw, destination, **more):
    """The first step's machine: at its start position, its route in the step's "Checkpoints"."""
    return drive(machine, start, yaw, destination, rings="../Checkpoints", start="../StartPosition", **more)


def start_position(at, yaw=0):
    return obj("StartPosition", position=at, rotation=(0, yaw, 0) if yaw else None)


def drive_to_site(machine, start, yaw, rings):
    """Step 1 of a strip level: drive the machine from `start` along the rings onto the new road."""
    return Step("SubLevel1", [
        start_position(start, yaw),
        driven_from(machine, start, yaw, "../SiteEntrance"),
        route(with_last_ring(rings)),
        sub_level_parking("SiteEntrance", STRIP_START, WEST, machine.half_length, "../%s/Arrow" % machine.name),
    ])


OVER_THE_ROAD = ((112, 18, 90), ((road.STRIP_EAST + road.STRIP_WEST) / 2, 0, town.NEW_ROAD_Z))


def behind(start, yaw, rings):
    """The first intro shot: from behind and above the machine, the way it goes in view, its first rings
    inside the frame."""
    (first, _), = rings[:1]
    eye = ahead(start, yaw, -22, side=-5)
    return (eye[0], 15, eye[2]), midpoint(start, first)


def strip_level(name, machine, start, yaw, rings, lane, task):
    """A level whose task is on the strip: the first shot from behind the machine at its start, the
    second over the new road from the avenue."""
    return chain(name, Intro(behind(start, yaw, rings), OVER_THE_ROAD), scenery=[road.site(lane)], steps=[
        drive_to_site(machine, start, yaw, rings),
        Step("SubLevel2", task),
    ])


# ---------------------------------------------------------------------------------------------------------------
# index 0: take the dumper to the soil location
# ---------------------------------------------------------------------------------------------------------------

def level_1():
    start = (0, 0, -75)
    # Up Avenue 1, round the corner into Street 2, along it to the soil tip.
    rings = [((0, 0, -48), 0), ((0, 0, -18), 0), ((4, 0, 12), 35), ((30, 0, 20), 90), ((56, 0, 20), 90)]
    soil_location = final_parking("SoilLocation", (80, 0, 20), EAST, DUMPER.half_length, "../Dumper/Arrow",
                                  "../FinalCam", marker=(7, 1, 9))
    heap = obj("SoilHeap", [comp("BoxCollider", size=[12, 4, 9], center=[0, 2, 0])], [
        part("Earth", "Sphere", colour.SOIL, (0, 0.5, 0), (12, 7, 9), texture="dirt"),
        obj("Patch", [comp("MeshRenderer", primitive="Plane", color=list(colour.EARTH_PATCH), castShadows=False,
                           texture="dirt")], position=(0, 0.04, -2), scale=(22, 1, 18)),
    ], position=(82, 0, 37))
    # The first shot looks up the avenue over the dumper, the second at where the soil goes.
    intro = Intro(((-14, 22, -100), along((-14, 22, -100), 22, 20)), ((40, 20, -6), along((40, 20, -6), 25, 55)))
    return chain("Level_1", intro, steps=[
        Step("SubLevel1", [
            start_position(start),
            driven_from(DUMPER, start, 0, "../SoilLocation"),
            route(rings),
            soil_location,
            heap,
            camera("FinalCam", (60, 16, 2), along((60, 16, 2), 30, 50), active=False, words="THE DUMPER IS AT THE SOIL"),
        ]),
    ])


# ---------------------------------------------------------------------------------------------------------------
# index 1: take the excavator to the soil location and fill the dumper
# ---------------------------------------------------------------------------------------------------------------

# The excavator stops facing east with the dumper ahead of its swing to the left and the dig site to the
# right: the swing targets of the dig sequence are world headings, 180 (south) to dig, 90 (east) to pour.
DIG_AT = (82, 0, 44.9)
DIG_SITE = (DIG_AT[0], 0, round(DIG_AT[2] - BUCKET_REACH, 2))
# The dumper stands facing south, its bed under the bucket at the pouring swing.
PARKED_DUMPER = (round(DIG_AT[0] + POUR_REACH, 2), 0, round(DIG_AT[2] - (-BED_HINGE[2] - BED_SIZE[2] / 2), 2))

# The excavator raises the sand heap in the dumper's body from here to -3.5 after the first bucket and to
# 4.5 after the second (local y of the heap, at x 0.6 and z -3.4); the frame it stands in maps those to the
# bed: empty under the rim, half a load just over it, a full one half a metre over, below the bucket at
# its pouring swing.
SAND_EMPTY, SAND_HALF, SAND_FULL = -9, -3.5, 4.5
HALF_OVER_RIM, FULL_OVER_RIM = 0.15, 0.55
SAND_FRAME_Y_SCALE = (FULL_OVER_RIM - HALF_OVER_RIM) / (SAND_FULL - SAND_HALF)
SAND_X, SAND_Z = 0.6, -3.4


def sand_frame():
    bed_h, bed_l = BED_SIZE[1], BED_SIZE[2]
    frame_y = bed_h + HALF_OVER_RIM - SAND_HALF * SAND_FRAME_Y_SCALE - LOAD_SIZE[1] / 2
    return obj("SandFrame", position=(-SAND_X, round(frame_y, 4), bed_l / 2 - SAND_Z),
               scale=(1, SAND_FRAME_Y_SCALE, 1), children=[
        obj("TruckSand", position=(SAND_X, SAND_EMPTY, SAND_Z), children=[
            part("Mound", "Sphere", colour.SOIL, (0, 0, 0),
                 (LOAD_SIZE[0], round(LOAD_SIZE[1] / SAND_FRAME_Y_SCALE, 4), LOAD_SIZE[2]), texture="dirt"),
        ]),
    ])


def dig_site():
    # Two piles, one a bucket: the bucket takes the top one first, then the one under it.
    return obj("DigSite", [comp("MudFillingSite", FirstMud="FirstMud", SecondMud="SecondMud")], [
        obj("Patch", [comp("MeshRenderer", primitive="Plane", color=list(colour.EARTH_PATCH), castShadows=False,
                           texture="dirt")], position=(0, 0.04, -1), scale=(14, 1, 12)),
        part("SecondMud", "Sphere", colour.SOIL, (0, 0.1, 0), (6.5, 2.4, 5.5), texture="dirt"),
        part("FirstMud", "Sphere", colour.SOIL_DARK, (0, 1.1, 0.2), (4.2, 1.8, 3.6), texture="dirt"),
        part("Spoil", "Sphere", colour.SOIL, (-4.5, 0.4, -4), (7, 3.2, 5), texture="dirt"),
    ], position=DIG_SITE)


def digging_excavator():
    """The excavator's dig sequence: it fills the parked dumper's bed in two buckets, then ends the level."""
    sequence = comp(
        "EventSequencer", FullBodyClock="Body", DigIn="Body/Boom", BucketIn="Body/Boom/Curl",
        BucketOut="Body/Boom/Curl/Dump", unloadobject="SandFall", BucketSand="Body/Boom/Curl/Dump/BucketSand",
        excavator="asset:Input_Excavator", DisableAllControls="asset:Input_Disable",
        levelCompleted="asset:LevelCompleted_Main", progressBar="asset:Progress_Main",
        truckSand=At("Site/Dumper/Body/SandFrame/TruckSand"), Moving="MovingSound", FinishMoving="FinishSound",
        FinalCam="../FinalCam", controlEnableWaitTime=4)
    # The sand falls from the bucket at the pouring swing into the bed.
    return parked(EXCAVATOR, DIG_AT, EAST, [sequence], [
        particles("SandFall", colour.SOIL, (0, 3.2, POUR_REACH), 70),
        sound("MovingSound", "Sound_Hydraulic", loop=True, active=False),
        sound("FinishSound", "Sound_Clunk"),
    ], solid=False)


def level_2():
    start = (0, 0, -50)
    rings = [((0, 0, -22), 0), ((3, 0, 10), 30), ((24, 0, 20), 90), ((48, 0, 20), 90), ((60, 0, 31), 40),
             ((70, 0, 43), 65)]
    site = obj("Site", children=[parked(DUMPER, PARKED_DUMPER, 180, overrides=in_the_bed(sand_frame())), dig_site()])
    return chain("Level_2", Intro(((-12, 16, -70), (0, 2, -35)), ((56, 18, 64), (84, 1, 42))), scenery=[site], steps=[
        Step("SubLevel1", [
            start_position(start),
            driven_from(EXCAVATOR, start, 0, "../SoilLocation"),
            route(rings),
            sub_level_parking("SoilLocation", DIG_AT, EAST, EXCAVATOR.half_length, "../Excavator/Arrow",
                              marker=(5, 1, 7)),
        ]),
        Step("SubLevel2", [
            digging_excavator(),
            camera("DigCam", (66, 13, 57), (84, 1.5, 42)),
            camera("FinalCam", (97, 9, 54), (85, 2, 43), active=False, words="THE DUMPER IS FULL OF SOIL"),
        ]),
    ])


# ---------------------------------------------------------------------------------------------------------------
# index 2: take the dumper to the road construction site and unload the soil on the road
# ---------------------------------------------------------------------------------------------------------------

def level_3():
    start = PARKED_DUMPER  # where the excavator filled it
    rings = [((PARKED_DUMPER[0], 0, 31), 180), ((98, 0, 20), 95), *road.TO_THE_UNLOAD_SPOT]
    return chain("Level_3", Intro(((70, 14, 60), (88, 2, 40)), ((118, 22, 92), (78, 0, 74))),
                 scenery=[town.new_road()], steps=[
        Step("Approach", [
            start_position(start, 180),
            driven_from(DUMPER, start, 180, "../UnloadSpot", overrides=in_the_bed(
                full_load("Load", colour.SOIL, "dirt"))),
            route(rings),
            road.unload_spot(),
        ]),
        Step("UnloadSetup", road.unload_setup(DUMPER, colour.SOIL, "dirt", (5.5, 2.6, 5),
                                                         "THE SOIL IS ON THE NEW ROAD")),
    ], after=[road.site_parking("UnloadSetup", DUMPER)])


# ---------------------------------------------------------------------------------------------------------------
# index 3 and 6: the leveler over the soil, then over the stones
# ---------------------------------------------------------------------------------------------------------------

LEVELER_PASS_TILES = 20  # a pass of the blade; two passes and one tile more finish the strip
LEVELER_ROWS = 2 * LEVELER_PASS_TILES + 1


def leveler_at_work(heap_color, heap_texture):
    """The leveler on the strip, pushing a heap before its blade and leaving a smaller one."""
    first, second = 1.8, 0.85
    blade = sensor("Blade", BLADE_Z, comp(
        "TracktorFrontSensor", OnMudLevelComplete=show_final_parking(), progress="asset:Progress_Main",
        frontMaterial="../FrontMain/Heap", tilesLimit=LEVELER_PASS_TILES,
        # Each pass spreads its heap down to a thin layer.
        size=round((first - second) / LEVELER_PASS_TILES, 4), size2nd=round((second - 0.1) / LEVELER_PASS_TILES, 4),
        secondFrontMaterial="../SecondHeap", frontMain="../FrontMain", counterDirt=1), tag="dirSensor")
    heaps = [
        obj("FrontMain", position=(0, 0, BLADE_Z + 0.7), children=[
            part("Heap", "Sphere", heap_color, (0, 0, 0), (road.LANE_WIDTH, first, 1.5), texture=heap_texture),
        ]),
        part("SecondHeap", "Sphere", heap_color, (0, 0, BLADE_Z + 0.6), (road.LANE_WIDTH - 0.3, second, 1.3),
             texture=heap_texture),
    ]
    return working(LEVELER, STRIP_START, WEST, 7, [comp("LevelerController", leveler="asset:Input_Leveler")],
                   [*heaps, blade])


def leveler_level(name, start, yaw, rings, lane, graded, heap_color, heap_texture, words):
    strip = tiles(LEVELER_ROWS, 1, "dirt", lane(), [comp("DirtRoadHandler", isTexture=True, roadTexture=graded)])
    return strip_level(name, LEVELER, start, yaw, rings, lane(), strip_task(
        LEVELER, leveler_at_work(heap_color, heap_texture), strip,
        # Where the blade meets the earth, and where the first heap is spent.
        road.stop_mark("StopMark1", road.STRIP_EAST + 0.8),
        road.stop_mark("StopMark2", road.row_boundary(LEVELER_ROWS, LEVELER_PASS_TILES)),
        words=words,
    ))


def level_4():
    # Up Avenue 2 from the south, over the soil the dumper left.
    rings = [((110, 0, -12), 0), ((110, 0, 24), 0), road.UP_THE_AVENUE]
    return leveler_level("Level_4", (110, 0, -40), 0, rings, road.EARTH, "graded", colour.SOIL, "dirt",
                         "THE SOIL IS LEVELLED")


def level_7():
    # Down Avenue 2 from Street 3, right into the new road, over the stones the truck left.
    rings = [((110, 0, 100), 180)]
    return leveler_level("Level_7", (110, 0, 122), 180, rings, road.STONES, road.STONES_GRADED_TEXTURE, colour.STONE,
                         "gravel", "THE STONES ARE LEVELLED")


# ---------------------------------------------------------------------------------------------------------------
# index 4: fill the water tank at the plant, spray the soil on the road
# ---------------------------------------------------------------------------------------------------------------

SPRAY_ROWS, SPRAY_COLUMNS = 17, 4  # 68 tiles: the last one is the one after the spray's limit of 67
# The spray reaches past both edges of the strip, so a tank a little off its line still wets every tile.
SPRAY_WIDTH = road.LANE_WIDTH + 2.4
PLANT_BAY = town.PLANT_BAY


def spray_rig():
    """The folding spray pipes at the back of the tank, its two valves and the spray itself.

    Each side folds in two: the first stage stands up from the rear corner and swings out to the side,
    then the second stage, folded down along it, swings out to continue it. The spray sensor sits low
    behind the tank, wider than the strip."""
    rear = -TANK_SIZE[2] / 2 - 0.15
    length = 1.6

    def stage(name, handle, clip, rot_from, rot_to, position, enabled=True, children=()):
        return obj(name, [
            comp("Animator", enabled=enabled, clips=["asset:" + clip]),
            comp("AnimationHandler", name=handle, tankController=".." if handle == "mid" else "../.."),
            comp("AnimatorPose", fromRotation=list(rot_from), toRotation=list(rot_to)),
        ], [part("Tube", "Cylinder", colour.PIPE, (0, length / 2, 0), (0.22, length, 0.22)),
            *[part("Nozzle%d" % (i + 1), "Sphere", colour.STEEL, (0, length * (i + 1) / 3, 0), (0.3, 0.3, 0.3))
              for i in range(2)],
            *children],
            position=position, rotation=rot_from)

    pipes = []
    for side, sign in (("Left", 1), ("Right", -1)):
        main_pipe = stage("MainPipe" + side, "main", "Clip_WaterPipeMain", (0, 0, -170 * sign), (0, 0, 0),
                          (0, length, 0), enabled=False)
        pipes.append(stage("MidPipe" + side, "mid", "Clip_WaterPipeMid", (0, 0, 0), (0, 0, 90 * sign),
                           (-1.15 * sign, 1.1, rear), children=[main_pipe]))
    valves = [part("Valve" + side, "Cylinder", colour.VALVE_RED, (x, 1.55, rear - 0.1), (0.35, 0.3, 0.35))
              for side, x in (("Left", -0.6), ("Right", 0.6))]
    sprayer = obj("Sprayer", [
        comp("BoxCollider", enabled=False, isTrigger=True, size=[SPRAY_WIDTH, 1.2, road.COLLIDER_DEPTH]),
        comp("WaterSpraeSensor", OnMudLevelComplete=show_final_parking()),
        road.counted("WaterSpraeSensor"),
    ], [
        obj("Spray", [comp("ParticleSystem", emissionRate=45, color=[0.6, 0.8, 1, 0.8])], [
            part("Sheet", "Box", (0.55, 0.75, 1.0, 0.45), (0, 0.1, 0), (SPRAY_WIDTH, 0.9, 0.25)),
        ], active=False),
    ], position=(0, 0.6, rear - 0.6))
    return [*pipes, *valves, sprayer]


def level_5():
    arrow = "../WaterTank/Arrow"
    start = (0, 0, -40)
    spraying_tank = drive(WATER_TANK, STRIP_START, WEST, FINAL, components=[comp(
        "WaterTankController", midpipeLeft="MidPipeLeft", midpipeRight="MidPipeRight",
        mainPipeLeft="MidPipeLeft/MainPipeLeft", mainPipeRight="MidPipeRight/MainPipeRight",
        waterVovles=["ValveLeft", "ValveRight"], speed=6, WaterSprayControl="asset:Input_WaterSpray",
        # Spraying is driving with the task bar up.
        CarControll=road.COUNTED_DRIVING, WaterSpraySensor="Sprayer", progressBar="asset:Progress_Main")],
        children=spray_rig())
    return chain("Level_5", Intro(((-4, 12, -66), (0, 1.5, -36)), ((84, 16, 36), (60, 2, 6))), scenery=[
        road.site(road.GRADED_EARTH()),
        town.water_plant(PLANT_BAY[0] - LID_BEHIND),
    ], steps=[
        # Up Avenue 1, right into Street 2 and along it to the plant.
        Step("SubLevel1", [
            start_position(start),
            driven_from(WATER_TANK, start, 0, "../PlantBay"),
            route([((0, 0, -14), 0), ((3, 0, 8), 40), ((30, 0, 16.5), EAST)]),
            sub_level_parking("PlantBay", PLANT_BAY, EAST, WATER_TANK.half_length, arrow, ad_break=True),
        ]),
        # Filled at the plant, then on along Street 2 to Avenue 2, up it and onto the new road.
        Step("SubLevel2", [
            # The arrow waits out the filling: under the spout it would stand in the water.
            drive(WATER_TANK, PLANT_BAY, EAST, "../SprayStart", rings="../Checkpoints",
                  overrides={"Arrow": {"active": False}}),
            obj("FillingPoint", [comp(
                "WaterTankFilling", TankLid="../WaterTank/Tank/Lid", waterEffect=At("WaterPlant/Pour"),
                WaterFillingControl="asset:Input_FillWaterTank", CarControll="asset:Input_Car",
                progressBar="asset:Progress_Main", movementTime=5,
                WaterFilingCompletion=[set_active("../FillCam", False), set_active("../WaterTank/Arrow", True)])]),
            camera("FillCam", (PLANT_BAY[0] + 11, 6.5, PLANT_BAY[2] + 10), (PLANT_BAY[0] - 1, 3, PLANT_BAY[2] - 1)),
            route(with_last_ring([((86, 0, 16.5), EAST), ((105.9, 0, 20.6), 45), road.UP_THE_AVENUE])),
            sub_level_parking("SprayStart", STRIP_START, WEST, WATER_TANK.half_length, arrow),
        ]),
        # Pipes out, valves open, and along the strip with the spray on, over the soil the leveler left.
        Step("SubLevel3", [
            spraying_tank,
            tiles(SPRAY_ROWS, SPRAY_COLUMNS, "dirt", road.GRADED_EARTH()),
            final_parking("FinalParking", road.FINAL_PARKING, WEST, WATER_TANK.half_length, arrow, "../FinalCam",
                          active=False),
            road.final_shot(road.FINAL_PARKING, "THE ROAD IS WATERED"),
        ]),
    ])


# ---------------------------------------------------------------------------------------------------------------
# index 5: take the truck to the warehouse, fill it with stones, unload them on the road
# ---------------------------------------------------------------------------------------------------------------

def level_6():
    start = (196, 0, 20)
    stop = town.LOADING_STOP
    # Out of sight until loading starts, then growing in the body.
    stones = obj("Stones", position=(0, BED_SIZE[1] - 0.2, BED_SIZE[2] / 2), scale=(1, 0.1, 1), children=[
        obj("Mound", [comp("MeshRenderer", enabled=False, primitive="Sphere", color=list(colour.STONE),
                           texture="gravel")], position=(0, 0.6, 0), scale=LOAD_SIZE),
    ])
    loading_truck = drive(STONE_TRUCK, stop, town.LOADING_YAW, "../UnloadSpot", rings="../Checkpoints",
                          overrides=in_the_bed(stones), components=[comp(
                              "StoneVehicle", filler="Body/Stones", fillerScaleVector=[1, 1.45, 1],
                              particleEffect=At("Warehouse/Gantry/Pour"),
                              fillingCompletion=[set_active("../LoadingCam", False)],
                              dumperLoadcontrolls="asset:Input_DumperLoad", CarControll="asset:Input_Car",
                              progressBar="asset:Progress_Main", movementTime=5)])
    return chain("Level_6", Intro(((212, 12, 12), (170, 2, 24)), ((128, 16, 6), (150, 3, 30))),
                 scenery=[road.site(road.GRADED_EARTH()), town.warehouse()], steps=[
        # West along Street 2 to the warehouse's gantry.
        Step("SubLevel1", [
            start_position(start, 270),
            driven_from(STONE_TRUCK, start, 270, "../LoadingPoint"),
            route([((178, 0, 20.5), 270), ((164, 0, 22.5), 275)]),
            sub_level_parking("LoadingPoint", stop, town.LOADING_YAW, STONE_TRUCK.half_length, "../StoneTruck/Arrow"),
        ]),
        # Loaded under the chute, then on west and up Avenue 2 to the new road.
        Step("SubLevel2", [
            loading_truck,
            road.loading_camera("LoadingCam", stop),
            route([((128, 0, 21), 270), ((112, 0, 33), 330), *road.TO_THE_UNLOAD_SPOT]),
            road.unload_spot(),
        ]),
        Step("SubLevel3", road.unload_setup(STONE_TRUCK, colour.STONE, "gravel", (5.5, 2.4, 5),
                                                       "THE STONES ARE ON THE ROAD")),
    ], after=[road.site_parking("SubLevel3", STONE_TRUCK)])


# ---------------------------------------------------------------------------------------------------------------
# index 7 and 10: the roller presses the stones, then smooths the carpet
# ---------------------------------------------------------------------------------------------------------------

ROLLER_PRESS_LIMIT = 132
# 7 x 19 = 133: the last tile of the strip is the one after the limit, which finishes the task.
ROLLER_PRESS_ROWS, ROLLER_PRESS_COLUMNS = 19, 7
PAVER_LIMIT = 67
# 4 x 17 = 68: the last tile of the strip finishes the task.
PAVER_ROWS, PAVER_COLUMNS = 17, 4


def roller_level(name, start, yaw, rings, lane, sensor_part, strip, parking_shown, words, last_shot=road.final_shot):
    at_work = working(ROLLER, STRIP_START, WEST, 7, [roller_drums(rollerController="asset:Input_Roller")],
                      [sensor_part])
    return strip_level(name, ROLLER, start, yaw, rings, lane,
                       strip_task(ROLLER, at_work, strip, words=words, parking_shown=parking_shown,
                                  last_shot=last_shot))


def level_8():
    # Along Street 2 from the west, left up Avenue 2, over the stones the leveler spread.
    rings = [((70, 0, 20), 90), ((98, 0, 22), 70), ((110, 0, 38), 0)]
    press = sensor("PressSensor", ROLLER_DRUM_Z, comp(
        "NewRollerSensor", valueDrakness=road.PRESSED_METALLIC, asphaltTexture="compacted",
        tilesLimit=ROLLER_PRESS_LIMIT, OnLevelComplete=show_final_parking()), road.counted("NewRollerSensor"))
    return roller_level("Level_8", (40, 0, 20), 90, rings, road.GRADED_STONES(), press,
                        tiles(ROLLER_PRESS_ROWS, ROLLER_PRESS_COLUMNS, "stone", road.GRADED_STONES()), False,
                        "THE STONES ARE PRESSED")


def level_11():
    # Along Street 2 from the east, right up Avenue 2, over the carpet the paver laid.
    rings = [((140, 0, 20), 270), ((118, 0, 24), 315), ((110, 0, 40), 0)]
    # The smoothing counts nothing: its bar is the share of the carpet darkened.
    smooth = sensor("SmoothSensor", ROLLER_DRUM_Z, comp("RollerSensor", valueDrakness=0.9),
                    comp("StripLookProgress", progress="asset:Progress_Main", strip=At("SubLevel2/Strip")))
    # The darkening counts nothing: the parking point past the end of the road, there from the start,
    # ends the level.
    level = roller_level("Level_11", (170, 0, 20), 270, rings, road.FRESH_ASPHALT(), smooth,
                         tiles(PAVER_ROWS, PAVER_COLUMNS, "stone", road.FRESH_ASPHALT()), True,
                         # The last road level ends over the whole new road.
                         "THE NEW ROAD IS FINISHED!", last_shot=road.whole_road_shot)
    # The stretch either side of the lane is finished already: the final shot shows a whole road.
    find(level, "Site")["children"].append(road.finished_road())
    return level


# ---------------------------------------------------------------------------------------------------------------
# index 8: bring the paver, load asphalt at the warehouse, pour it into the paver
# ---------------------------------------------------------------------------------------------------------------

# On Avenue 2 short of the new road, facing it: where the paving level finds the paver.
PAVER_SPOT = (110, 0, 36)
# The truck loads in the warehouse's bay heading west, as the stone truck does, its bed under the chute.
WAREHOUSE_BAY = (town.LOADING_STOP[0] - BED_BEHIND, 0, town.LOADING_STOP[2])
# The swung boom's world rotation (0, -105, 90) points its length south by a little east, so the truck
# stands ahead of the paver, facing on up the avenue, its boom on the back of the bed; its end is then
# right over the hopper.
TRUCK_AT_PAVER = (107.5, 0, 46.12)
LOAD_FULL_Y = 0.73        # what five seconds of loading grow the load to, from 0.1


def paver_waiting(with_heap=False):
    """The paver standing where it was brought, its hopper empty; with the heap that fills it as the mix
    pours in: spread flat, then risen to the load the paving level starts with."""
    heap = [obj("Heap", children=[part("Mix", "Box", colour.MIX, (0, HOPPER_LOAD / 3, 0), (2.7, 2 * HOPPER_LOAD / 3, 1.9),
                                       texture="asphalt")],
                position=(0, HOPPER_FLOOR, HOPPER_AHEAD), scale=(0, 0.1, 0))] if with_heap else []
    return parked(PAVER, PAVER_SPOT, 0, overrides=EMPTY_HOPPER, children=heap)


def level_9():
    truck_arrow = "../AsphaltTruck/Arrow"
    start1, start2 = (176, 0, 20), (198, 0, 20)
    hopper = (PAVER_SPOT[0], HOPPER_FLOOR, PAVER_SPOT[2] + HOPPER_AHEAD)
    bed = town.LOADING_STOP
    truck_at_paver = parked(ASPHALT_TRUCK, TRUCK_AT_PAVER, 0, children=[unloading_boom()], overrides={
        "Load": {"transform": {"scale": [1, LOAD_FULL_Y, 1]}}, "Load/Mix": {"MeshRenderer.enabled": True}})
    unloader = obj("Unloader", [comp(
        "AsphaltUnloader", basePipe="../AsphaltTruck/Boom", upperPipe="../AsphaltTruck/Boom/DropPipe",
        asphaltFiller="../Paver/Heap", asphaltUnloader="../AsphaltTruck/Load",
        asphaltEffect="../AsphaltTruck/Boom/DropPipe/Pour", levelCompleted="asset:LevelCompleted_Main",
        AsphaltUnloaderControlls="asset:Input_AsphaltMixturesUnload", DisableAllControls="asset:Input_Disable",
        progressBar="asset:Progress_Main", Moving="Moving", FinalCamMove="../FinalCam")], [
        sound("Moving", "Sound_Hydraulic", loop=True, active=False),
    ])
    return chain("Level_9", Intro(((194, 12, 30), (176, 1.5, 20)), ((100, 16, 56), (110, 1, 38))), scenery=[
        road.site(road.PRESSED_STONES()),
        town.warehouse(pour_color=colour.MIX),
    ], steps=[
        # The paver west along Street 2 and right up Avenue 2, short of the new road.
        Step("SubLevel1", [
            start_position(start1, WEST),
            driven_from(PAVER, start1, WEST, "../PaverSpot", overrides=EMPTY_HOPPER),
            route([((152, 0, 20), WEST), ((130, 0, 20), WEST), ((114.1, 0, 24.1), 315)]),
            sub_level_parking("PaverSpot", PAVER_SPOT, 0, PAVER.half_length, "../Paver/Arrow", ad_break=True),
        ]),
        # The truck west along Street 2 into the warehouse's bay.
        Step("SubLevel2", [
            start_position(start2, WEST),
            driven_from(ASPHALT_TRUCK, start2, WEST, "../WarehouseBay", EnableControls=True,
                        inputControls="asset:Input_Car"),
            paver_waiting(),
            route([((180, 0, 20.5), WEST), ((166, 0, 22.5), 275)]),
            sub_level_parking("WarehouseBay", WAREHOUSE_BAY, WEST, ASPHALT_TRUCK.half_length, truck_arrow),
        ]),
        # Loaded under the chute, then on west, right up Avenue 2 past the paver and in ahead of it.
        Step("SubLevel3", [
            drive(ASPHALT_TRUCK, WAREHOUSE_BAY, WEST, "../PaverBay", rings="../Checkpoints"),
            paver_waiting(),
            obj("LoadingPoint", [comp(
                "StoneVehicle", filler="../AsphaltTruck/Load", fillerScaleVector=[1, 1, 1],
                particleEffect=At("Warehouse/Gantry/Pour"), dumperLoadcontrolls="asset:Input_DumperLoad",
                CarControll="asset:Input_Car", progressBar="asset:Progress_Main", movementTime=5,
                fillingCompletion=[set_active("../LoadCam", False)])]),
            road.loading_camera("LoadCam", bed),
            # Wide of the paver on its left, so the truck's tail is past it before it pulls in.
            route([((130, 0, 23.5), WEST), ((106, 0, 28), 330), ((104.5, 0, 40), 0)]),
            sub_level_parking("PaverBay", TRUCK_AT_PAVER, 0, ASPHALT_TRUCK.half_length, truck_arrow),
        ]),
        # Swing the boom out over the hopper, tilt the drop pipe, and let the mix flow.
        Step("SubLevel4", [
            paver_waiting(with_heap=True),
            truck_at_paver,
            unloader,
            # From the right, level with the gap between them: the boom swings round and down into the hopper.
            camera("UnloadCam", (hopper[0] + 12, 7, hopper[2] + 3), (hopper[0] - 1, 2.4, hopper[2] + 3)),
            camera("FinalCam", (hopper[0] + 10, 10, hopper[2] - 16), (hopper[0] - 1, 1, hopper[2] + 4), active=False,
                   words="THE PAVER IS FULL OF ASPHALT"),
        ]),
    ])


# ---------------------------------------------------------------------------------------------------------------
# index 9: the paver carpets the road
# ---------------------------------------------------------------------------------------------------------------

def level_10():
    # The paver waits on Avenue 2 where it was left: the last stretch into the new road.
    start = (110, 0, 36)
    screed = sensor("ScreedSensor", SCREED_Z, comp(
        "CarpatedRoadMachineHandler", asphalt="../HopperAsphalt", asphaltTexture="asphalt",
        rateOfReduction=round((HOPPER_LOAD - 0.05) / PAVER_LIMIT, 4), tilesLimit=PAVER_LIMIT,
        OnMudLevelComplete=show_final_parking()), road.counted("CarpatedRoadMachineHandler"))
    # Later sub-levels hand the controls over themselves, a moment after they start: the driving pad with
    # the task bar. The arrow has no route to show here and hides itself.
    paving = drive(PAVER, STRIP_START, WEST, None, UseCheckPoint=False, EnableControls=True,
                   inputControls=road.COUNTED_DRIVING, children=[screed])
    lane = road.PRESSED_STONES()
    return strip_level("Level_10", PAVER, start, 0, [road.UP_THE_AVENUE], lane,
                       strip_task(PAVER, paving, tiles(PAVER_ROWS, PAVER_COLUMNS, "dirt", lane),
                                  words="THE ROAD IS PAVED"))


MODE = 0
# The mission panel's picture of each level (tools/render_mission_pictures.py): the game time of the
# shot of its machine at work, the centre of the square cut from the window, and optionally its side.
THUMBNAIL = "thumb_road_%02d"
MISSION_PICTURES = {
    0: (52, (640, 330)),
    1: (75, (640, 330)),
    2: (53, (640, 330)),
    3: (56, (640, 330)),
    4: (72, (640, 330)),
    5: (26, (640, 330)),
    6: (44, (640, 330)),
    7: (66, (640, 330)),
    8: (75, (560, 390), 640),
    9: (47, (640, 330)),
    10: (62, (640, 330)),
}

LEVELS = [level_1, level_2, level_3, level_4, level_5, level_6, level_7, level_8, level_9, level_10, level_11]


def outputs():
    return {resource("Levels/Level_%d" % (i + 1)): make() for i, make in enumerate(LEVELS)}


if __name__ == "__main__":
    main(outputs, "tools/gen_road_levels.py")
