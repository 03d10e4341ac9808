#!/usr/bin/env python3
"""Writes the two road levels that bring a truck to a supply point and then to the new road.

    tools/gen_water_asphalt_levels.py            # rewrites the files below
    tools/gen_water_asphalt_levels.py --check    # exit 1 when a committed file differs from what it would write

  content/resources/Levels/Level_5.json   road level index 4: fill the water tank at the plant, spray the earth road
  content/resources/Levels/Level_9.json   road level index 8: bring the paver, load asphalt, pour it into the paver

Both end on the new road the earth, stone and tile-strip levels build (tools/gen_earth_and_stone_levels.py
and tools/gen_road_strip_levels.py: along z = 74 west of Avenue 2): the water tank sprays the strip the
leveler left, and the paver is brought up Avenue 2 to where the paving level finds it, short of the new
road. The asphalt is loaded at the warehouse where the stone truck loads (north of Street 2 at x = 150).
The water plant stands south of Street 2 between the avenues, on ground the town keeps clear for it
(tools/gen_gameplay_content.py).

The game loads the JSON; this script is only how it is kept. Edit here, run it, commit both.
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import gen_earth_and_stone_levels as dig  # noqa: E402  (placing, parking, cameras, the warehouse)
import gen_gameplay_content as town  # noqa: E402  (building blocks)
import gen_road_strip_levels as strip  # noqa: E402  (the site, its tiles, the paver)
from gen_gameplay_content import box_collider, comp, mesh, obj  # noqa: E402
from gen_earth_and_stone_levels import camera, driven, route, set_active, sub_level_parking  # noqa: E402

LEVELS = town.CONTENT / "resources" / "Levels"
EAST = 90
WEST = strip.WEST

# --------------------------------------------------------------------------------------------------------
# shared pieces
# --------------------------------------------------------------------------------------------------------

DARK = dig.TYRE
STEEL = (0.55, 0.58, 0.62)
PIPE = (0.78, 0.8, 0.84)
WATER_BLUE = (0.25, 0.55, 0.95)
MIX = (0.1, 0.1, 0.11)


def part(name, primitive, color, position, scale, rotation=None, enabled=True):
    renderer = mesh(primitive, color) if enabled else comp("MeshRenderer", enabled=False, primitive=primitive,
                                                            color=list(color))
    return obj(name, [renderer], position=position, rotation=rotation, scale=scale)


def with_ad_break(parking):
    """The sub-level parking point also offers the ad break between the sub-levels."""
    for c in parking["components"]:
        if c["type"] == "ParkingPoint":
            c["fields"]["ifShowAd"] = True
    return parking


def child(tree, path):
    """The object at `path` (names joined by "/") below `tree`."""
    for name in path.split("/"):
        tree = next(o for o in tree["children"] if o["name"] == name)
    return tree


def prop(name, position, yaw, size, parts):
    """A parked machine that only stands there: solid, not driven."""
    return obj(name, [box_collider(size, (0, size[1] / 2, 0))], parts, position=position, rotation=(0, yaw, 0))


# --------------------------------------------------------------------------------------------------------
# road level index 4: the water tank
# --------------------------------------------------------------------------------------------------------

TANK_SIZE = (2.6, 3.2, 7.5)
TANK_HALF = TANK_SIZE[2] / 2
TANK_YELLOW = (0.95, 0.75, 0.15)
# In Street 2's eastbound lane, beside the plant; the tank's lid stops under the plant's spout.
PLANT_BAY = (62, 0, 16.5)
LID_BEHIND = 0.9  # the lid behind the tank's centre
SPRAY_ROWS, SPRAY_COLUMNS = 17, 4  # 68 tiles: the last one is the one after the spray's limit of 67
# The spray reaches past both edges of the strip, so a tank a little off its line still wets every tile.
SPRAY_WIDTH = strip.STRIP_WIDTH + 2.4


def tank_body():
    return [
        part("Chassis", "Box", (0.2, 0.2, 0.22), (0, 0.7, 0), (2.5, 0.5, 7.4)),
        part("Cab", "Box", TANK_YELLOW, (0, 1.9, 2.9), (2.5, 2.0, 1.7)),
        part("Windscreen", "Box", (0.3, 0.45, 0.6), (0, 2.3, 3.76), (2.2, 0.8, 0.05)),
        obj("Tank", children=[
            part("Shell", "Cylinder", (0.85, 0.88, 0.92), (0, 0, 0), (2.4, 5.2, 2.4), rotation=(90, 0, 0)),
            part("Band1", "Cylinder", STEEL, (0, 0, 1.6), (2.5, 0.15, 2.5), rotation=(90, 0, 0)),
            part("Band2", "Cylinder", STEEL, (0, 0, -1.6), (2.5, 0.15, 2.5), rotation=(90, 0, 0)),
            obj("Lid", [mesh("Cylinder", STEEL), comp("Animator")], position=(0, 1.25, 0), scale=(0.9, 0.15, 0.9)),
        ], position=(0, 2.05, -LID_BEHIND)),
        *dig.wheels(1.3, (2.6, -1.4, -2.8)),
    ]


def water_tank(position, yaw, handler, extra=(), children=()):
    tank = driven("WaterTank", TANK_SIZE, 9, [*tank_body(), *children], handler, position, yaw, 4.6)
    tank["components"].extend(extra)
    return tank


def spray_rig():
    """The folding spray pipes at the back of the tank, its two valves and the spray itself.

    Each side folds in two: the first stage stands up from the rear corner and swings out to the side,
    then the second stage, folded down along it, swings out to continue it. The spray sensor sits low
    behind the tank, wider than the strip."""
    rear = -TANK_HALF - 0.15
    length = 1.6

    def stage(name, handle, clip, rot_from, rot_to, position, enabled=True, children=()):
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
        main = stage("MainPipe" + side, "main", "Clip_WaterPipeMain", (0, 0, -170 * sign), (0, 0, 0), (0, length, 0),
                     enabled=False)
        pipes.append(stage("MidPipe" + side, "mid", "Clip_WaterPipeMid", (0, 0, 0), (0, 0, 90 * sign),
                           (-1.15 * sign, 1.1, rear), children=[main]))
    valves = [part("Valve" + side, "Cylinder", (0.85, 0.15, 0.12), (x, 1.55, rear - 0.1), (0.35, 0.3, 0.35))
              for side, x in (("Left", -0.6), ("Right", 0.6))]
    sprayer = obj("Sprayer", [
        comp("BoxCollider", enabled=False, isTrigger=True, size=[SPRAY_WIDTH, 1.2, strip.COLLIDER_DEPTH]),
        comp("WaterSpraeSensor", OnMudLevelComplete=strip.show_final_parking()),
    ], [
        obj("Spray", [comp("ParticleSystem", emissionRate=45, color=[0.6, 0.8, 1, 0.8])], [
            part("Sheet", "Box", (0.55, 0.75, 1.0, 0.45), (0, 0.1, 0), (SPRAY_WIDTH, 0.9, 0.25)),
        ], active=False),
    ], position=(0, 0.6, rear - 0.6))
    return pipes, valves, sprayer


def water_plant():
    """South of Street 2: a pump house, a water tower and a riser whose arm reaches over the eastbound
    lane, its spout just above the lid of a tank standing in the bay."""
    return obj("WaterPlant", children=[
        part("PumpHouse", "Box", (0.7, 0.74, 0.8), (-12, 3, -20), (10, 6, 8)),
        *[part("TowerLeg%d" % (i + 1), "Box", STEEL, (x, 5, z), (0.5, 10, 0.5))
          for i, (x, z) in enumerate([(6, -24), (10, -24), (6, -20), (10, -20)])],
        part("TowerTank", "Cylinder", WATER_BLUE, (8, 12, -22), (7, 5, 7)),
        part("Riser", "Cylinder", PIPE, (0, 2.9, -5.5), (0.5, 5.8, 0.5)),
        part("Arm", "Cylinder", PIPE, (0, 5.8, -2.75), (0.5, 5.5, 0.5), rotation=(90, 0, 0)),
        part("Spout", "Cylinder", PIPE, (0, 5.1, 0), (0.5, 1.4, 0.5)),
        obj("Pour", [comp("ParticleSystem", emissionRate=50, color=[0.55, 0.75, 1, 0.9])], [
            part("Stream", "Cylinder", (0.55, 0.75, 1.0, 0.6), (0, -0.5, 0), (0.35, 1.0, 0.35)),
        ], position=(0, 4.4, 0), active=False),
        obj("Fence", [box_collider((30, 2, 0.4), (0, 1, 0))], [
            part("Rail", "Box", (0.9, 0.9, 0.9), (0, 1, 0), (30, 0.15, 0.15)),
        ], position=(-2, 0, -8.5)),
    ], position=(PLANT_BAY[0] - LID_BEHIND, 0, PLANT_BAY[2]))


def level_5():
    arrow = "../WaterTank/Arrow"
    # Sub-level 1: up Avenue 1, right into Street 2 and along it to the plant.
    start = (0, 0, -40)
    drive = obj("SubLevel1", children=[
        obj("StartPosition", position=start, rotation=(0, 0, 0)),
        water_tank(start, 0, dict(startPosition="../StartPosition", destination="../PlantBay",
                                  CheckPointsParent="../Checkpoints")),
        route([((0, 0, -14), 0), ((3, 0, 8), 40), ((30, 0, 16.5), EAST)]),
        with_ad_break(sub_level_parking("PlantBay", PLANT_BAY, EAST, TANK_HALF, arrow, "../../SubLevel2")),
    ])

    # Sub-level 2: filled at the plant, then on along Street 2 to the start of the earth road.
    filling = obj("SubLevel2", active=False, children=[
        water_tank(PLANT_BAY, EAST, dict(destination="../SprayStart", CheckPointsParent="../Checkpoints")),
        obj("FillingPoint", [comp(
            "WaterTankFilling", TankLid="../WaterTank/Tank/Lid", waterEffect="../../WaterPlant/Pour",
            WaterFillingControl="asset:Input_FillWaterTank", CarControll="asset:Input_Car",
            progressBar="asset:Progress_Main", movementTime=5,
            WaterFilingCompletion=[set_active("../FillCam", False)])]),
        camera("FillCam", (PLANT_BAY[0] + 11, 6.5, PLANT_BAY[2] + 10), (PLANT_BAY[0] - 1, 3, PLANT_BAY[2] - 1)),
        # On to Avenue 2, left up it and left again onto the new road, as the machines before came.
        route(strip.with_last_ring([((86, 0, 16.5), EAST), ((105.9, 0, 20.6), 45), strip.UP_THE_AVENUE])),
        sub_level_parking("SprayStart", strip.STRIP_START, WEST, TANK_HALF, arrow, "../../SubLevel3"),
    ])

    # Sub-level 3: pipes out, valves open, and along the strip with the spray on; the tiles still show
    # the look the leveler left them.
    pipes, valves, sprayer = spray_rig()
    tank = water_tank(strip.STRIP_START, WEST, dict(destination="../FinalParking"), extra=[comp(
        "WaterTankController", midpipeLeft="MidPipeLeft", midpipeRight="MidPipeRight",
        mainPipeLeft="MidPipeLeft/MainPipeLeft", mainPipeRight="MidPipeRight/MainPipeRight",
        waterVovles=["ValveLeft", "ValveRight"], speed=6, WaterSprayControl="asset:Input_WaterSpray",
        CarControll="asset:Input_Car", WaterSpraySensor="Sprayer", progressBar="asset:Progress_Main")],
        children=[*pipes, *valves, sprayer])
    spraying = obj("SubLevel3", active=False, children=[
        tank,
        strip.tiles(SPRAY_ROWS, SPRAY_COLUMNS, "dirt", strip.surface("graded", strip.EARTH_TINT)),
        dig.final_parking("FinalParking", strip.FINAL_PARKING, WEST, TANK_HALF, arrow, "../FinalCam", active=False),
        dig.final_cam_over(strip.FINAL_PARKING, WEST),
    ])

    return dig.level_root("Level_5", ((-4, 12, -66), (0, 1.5, -36)), ((84, 16, 36), (60, 2, 6)), [
        strip.site(strip.surface("graded", strip.EARTH_TINT)),
        water_plant(),
        drive, filling, spraying,
    ])


# --------------------------------------------------------------------------------------------------------
# road level index 8: the paver and its asphalt
# --------------------------------------------------------------------------------------------------------

PAVER_HALF = strip.PAVER_SIZE[2] / 2
HOPPER_AHEAD = 1.8        # the paver's hopper, ahead of its centre
HOPPER_FLOOR = 1.65       # where the asphalt the paving level starts with sits in the hopper
HOPPER_LOAD = 0.9         # and how high it stands there
# On Avenue 2 short of the new road, facing it: where the paving level finds the paver.
PAVER_SPOT = (110, 0, 36)
TRUCK_SIZE = (2.6, 3.1, 7.5)
TRUCK_HALF = TRUCK_SIZE[2] / 2
TRUCK_RED = (0.78, 0.16, 0.14)
# The truck loads in the warehouse's bay heading west, as the stone truck does, its bed under the chute.
BED_BEHIND = 1.5          # the bed's middle behind the truck's centre
WAREHOUSE_BAY = (dig.LOADING_STOP[0] - BED_BEHIND, 0, dig.LOADING_STOP[2])
BOOM_LENGTH = 5.3
DROP_LENGTH = 1.1
# The swung boom's world rotation (0, -105, 90) points its length south by a little east, so the truck
# stands ahead of the paver, facing on up the avenue, its boom on the back of the bed; its end is then
# right over the hopper.
BOOM_PIVOT = (1.13, 3.8, -3.2)
TRUCK_AT_PAVER = (107.5, 0, 46.12)
LOAD_FULL_Y = 0.73        # what five seconds of loading grow the load to, from 0.1


def paver_parts(with_heap=False):
    """The paver as the paving level draws it, its hopper empty; with the heap that fills it as the mix
    pours in: spread flat, then risen to the load the paving level starts with."""
    parts = [o for o in strip.paver_body(HOPPER_LOAD) if o["name"] != "HopperAsphalt"]
    if with_heap:
        parts.append(obj("Heap", children=[part("Mix", "Box", MIX, (0, HOPPER_LOAD / 3, 0),
                                                (2.7, 2 * HOPPER_LOAD / 3, 1.9))],
                         position=(0, HOPPER_FLOOR, HOPPER_AHEAD), scale=(0, 0.1, 0)))
    return parts


def paver_prop(with_heap=False):
    return prop("Paver", PAVER_SPOT, 0, strip.PAVER_SIZE, paver_parts(with_heap))


def boom():
    """The unloading boom. Stowed, it lies forward along the truck; swung out, the drop pipe at its end
    hangs on along it until it is tilted to (-90, 0, 0), which turns its length (local -X) straight down
    into the hopper."""
    drop = obj("DropPipe", children=[
        part("Tube", "Cylinder", PIPE, (-DROP_LENGTH / 2, 0, 0), (0.3, DROP_LENGTH, 0.3), rotation=(0, 0, 90)),
        obj("Pour", [comp("ParticleSystem", emissionRate=40, color=[0.12, 0.12, 0.12, 1])], [
            part("Stream", "Cylinder", MIX, (-0.35, 0, 0), (0.25, 0.7, 0.25), rotation=(0, 0, 90)),
        ], position=(-DROP_LENGTH, 0, 0), active=False),
    ], position=(0, BOOM_LENGTH, 0), rotation=(0, 0, -90))
    return obj("Boom", children=[
        part("Tube", "Cylinder", PIPE, (0, BOOM_LENGTH / 2, 0), (0.36, BOOM_LENGTH, 0.36)),
        drop,
    ], position=BOOM_PIVOT, rotation=(90, 0, 0))


def truck_body(load_scale_y, with_boom=False, load_visible=True):
    load = obj("Load", children=[
        part("Mix", "Box", MIX, (0, 0.5, 0), (2.2, 1.0, 3.8), enabled=load_visible),
    ], position=(0, 1.55, -BED_BEHIND), scale=(1, load_scale_y, 1))
    parts = [
        part("Chassis", "Box", (0.2, 0.2, 0.22), (0, 0.7, 0), (2.5, 0.5, 7.4)),
        part("Cab", "Box", TRUCK_RED, (0, 1.95, 2.75), (2.5, 2.1, 1.9)),
        part("Windscreen", "Box", (0.3, 0.45, 0.6), (0, 2.4, 3.71), (2.2, 0.8, 0.05)),
        part("BoomMount", "Box", DARK, (BOOM_PIVOT[0], 3.2, BOOM_PIVOT[2]), (0.5, 1.2, 0.5)),
        part("BedFloor", "Box", STEEL, (0, 1.45, -BED_BEHIND), (2.5, 0.2, 4.4)),
        part("BedLeft", "Box", STEEL, (-1.2, 2.2, -BED_BEHIND), (0.1, 1.4, 4.4)),
        part("BedRight", "Box", STEEL, (1.2, 2.2, -BED_BEHIND), (0.1, 1.4, 4.4)),
        part("BedBack", "Box", STEEL, (0, 2.2, -BED_BEHIND - 2.18), (2.5, 1.4, 0.1)),
        part("BedFront", "Box", STEEL, (0, 2.2, -BED_BEHIND + 2.18), (2.5, 1.4, 0.1)),
        load,
        *dig.wheels(1.3, (2.6, -1.3, -2.7)),
    ]
    if with_boom:
        parts.append(boom())
    return parts


def asphalt_warehouse():
    """The warehouse the stone truck loads at; here its chute pours asphalt mix."""
    w = dig.warehouse()
    pour = child(w, "Gantry/Pour")
    for c in pour["components"]:
        if c["type"] == "ParticleSystem":
            c["fields"]["color"] = list(MIX)
    return w


def level_9():
    paver_arrow = "../Paver/Arrow"
    truck_arrow = "../AsphaltTruck/Arrow"
    # Sub-level 1: the paver west along Street 2 and right up Avenue 2, short of the new road.
    start1 = (176, 0, 20)
    paver = driven("Paver", strip.PAVER_SIZE, 6, paver_parts(),
                   dict(startPosition="../StartPosition", destination="../PaverSpot", CheckPointsParent="../Checkpoints"),
                   start1, WEST, 4.6)
    to_site = obj("SubLevel1", children=[
        obj("StartPosition", position=start1, rotation=(0, WEST, 0)),
        paver,
        route([((152, 0, 20), WEST), ((130, 0, 20), WEST), ((114.1, 0, 24.1), 315)]),
        with_ad_break(sub_level_parking("PaverSpot", PAVER_SPOT, 0, PAVER_HALF, paver_arrow, "../../SubLevel2")),
    ])

    # Sub-level 2: the truck west along Street 2 into the warehouse's bay.
    start2 = (198, 0, 20)
    to_warehouse = obj("SubLevel2", active=False, children=[
        obj("StartPosition", position=start2, rotation=(0, WEST, 0)),
        driven("AsphaltTruck", TRUCK_SIZE, 11, truck_body(0.1, load_visible=False),
               dict(startPosition="../StartPosition", destination="../WarehouseBay", CheckPointsParent="../Checkpoints",
                    EnableControls=True, inputControls="asset:Input_Car"), start2, WEST, 4.5),
        paver_prop(),
        route([((180, 0, 20.5), WEST), ((166, 0, 22.5), 275)]),
        sub_level_parking("WarehouseBay", WAREHOUSE_BAY, WEST, TRUCK_HALF, truck_arrow, "../../SubLevel3"),
    ])

    # Sub-level 3: loaded under the chute, then on west, right up Avenue 2 past the paver and in ahead of it.
    truck = driven("AsphaltTruck", TRUCK_SIZE, 11, truck_body(0.1, load_visible=False),
                   dict(destination="../PaverBay", CheckPointsParent="../Checkpoints"), WAREHOUSE_BAY, WEST, 4.5)
    bed = (dig.LOADING_STOP[0], 0, dig.LOADING_STOP[2])
    loading = obj("SubLevel3", active=False, children=[
        truck,
        paver_prop(),
        obj("LoadingPoint", [comp(
            "StoneVehicle", filler="../AsphaltTruck/Load", fillerScaleVector=[1, 1, 1],
            particleEffect="../../Warehouse/Gantry/Pour", dumperLoadcontrolls="asset:Input_DumperLoad",
            CarControll="asset:Input_Car", progressBar="asset:Progress_Main", movementTime=5,
            fillingCompletion=[set_active("../LoadCam", False)])]),
        camera("LoadCam", (bed[0] - 7, 7, bed[2] - 13), (bed[0] + 1, 3, bed[2])),
        # Wide of the paver on its left, so the truck's tail is past it before it pulls in.
        route([((130, 0, 23.5), WEST), ((106, 0, 28), 330), ((104.5, 0, 40), 0)]),
        sub_level_parking("PaverBay", TRUCK_AT_PAVER, 0, TRUCK_HALF, truck_arrow, "../../SubLevel4"),
    ])

    # Sub-level 4: swing the boom out over the hopper, tilt the drop pipe, and let the mix flow.
    hopper = (PAVER_SPOT[0], HOPPER_FLOOR, PAVER_SPOT[2] + HOPPER_AHEAD)
    unloading = obj("SubLevel4", active=False, children=[
        paver_prop(with_heap=True),
        prop("AsphaltTruck", TRUCK_AT_PAVER, 0, TRUCK_SIZE, truck_body(LOAD_FULL_Y, with_boom=True)),
        obj("Unloader", [comp(
            "AsphaltUnloader", basePipe="../AsphaltTruck/Boom", upperPipe="../AsphaltTruck/Boom/DropPipe",
            asphaltFiller="../Paver/Heap", asphaltUnloader="../AsphaltTruck/Load",
            asphaltEffect="../AsphaltTruck/Boom/DropPipe/Pour", levelCompleted="asset:LevelCompleted_Main",
            AsphaltUnloaderControlls="asset:Input_AsphaltMixturesUnload", DisableAllControls="asset:Input_Disable",
            progressBar="asset:Progress_Main", Moving="Moving", FinalCamMove="../FinalCam")], [
            dig.sound("Moving", "Sound_Hydraulic", loop=True, active=False),
        ]),
        # From the right, level with the gap between them: the boom swings round and down into the hopper.
        camera("UnloadCam", (hopper[0] + 12, 7, hopper[2] + 3), (hopper[0] - 1, 2.4, hopper[2] + 3)),
        camera("FinalCam", (hopper[0] + 10, 10, hopper[2] - 16), (hopper[0] - 1, 1, hopper[2] + 4), active=False),
    ])

    return dig.level_root("Level_9", ((194, 12, 30), (176, 1.5, 20)), ((100, 16, 56), (110, 1, 38)), [
        strip.site(strip.surface_material("Material_CompactedStone")),
        asphalt_warehouse(),
        to_site, to_warehouse, loading, unloading,
    ])


# --------------------------------------------------------------------------------------------------------

def outputs():
    files = {
        LEVELS / "Level_5.json": level_5(),
        LEVELS / "Level_9.json": level_9(),
    }
    return {path: town.render(value) + "\n" for path, value in files.items()}


def main(argv):
    return town.write_or_check(outputs(), argv, "tools/gen_water_asphalt_levels.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
