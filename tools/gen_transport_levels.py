#!/usr/bin/env python3
"""Writes the eleven transport levels (mode 4) and the low-loader they share.

    tools/gen_transport_levels.py            # rewrites the files below
    tools/gen_transport_levels.py --check    # exit 1 when a committed file differs from what it would write

  content/resources/Levels/TransportMode/T_Level_1.json ... T_Level_11.json
  content/resources/Prefabs/Trailer.json    the low-loader (toolkit/transport.py)

The transport mode does the road mode's tasks on the same road, with the machines first brought in from
the depot on a low-loader: each level starts with the machine driven up the ramp onto the deck (index 0
is only that), then the rig's run to where the task starts, then the road level's own steps. In this
mode the input switcher hears only the driving, excavator, dumper-unload, dumper-load and disable
channels, so the road steps are taken over with:

  the leveler's and the roller's own channels   the driving channel (they are driven like any vehicle)
  the water tank's filling channel             the loading channel (its F button fills the tank too)
  the road excavator, dumper and roller sensor  their transport twins

and the two tasks whose panels this mode never shows give way, as their entries below say.
"""

import copy
import math

from toolkit import palette as colour
from toolkit import road, town, transport
from toolkit.blocks import ahead, along, at_height, call, comp, component_of, find, obj, part, set_active
from toolkit.level import Intro, Step, camera, chain, final_parking, route, sub_level_parking
from toolkit.machines import (BED_HINGE, BED_SIZE, BUCKET_REACH, DUMPER, EXCAVATOR, LEVELER, PAVER,
                              POUR_REACH, ROLLER, ROLLER_DRUM_Z, STONE_TRUCK, WATER_TANK, drive, in_the_bed, parked)
from toolkit.output import main, resource
from toolkit.paths import each_value

import gen_road_levels as road_levels

WEST = 270
# The asphalt truck's boom swung out over the paver's hopper and its drop pipe tilted down, as the road
# level's unloading leaves them (the truck faces north, so its world pose is its own).
BOOM_OUT = (0, -105, 90)
DROP_PIPE_DOWN = (-90, 0, 0)

# The channels this mode's switcher never hears, and the ones that stand in for them.
CHANNEL_STAND_INS = {
    "asset:Input_Leveler": "asset:Input_Car",
    "asset:Input_Roller": "asset:Input_Car",
    "asset:Input_FillWaterTank": "asset:Input_DumperLoad",
}
UNHEARD = ("asset:Input_WaterSpray", "asset:Input_AsphaltMixturesUnload", *CHANNEL_STAND_INS)
TWINS = {"EventSequencer": "EventSequencerTransprotMode", "DumperController": "DumperControllerTransportMode"}

# The depot: the machine starts behind the rig, one ring lines it up with the ramp.
DEPOT_START = ahead(transport.DEPOT, transport.DEPOT_YAW, transport.RAMP_FOOT - 20)
DEPOT_RING = ahead(transport.DEPOT, transport.DEPOT_YAW, transport.RAMP_FOOT - 9)

# Where each level's ride starts and the way it takes (the rig's middle; the drop behind the machine is
# added): each a stretch of its own of at most about 15 s, on streets the town's traffic loops keep off.
# The first leaves the depot; the others pick up the rig on its way, after the wipe that ends the loading.
RIDES = {
    2: [(0, 0, -60)],                                   # up Avenue 1 over Street 2
    3: [(0, 0, 40), (0, 0, 130)],                       # up Avenue 1, right into Street 3
    4: [(200, 0, 20), (110, 0, 20)],                    # west along Street 2, right up Avenue 2
    5: [(0, 0, -130)],                                  # the length of Avenue 1 from Street 1
    6: [(245, 0, 10), (245, 0, 130)],                   # up the east side, left into Street 3
    7: [(40, 0, 290), (110, 0, 290)],                   # over the fields north of town, down to Avenue 2
    8: [(0, 0, 200), (0, 0, 130)],                      # down Avenue 1 from the town's edge, left into Street 3
    9: [(230, 0, 20), (245, 0, 20), (245, 0, 130)],     # out of Street 2's east end and up into Street 3
    10: [(110, 0, -30)],                                # straight up Avenue 2 over Street 2
    11: [(245, 0, 240), (245, 0, 130)],                 # down the east side from the north, into Street 3
}


