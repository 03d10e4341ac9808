"""The transport mode's pieces: the low-loader that brings the machines in, the depot where they are
loaded, the trailer run, and the scene's control panels.

The low-loader is one rigid vehicle: a tractor unit at the front and a flat deck behind it whose ramp
comes down at the back. Its frame, forward +z, origin on the ground under the middle of the rig:

  ramp foot   z = -12 (the Ramp object: it rises DECK_HEIGHT over RAMP_LENGTH)
  deck        z = -6 .. +6, at DECK_HEIGHT
  cab         z = +6 .. +10

Only the cab is solid. A machine climbing the ramp pitches nose up, so its box reaches lower behind than
its middle does; a solid deck would catch it at the edge. The deck is a height (the Ramp), not a box.

A machine loads by driving up the ramp to the deck spot: a parking point that stops it and a Carrier
that parents it to the rig with its body kinematic, so it rides. On the run the rig follows a path of
points (a PathMover) with the machine on its deck; its parking point at the drop swaps in the task.
"""

import math

from . import palette as colour
from .ambience import STRETCHES, WALKS, ambience, cull_table
from .blocks import ahead, box_collider, comp, ground_mesh, instance, look_at, obj, part, set_active
from .hud import PANELS, Panel
from .level import NEXT, STEP, final_parking, stop_zone, sub_level_parking
from .machines import turning, wheels
from .town import KEEP_CLEAR, town

TRAILER = "Prefabs/Trailer"
DECK_HEIGHT = 1.2
RAMP_LENGTH = 6
DECK_LENGTH = 12
RAMP_FOOT = -12
CAB_FRONT = 10
RAMP_PLATE = round(math.hypot(RAMP_LENGTH, DECK_HEIGHT), 3)
RAMP_STOWED = 65  # the plate's pitch folded up
TRAILER_WIDTH = 3.4

# The depot south of the town, at the end of Avenue 1: the low-loader stands facing north, ramp down.
DEPOT = (0, 0, -200)
DEPOT_YAW = 0
RUN_SPEED = 12
RUN_TURN = 50  # degrees a second: the rig swings wide round a corner


def trailer_template():
    """The low-loader as it stands: the look, its body and cab, the ramp. Levels add the deck spot or
    the run."""
    ramp_pitch = -round(math.degrees(math.atan(DECK_HEIGHT / RAMP_LENGTH)), 2)
    look = [
        part("Deck", "Box", colour.DECK, (0, DECK_HEIGHT - 0.15, 0), (TRAILER_WIDTH, 0.3, DECK_LENGTH)),
        part("RailL", "Box", colour.ORANGE, (-TRAILER_WIDTH / 2, DECK_HEIGHT - 0.1, 0), (0.12, 0.35, DECK_LENGTH)),
        part("RailR", "Box", colour.ORANGE, (TRAILER_WIDTH / 2, DECK_HEIGHT - 0.1, 0), (0.12, 0.35, DECK_LENGTH)),
        part("Beam", "Box", colour.DARK, (0, 0.55, 1), (1.2, 0.5, 14)),
        # The ramp's two tracks hang from a hinge at the deck's back edge: down to the ground while loading,
        # folded up on the run.
        obj("RampHinge", position=(0, DECK_HEIGHT, -DECK_LENGTH / 2), rotation=(ramp_pitch, 0, 0), children=[
            part("Track" + side, "Box", colour.RAMP_STEEL, (x, 0, -RAMP_PLATE / 2), (1.1, 0.12, RAMP_PLATE))
            for side, x in (("L", -1.05), ("R", 1.05))
        ]),
        part("Cab", "Box", colour.TRACTOR_RED, (0, 2.0, 8.3), (2.8, 2.6, 3.2)),
        part("Windscreen", "Box", colour.GLASS, (0, 2.5, 9.91), (2.4, 1.0, 0.03)),
        part("Bumper", "Box", colour.DARK, (0, 0.7, 9.95), (2.9, 0.4, 0.15)),
        *wheels(1.45, (-4.2, -2.8, 4.6, 8.8), 0.5),
    ]
    return obj("Trailer", [
        comp("Rigidbody", isKinematic=True),
        box_collider((3, 3.6, 4), (0, 1.8, 8)),
        *turning(look),
    ], [
        *look,
        obj("Ramp", [comp("Ramp", width=TRAILER_WIDTH, slopeLength=RAMP_LENGTH, deckLength=DECK_LENGTH,
                          rise=DECK_HEIGHT)], position=(0, 0, RAMP_FOOT)),
    ])


def templates():
    return {TRAILER: trailer_template()}


# --- placing the rig -------------------------------------------------------------------------------------------

def deck_spot(machine, final=False, on_board=(), final_cam=None):
    """Where a machine driven up the ramp stops on the deck (its middle over the deck's) and comes on board."""
    arrow = "../../%s/Arrow" % machine.name
    if final:
        spot = final_parking("DeckSpot", (0, DECK_HEIGHT, 0), 0, machine.half_length, arrow, final_cam,
                             marker=(3, 1, 7))
    else:
        spot = sub_level_parking("DeckSpot", (0, DECK_HEIGHT, 0), 0, machine.half_length, arrow, marker=(3, 1, 7))
    spot["components"].append(comp("Carrier", carrier="..", onBoard=list(on_board)))
    return spot


def rig_camera(name, eye, target, active=True):
    """A camera riding the rig, at `eye` looking at `target`; the town's people and cars it passes drop
    out of view when far off."""
    return obj(name, [comp("Camera", farClipPlane=600),
                      comp("ManualCameraClipping", clipDistances=cull_table(people=70, cars=200))],
               position=eye, rotation=look_at(eye, target), active=active)


def loading_trailer(machine, final=False, on_board=(), final_cam=None, run=None):
    """The rig at the depot, ramp down, with the deck spot `machine` drives to. With `run` (points) it
    drives off along them once the machine is on board."""
    components = []
    if run:
        components.append(comp("PathMover", points=[list(p) for p in run], speed=RUN_SPEED, loop=False,
                               turnSpeed=RUN_TURN, paused=True))
    # From the side of the ramp, switched on as the machine comes onto it: the climb in view.
    eye, target = (10, 3.5, RAMP_FOOT + 1), (0, 1.2, RAMP_FOOT + RAMP_LENGTH)
    return instance(TRAILER, "Trailer", {"Ramp": {"Ramp.onVehicleOn": [set_active("../RampCam", True)]}},
                    components=components, children=[
        deck_spot(machine, final, on_board, final_cam),
        rig_camera("RampCam", eye, target, active=False),
    ], position=DEPOT, rotation=(0, DEPOT_YAW, 0))


def riding(machine, overrides=None):
    """What rides on the deck during the run: the machine's look, parented to the rig."""
    return instance(machine.looks, machine.name, overrides, position=(0, DECK_HEIGHT, 0))


RIDE_LEAD = 2.5     # seconds a corner's shot comes on before the rig reaches the corner
ARRIVAL_LEAD = 4    # seconds before the rig stops that the arrival shot comes on


def path_times(points):
    """Seconds from the first of `points` to each of them at the rig's speed."""
    out, total = [0.0], 0.0
    for a, b in zip(points, points[1:]):
        total += math.dist(a, b) / RUN_SPEED
        out.append(total)
    return out


def corner_shot(points, times):
    """A camera standing off the ride's corner nearest its middle (or off its middle, on a straight ride),
    on the outside of the turn, looking at where the rig passes: (eye, target, seconds into the ride it
    comes on)."""
    if len(points) > 2:
        i = min(range(1, len(points) - 1), key=lambda k: abs(times[k] - times[-1] / 2))
        before, at, after = points[i - 1], points[i], points[i + 1]
        when = times[i] - RIDE_LEAD
    else:
        before, after = points[0], points[-1]
        at = tuple((a + b) / 2 for a, b in zip(before, after))
        when = times[-1] / 2 - RIDE_LEAD
    # Outward: away from the inside of the turn, i.e. back along the way in and on past the way out.
    ix, iz = at[0] - before[0], at[2] - before[2]
    ox, oz = after[0] - at[0], after[2] - at[2]
    n_in, n_out = math.hypot(ix, iz) or 1, math.hypot(ox, oz) or 1
    dx, dz = ix / n_in - ox / n_out, iz / n_in - oz / n_out
    if math.hypot(dx, dz) < 0.1:  # straight on: stand beside the road
        dx, dz = -iz / n_in, ix / n_in
    n = math.hypot(dx, dz)
    eye = (round(at[0] + 11 * dx / n, 2), 4.5, round(at[2] + 11 * dz / n, 2))
    return eye, (at[0], 1.5, at[2]), round(max(when, 1.5), 2)