def swap_channels_and_twins(tree):
    """The road steps as this mode hears them."""
    def swap(value, holder):
        return CHANNEL_STAND_INS.get(value, value) if isinstance(value, str) else value
    each_value(tree, swap)

    def twins(o):
        for c in o.get("components", ()):
            c["type"] = TWINS.get(c["type"], c["type"])
        for change in o.get("overrides", {}).values():
            for c in change.get("components", ()):
                c["type"] = TWINS.get(c["type"], c["type"])
            for ch in change.get("children", ()):
                twins(ch)
        for ch in o.get("children", ()):
            twins(ch)
    twins(tree)
    return tree


def unheard_left(tree):
    found = []

    def look(value, holder):
        if isinstance(value, str) and value in UNHEARD:
            found.append("/".join(holder) + ": " + value)
        return value
    each_value(copy.deepcopy(tree), look)
    return found


def child(o, name):
    return next(c for c in o["children"] if c.get("name") == name)


def machine_instance(step, machine):
    return child(step, machine.name)


def hand_over_controls(step, machine):
    """The road's first step got its controls from the level's intro; here it comes after the run, so its
    machine hands them over itself, as later steps do."""
    fields = machine_instance(step, machine).setdefault("overrides", {}).setdefault(".", {})
    fields["VehicleHandler.EnableControls"] = True
    fields["VehicleHandler.inputControls"] = "asset:Input_Car"


def start_at(step, machine, start, yaw):
    """Moves the first step's machine and its restart point."""
    m = machine_instance(step, machine)
    m["transform"]["position"] = list(start)
    m["transform"]["rotation"] = [0, yaw, 0]
    s = child(step, "StartPosition")
    s["transform"] = {"position": list(start), **({"rotation": [0, yaw, 0]} if yaw else {})}


def kerbed(tree):
    """This mode's new road is kerbed along both sides where the road mode's has cones: nothing stands up
    beside a machine driving it, where the driving pad's buttons are."""
    for o in tree.get("children", ()):
        if o.get("name") == "NewRoad":
            o["children"] = [c for c in o["children"] if not c.get("name", "").startswith("Cone")]
            length, middle = town.NEW_ROAD_EAST - town.NEW_ROAD_WEST, (town.NEW_ROAD_EAST + town.NEW_ROAD_WEST) / 2
            o["children"] += [part("Kerb" + side, "Box", colour.CONCRETE, (middle, 0.09, town.NEW_ROAD_Z + dz),
                                   (length, 0.18, 0.35)) for side, dz in (("North", 6.2), ("South", -6.2))]
        kerbed(o)
    return tree


def move_to_the_site(o):
    """`o`, placed in the road mode's site, moved to the same place in this mode's."""
    t = o.setdefault("transform", {})
    t["position"] = list(transport.shifted(tuple(t.get("position", (0, 0, 0)))))


def intro_second(level):
    """The road level's second intro shot, as (eye, target)."""
    cam = child(level, "IntroTask")["transform"]
    pitch, yaw, _ = cam["rotation"]
    return tuple(cam["position"]), along(tuple(cam["position"]), pitch, yaw, 30)


def loading_step(machine, final=False, on_board=(), extra=(), run=None, overrides=None):
    """At the depot: drive the machine up the ramp onto the rig's deck."""
    return Step("Loading", [
        obj("StartPosition", position=DEPOT_START),
        drive(machine, DEPOT_START, transport.DEPOT_YAW, "../Trailer/DeckSpot", rings="../Checkpoints",
              start="../StartPosition", overrides=overrides),
        route([(DEPOT_RING, transport.DEPOT_YAW)]),
        transport.loading_trailer(machine, final=final, on_board=on_board, run=run,
                                  final_cam="../../FinalCam" if final else None),
        *extra,
    ])


def run_step(machine, points, overrides=None):
    """The rig's ride along `points` to their last, where it stops with the machine on its deck."""
    drop, last = points[-1], points[-2]
    yaw = round(math.degrees(math.atan2(drop[0] - last[0], drop[2] - last[2])) % 360, 1)
    return Step("Haul", [
        *transport.trailer_run(machine, points, overrides),
        transport.drop_point(drop, yaw),
    ])


def transport_level(n, road_level, machine, start=None, machine_overrides=None, first_step_changes=None):
    """The road level `road_level` with the machine brought in first: loaded at the depot, run to where
    its first step starts (`start`: (position, yaw), else the road's own), and a parked rig behind it."""
    level = swap_channels_and_twins(road_level())
    children = level["children"]
    steps = [c for c in children if c.get("name") not in ("IntroOverview", "IntroTask")]
    first = next(c for c in steps if any(ch.get("name") == machine.name for ch in c.get("children", ())))
    i = steps.index(first)
    scenery, road_steps = steps[:i], steps[i:]
    # The objects after the road's steps (a final parking point) stay after them.
    after = [c for c in road_steps if c.get("name") in ("SiteParking",)]
    road_steps = [c for c in road_steps if c not in after]
    if first_step_changes:
        first_step_changes(first)
    if start:
        start_at(first, machine, *start)
    # All of it moved to this mode's own site; the steps stay where the level's root is.
    for o in [*scenery, *after, *(c for step in road_steps for c in step.get("children", ()))]:
        move_to_the_site(o)
    m = machine_instance(first, machine)["transform"]
    at, yaw = tuple(m["position"]), m.get("rotation", [0, 0, 0])[1]
    hand_over_controls(first, machine)
    rig_at = transport.behind(machine, at, yaw)
    first["children"].append(transport.parked_trailer(rig_at, yaw, "ParkedTrailer"))
    haul = run_step(machine, [*RIDES[n], rig_at], machine_overrides)
    eye, target = intro_second(level)
    made = chain("T_Level_%d" % n, Intro(transport.intro_over_the_depot(), (transport.shifted(eye), transport.shifted(target))),
                 scenery=scenery,
                 steps=[loading_step(machine, overrides=machine_overrides), haul,
                        *[Step(s["name"], s.get("children", ())) for s in road_steps]],
                 after=after)
    kerbed(made)
    left = unheard_left(made)
    if left:
        raise ValueError("T_Level_%d still uses channels this mode never hears: %s" % (n, left))
    return made


# ---------------------------------------------------------------------------------------------------------------
# index 0: load the dumper truck on the trailer
# ---------------------------------------------------------------------------------------------------------------

def t_level_1():
    # On board, the rig pulls out of the depot towards the town while the last shot looks on.
    x, _, z = transport.DEPOT
    departure = [(x, 0, z + 25), (x, 0, z + 45)]
    # From up the avenue, looking back at the rig coming out of the depot.
    final_cam = camera("FinalCam", (x + 4, 8, z + 72), (x, 1.5, z + 35), active=False,
                       words="The dumper truck is on the trailer")
    loading = loading_step(DUMPER, final=True, run=departure, extra=[final_cam],
                           on_board=[call("..", "PathMover", "resume")])
    return chain("T_Level_1", Intro(transport.intro_over_the_depot(), ((x + 20, 10, z + 6), (x, 1.5, z - 4))),
                 steps=[loading])


# ---------------------------------------------------------------------------------------------------------------
# index 1: the excavator fills the dumper at the soil location
# ---------------------------------------------------------------------------------------------------------------

# The transport excavator swings to world heading 190 to dig and to -105 to pour: the dig site lies a
# little west of south of it, the dumper west-south-west, so it comes in from the east.
DIG_AT = road_levels.DIG_AT
DIG_HEAP = ahead(DIG_AT, 190, BUCKET_REACH)
POUR_AT = ahead(DIG_AT, 255, POUR_REACH)
DUMPER_YAW = 345  # side on to the swing, as in the road level
DUMPER_AT = ahead(POUR_AT, DUMPER_YAW, -BED_HINGE[2] - BED_SIZE[2] / 2)
EXCAVATOR_IN = (96, 0, 30)
EXCAVATOR_YAW = round(math.degrees(math.atan2(DIG_AT[0] - EXCAVATOR_IN[0], DIG_AT[2] - EXCAVATOR_IN[2])) % 360, 1)
# The heap's height goes 12 -> 8 -> 0.1 in its own scale over the two buckets.
HEAP_SCALE = 12