def trailer_run(machine, points, machine_overrides=None):
    """The rig on its ride along `points` (its middle's path, the first where the ride starts, the last the
    drop), with the machine on its deck; nobody drives. Three shots take turns: from behind the rig, from
    the roadside at its first corner, and from ahead of the cab as it pulls up."""
    start, path = points[0], points[1:]
    yaw = round(math.degrees(math.atan2(path[0][0] - start[0], path[0][2] - start[2])) % 360, 1)
    times = path_times(points)
    corner_eye, corner_target, corner_on = corner_shot(points, times)
    arrival_on = round(max(times[-1] - ARRIVAL_LEAD, corner_on + 3), 2)
    rig = instance(TRAILER, "Trailer", {"RampHinge": {"transform": {"rotation": [RAMP_STOWED, 0, 0]}}},
                   tag="Player", components=[
        comp("VehicleController", maxSpeed=RUN_SPEED, startWithEngineOn=False),
        comp("PathMover", points=[list(p) for p in path], speed=RUN_SPEED, loop=False, turnSpeed=RUN_TURN),
        comp("RideShots", shots=["RunCam", "../CornerCam", "ArrivalCam"], shotTimes=[0, corner_on, arrival_on]),
    ], children=[
        riding(machine, machine_overrides),
        # The whole rig in view from behind and above, riding with it.
        rig_camera("RunCam", (5, 9, -26), (0, 1.5, 3)),
        # Low off the cab's left, looking back along the deck at the machine it brings.
        rig_camera("ArrivalCam", (-7, 3.2, 20), (0, 1.8, -2), active=False),
    ], position=start, rotation=(0, yaw, 0))
    corner = obj("CornerCam", [comp("Camera", farClipPlane=600),
                               comp("ManualCameraClipping", clipDistances=cull_table(people=70, cars=200))],
                 position=corner_eye, rotation=look_at(corner_eye, corner_target), active=False)
    return [rig, corner]


def drop_point(at, yaw):
    """Where the run ends: the trigger the cab meets as the rig comes to a halt at `at` facing `yaw`."""
    cab = ahead(at, yaw, CAB_FRONT - 2)
    return stop_zone("DropPoint", cab, yaw, 0, [comp(
        "ParkingPoint", isfinalparking=False, disablecontrolls="asset:Input_Disable",
        subLevelEvent="asset:SubLevelCompleted_Main", nextLevel=NEXT, HideCurrentLevel=STEP, IsTocallUIfading=True)],
        marker=(4, 1, 4))


def parked_trailer(at, yaw, name="Trailer"):
    return instance(TRAILER, name, position=at, rotation=(0, yaw, 0))


# The gap from a machine set down at its task to the cab of the rig that brought it: the vehicle camera
# rides 13 behind and 6 above the machine it follows, and must stand clear in front of the cab, not in it.
CAB_CLEARANCE = 18


def behind(machine, start, yaw):
    """Where the rig stands when the machine it brought stands at `start` facing `yaw`: behind it, facing
    the same way, as if the machine had rolled off over the front and on, far enough for the camera."""
    return ahead(start, yaw, -(CAB_FRONT + max(CAB_CLEARANCE, 2 + machine.half_length)))


# --- the mode's own site ---------------------------------------------------------------------------------------

# The transport mode builds its road in another part of town: the road mode's places moved north by one
# block, so that Street 3 plays the part Street 2 plays in the road mode and the new road runs north of
# it. Where the road mode's site is, this mode's town has buildings; its streets are built in brick.
SITE_SHIFT = (0, 0, 110)
SITE_KEEP_CLEAR = [(x0, z0 + SITE_SHIFT[2], x1, z1 + SITE_SHIFT[2]) for x0, z0, x1, z1 in KEEP_CLEAR]
# The town's traffic loops and walks that would cross the site go to the streets this mode leaves alone.
SITE_STRETCHES = {**STRETCHES, "Street3West": (-120, 20, 0), "Street3Middle": (-50, 20, 0),
                  "Street3East": (55, 20, 0), "Avenue1North": (110, -142, 90)}