def dirt_heap():
    return obj("DirtHeap", [], [
        part("Mound", "Sphere", colour.SOIL, (0, 0, 0), (6.5, round(2.6 / HEAP_SCALE, 4), 5.5), texture="dirt"),
    ], position=DIG_HEAP, scale=(1, HEAP_SCALE, 1))


def excavator_site(first):
    """Along Street 2 to Avenue 2's corner, then into the soil lot from its east side."""
    rings = [((0, 0, -22), 0), ((3, 0, 10), 30), ((24, 0, 20), 90), ((60, 0, 20), 90), ((90, 0, 20.5), 90),
             (EXCAVATOR_IN, 330)]
    first["children"] = [c for c in first["children"] if c.get("name") not in ("Checkpoints", "SoilLocation")]
    first["children"] += [route(rings), sub_level_parking(
        "SoilLocation", DIG_AT, EXCAVATOR_YAW, EXCAVATOR.half_length, "../Excavator/Arrow", marker=(5, 1, 7))]


def t_level_2():
    def site(tree):
        s = find(tree, "Site")
        s["children"] = [parked(DUMPER, DUMPER_AT, DUMPER_YAW, overrides=in_the_bed(road_levels.sand_frame())),
                         dirt_heap()]
        dig = find(tree, "SubLevel2/Excavator")
        fields = component_of(dig, "EventSequencer")  # the transport twin once the channels are swapped
        fields["KachraDehri"] = "../../Site/DirtHeap"
        # From the south-east: the heap in front of the excavator, the dumper beyond it.
        second = find(tree, "SubLevel2")
        second["children"] = [c for c in second["children"] if c.get("name") not in ("DigCam", "FinalCam")]
        second["children"] += [camera("DigCam", (98, 12, 24), (78, 1.5, 42)),
                               camera("FinalCam", (92, 8, 58), (77, 2, 43), active=False)]
        return tree

    def level():
        return site(road_levels.level_2())
    return transport_level(2, level, EXCAVATOR, first_step_changes=excavator_site)


# ---------------------------------------------------------------------------------------------------------------
# index 2 and 5: the dumper and the stone truck unload on the new road
# ---------------------------------------------------------------------------------------------------------------

def t_level_3():
    # The rig drops the loaded dumper on Street 2 west of the soil lot; it goes on as the road level's does.
    def rings(first):
        checkpoints = child(first, "Checkpoints")
        checkpoints["children"] = checkpoints["children"][1:]
    return transport_level(3, road_levels.level_3, DUMPER, start=((70, 0, 20), 90),
                           first_step_changes=rings)


def t_level_6():
    return transport_level(6, road_levels.level_6, STONE_TRUCK)


# ---------------------------------------------------------------------------------------------------------------
# index 3 and 6: the leveler over the soil, then over the stones
# ---------------------------------------------------------------------------------------------------------------

def t_level_4():
    return transport_level(4, road_levels.level_4, LEVELER)


def t_level_7():
    return transport_level(7, road_levels.level_7, LEVELER)


# ---------------------------------------------------------------------------------------------------------------
# index 4: the water tank
# ---------------------------------------------------------------------------------------------------------------

def t_level_5():
    """Filled at the plant with the loading panel's F, then delivered to the new road: the spray's pipes
    and valves (P, V) have no panel in this mode, so the level ends where the spraying would start."""
    def delivered(tree):
        tree["children"] = [c for c in tree["children"] if c.get("name") != "SubLevel3"]
        second = find(tree, "SubLevel2")
        second["children"] = [c for c in second["children"] if c.get("name") != "SprayStart"]
        second["children"] += [
            final_parking("Delivery", road.STRIP_START, WEST, WATER_TANK.half_length, "../WaterTank/Arrow",
                          "../FinalCam"),
            camera("FinalCam", at_height(ahead(road.STRIP_START, WEST, 16, side=10), 9), at_height(road.STRIP_START, 1),
                   active=False, words="The water tank is at the site"),
        ]
        tank = find(second, "WaterTank")
        tank["overrides"]["."]["VehicleHandler.destination"] = "../Delivery"
        return tree
    return transport_level(5, lambda: delivered(road_levels.level_5()), WATER_TANK)


# ---------------------------------------------------------------------------------------------------------------
# index 7 and 10: the roller presses the stones, then smooths the carpet
# ---------------------------------------------------------------------------------------------------------------