SITE_WALKS = [("Walker1", (-140, 30), (-40, 30)), ("Walker2", (-30, 10), (-140, 10)), *WALKS[2:]]


def shifted(point):
    return tuple(round(a + b, 2) for a, b in zip(point, SITE_SHIFT))


# The site lies near the town's north edge: the fields round the town reach past every camera's far plane,
# so no shot over the new road sees where the ground ends.
FIELDS = 1400


def town_of_the_site():
    made = town(SITE_KEEP_CLEAR, colour.WORKS_BUILDINGS, seed=11, pavement=colour.WORKS_PAVEMENT)
    ground = next(o for o in made["children"] if o["name"] == "Ground")
    ground["transform"]["scale"] = [FIELDS, 1, FIELDS]
    return made


def ambience_of_the_site():
    return ambience(SITE_STRETCHES, SITE_WALKS)


# --- the depot ----------------------------------------------------------------------------------------------------

def depot():
    """The machine depot at the south end of Avenue 1: a gravel yard, a shed, a spare rig and a fence."""
    x, _, z = DEPOT
    return obj("Depot", children=[
        obj("Yard", [ground_mesh(colour.YARD_GRAVEL, "gravel")], position=(x, 0.015, z - 18), scale=(34, 1, 60)),
        obj("Shed", [box_collider((14, 8, 12), (0, 4, 0))], [
            part("Walls", "Box", colour.CONCRETE, (0, 3.5, 0), (14, 7, 12)),
            part("Roof", "Box", colour.ROOF, (0, 7.3, 0), (15, 0.6, 13)),
            part("Door", "Box", colour.DARK, (7.02, 2.5, 0), (0.05, 5, 6)),
            part("Sign", "Box", colour.YELLOW, (7.05, 6, 0), (0.05, 1.2, 8)),
        ], position=(x - 24, 0, z - 10)),
        obj("Containers", [box_collider((6, 5.2, 12), (0, 2.6, 0))], [
            part("Box1", "Box", colour.BLUE, (0, 1.3, 0), (2.5, 2.6, 12)),
            part("Box2", "Box", colour.TRUCK_RED, (3, 1.3, 0), (2.5, 2.6, 12)),
            part("Box3", "Box", colour.CONTAINER_GREEN, (1.5, 3.9, 0), (2.5, 2.6, 12)),
        ], position=(x + 16, 0, z - 24)),
        *[part("Fence%d" % (i + 1), "Box", colour.STEEL, (x + dx, 0.9, z - 48), (0.1, 1.8, 0.1))
          for i, dx in enumerate(range(-16, 17, 4))],
        part("FenceRail", "Box", colour.STEEL, (x, 1.6, z - 48), (32, 0.1, 0.1)),
        # Spare cones in a row along the fence, behind where the machines start: none stands in the view of
        # a machine driving up to the rig, where the driving pad's buttons are.
        *[part("Cone%d" % (i + 1), "Cylinder", colour.ORANGE, (x - 14 + 4 * i, 0.45, z - 46), (0.45, 0.9, 0.45))
          for i in range(8)],
    ])


# --- the scene's control panels -------------------------------------------------------------------------------------

# Only the driving, excavator, dumper-unload, dumper-load and disable channels reach the switcher in this
# mode: its panels are those, the excavator's with the transport mode's step bar.
TRANSPORT_PANELS = [
    *[p for p in PANELS if p.field in ("carControlls", "dumperControlls", "DumperLoadControlls")],
    Panel("excavatorControlls", "ExcavatorControls",
          lambda: {"template": "UI/ExcavatorControlsTransportMode", "name": "ExcavatorControls", "active": False}),
]


def intro_over_the_depot():
    """The first intro shot: from behind the machine, over the rig waiting at the depot."""
    x, _, z = DEPOT
    return (x - 14, 14, z - 52), (x, 1.5, z - 8)