ROLLER_TILES = (7, 4)  # 28 stone tiles: the 28th counted, by either drum, ends the level


def t_level_8():
    """Both drums count on the transport roller's shared counter; each also darkens what it presses, so
    the strip shows what is done. The 28th tile starts the success and the completion: no parking."""
    def pressing(tree):
        second = find(tree, "SubLevel2")
        second["children"] = [c for c in second["children"] if c.get("name") not in ("FinalParking", "Strip")]
        second["children"].append(road.tiles(*ROLLER_TILES, "stone", road.GRADED_STONES()))
        roller = find(second, "Roller")

        def drum_sensor(name, z):
            return road.sensor(name, z, comp(
                "RollerSensorTransport", FinalCameRotate="../../FinalCam", InnerCam="../InnerCam",
                DisableAllControls="asset:Input_Disable", SuccessEvent="asset:LevelCompleted_Main"),
                comp("RollerSensor", valueDrakness=road.PRESSED_METALLIC))
        roller["children"] = [c for c in roller["children"] if c.get("name") != "PressSensor"]
        roller["children"] += [drum_sensor("FrontSensor", ROLLER_DRUM_Z), drum_sensor("BackSensor", -ROLLER_DRUM_Z),
                               obj("InnerCam", [comp("Camera", enabled=False)], position=(0, 2.6, -0.2))]
        return tree
    # Set down a little further along Street 2 than the road level starts, so that the rig behind it has
    # room to come out of its turn off Avenue 1.
    return transport_level(8, lambda: pressing(road_levels.level_8()), ROLLER, start=((55, 0, 20), 90))


def t_level_11():
    return transport_level(11, road_levels.level_11, ROLLER)


# ---------------------------------------------------------------------------------------------------------------
# index 8: the paver, and the asphalt for it
# ---------------------------------------------------------------------------------------------------------------

def t_level_9():
    """The paver is brought and parked, the truck loads asphalt at the warehouse and drives it to the paver,
    as the briefing says. The unloading there has no M and N panel in this mode, so the truck's boom stands
    out over the hopper and the loading panel's F pours the mix in with the mixer set-up, whose filling
    ends the level."""
    def pour_at_the_paver(tree):
        fourth = find(tree, "SubLevel4")
        truck = find(fourth, "AsphaltTruck")
        boom = find(truck, "Boom")
        boom["transform"]["rotation"] = list(BOOM_OUT)
        find(boom, "DropPipe")["transform"]["rotation"] = list(DROP_PIPE_DOWN)
        final = find(fourth, "FinalCam")
        eye, rotation = final["transform"]["position"], final["transform"]["rotation"]
        fourth["children"] = [c for c in fourth["children"] if c.get("name") not in ("Unloader",)]
        fourth["children"] += [
            obj("PourPoint", [comp(
                "MixerVehicle", filler="../Paver/Heap", fillerScaleVector=[1, 1, 1],
                particleEffect="../AsphaltTruck/Boom/DropPipe/Pour", dumperLoadcontrolls="asset:Input_DumperLoad",
                progressBar="asset:Progress_Main", movementTime=5, innerCam="../UnloadCam",
                FinalCameRotate="../FinalCam", DisableAllControls="asset:Input_Disable",
                gameEvent="asset:LevelCompleted_Main", fillingCompletion=[set_active("../WinCam", True)])]),
            # The final shot's view, kept under the win panel once the final shot itself is put away.
            obj("WinCam", [comp("Camera"), comp("lay")], position=eye, rotation=rotation, active=False),
        ]
        return tree
    return transport_level(9, lambda: pour_at_the_paver(road_levels.level_9()), PAVER,
                           machine_overrides=road_levels.EMPTY_HOPPER)


def t_level_10():
    return transport_level(10, road_levels.level_10, PAVER)


LEVELS = [t_level_1, t_level_2, t_level_3, t_level_4, t_level_5, t_level_6, t_level_7, t_level_8, t_level_9,
          t_level_10, t_level_11]


def outputs():
    files = {resource(path): tree for path, tree in transport.templates().items()}
    files.update({resource("Levels/TransportMode/T_Level_%d" % (i + 1)): make() for i, make in enumerate(LEVELS)})
    return files


if __name__ == "__main__":
    main(outputs, "tools/gen_transport_levels.py")
