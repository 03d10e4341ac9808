#!/usr/bin/env python3
"""Writes the bridge mode: the eleven bridge levels (mode 1), the crane control panel and the two machines
that are driven there.

    tools/gen_bridge_levels.py            # rewrites the files below
    tools/gen_bridge_levels.py --check    # exit 1 when a committed file differs from what it would write

  content/resources/Levels/Mode2Level1.json ... Mode2Level11.json   the levels
  content/resources/UI/CraneControls.json                          the crane panel and its step bar
  content/resources/Prefabs/CraneTruck.json, Prefabs/Ship.json      (and their Looks/) the driven machines

The bridge is one place built in steps, east of the town where the river runs north: the truck crane is
driven onto the barge at the quay, the barge is steered to the bridge site, the telescopic crane on it
sets the pier's four pipes, presses them, drills them, fills them with rods and concrete; a tower crane
then sets the pillar, fills it, sets the pier cap and the two girders and lays the road slabs. Each level
starts from what the one before built.

Every crane target is worked out here from the crane's own geometry (`TelescopicRig`, `TowerRig`), so a
hook goes exactly where its load is. The members' rule holds in every step: the motion that ends a press
has the shortest way to go (the rope's scale moves half its length change while the hook moves all of
it; the back rope likewise against the sections and the roller; the rope-and-hook turns 3 % further
than the boom it hangs from).
"""

import math
import random

from toolkit import palette as colour
from toolkit.blocks import comp, material_asset, mesh, obj, part, particles, look_at, box_collider, ground_mesh
from toolkit.level import Intro, Step, camera, chain, final_parking, route
from toolkit.machines import Machine, drive, wheels, windscreen
from toolkit.output import asset, main, resource
from toolkit.ui import rect, stretch, text

# ---------------------------------------------------------------------------------------------------------------
# the place: the river east of the town, the bridge across it, the barge
# ---------------------------------------------------------------------------------------------------------------

WATER_Y = 0.04            # the river's surface, just over the town's grass
DECK_TOP = 0.25           # the barge's deck: a truck drives on from the quay with its wheels at 0
RIVER_WEST, RIVER_EAST = 245, 285
BRIDGE_Z = 60
PIER = (265, 0, BRIDGE_Z)
PIPE_HALF_SPACING = 1.6
PIPE_HEIGHT, PIPE_RADIUS = 5.0, 0.5
# Where the four pipes stand, by the index every crane's per-round lists use: the corners of a square
# turned 20 degrees, in an order that lets the weight crane's re-aim steps end as they must (see
# check_reaim_order): from each pipe to the next it plays, either the slew or the boom clearly has
# the longer way.
PIPE_SPOTS = [(264.044, 57.949), (265.956, 62.051), (262.949, 60.956), (267.051, 59.044)]
PIPE_TOP_SET = 2.0        # a pipe's top above the quay once it is set
PRESS_DEPTH = 1.5         # how far the weight pushes each pipe down
PIPE_TOP_PRESSED = PIPE_TOP_SET - PRESS_DEPTH
PILLAR_HEIGHT, PILLAR_RADIUS = 8.0, 2.4
PILLAR_TOP = PIPE_TOP_PRESSED + PILLAR_HEIGHT
CAP_SIZE = (9, 1.2, 4)
DECK_Y = PILLAR_TOP + CAP_SIZE[1]      # the girders' underside
GIRDER_SIZE = (20, 1.2, 1.2)
GIRDERS = [((PIER[0] - 10, DECK_Y, BRIDGE_Z - 1.5)), ((PIER[0] + 10, DECK_Y, BRIDGE_Z + 1.5))]
SLAB_SIZE = (9.8, 0.5, 8)
SLABS = [(PIER[0] - 15, 0, BRIDGE_Z), (PIER[0] - 5, 0, BRIDGE_Z), (PIER[0] + 5, 0, BRIDGE_Z),
         (PIER[0] + 15, 0, BRIDGE_Z)]

SHIP_AT = (265, 0, 42)      # the barge at the bridge site, bow to the north
QUAY = (265, 0, -80)        # where it takes the truck crane on
SHIP_SIZE = (12, 2.5, 26)

PIPE_GREY = (0.42, 0.44, 0.48)
RUST = (0.55, 0.32, 0.2)
HULL = (0.25, 0.3, 0.38)
DECK = (0.48, 0.42, 0.36)
CRANE_RED = (0.82, 0.2, 0.12)
CABLE = (0.1, 0.1, 0.1)
SEE_THROUGH = (0.62, 0.64, 0.7, 0.35)
# The renderer's "road" pattern carries its own shade: the tint over it is white.
ROAD_TINT = (1, 1, 1)
HILL_GREEN = (0.3, 0.47, 0.27)
HILL_FAR = (0.38, 0.5, 0.42)
MUD = (0.9, 0.75, 0.6)          # under the "mud" pattern, which carries the earth's brown
FILL_PROUD = 0.6                # how far a filled pipe's concrete stands above its rim


def rnd(v):
    return [round(c, 4) for c in v]


# --- rotations as the engine applies them: yaw(y) . pitch(x) . roll(z), left-handed, y up ---------------------

def rot(euler, v):
    x, y, z = v
    ax, ay, az = (math.radians(a) for a in euler)
    x, y = x * math.cos(az) - y * math.sin(az), x * math.sin(az) + y * math.cos(az)
    y, z = y * math.cos(ax) - z * math.sin(ax), y * math.sin(ax) + z * math.cos(ax)
    x, z = x * math.cos(ay) + z * math.sin(ay), -x * math.sin(ay) + z * math.cos(ay)
    return (x, y, z)


def add(a, b):
    return tuple(p + q for p, q in zip(a, b))


def sub(a, b):
    return tuple(p - q for p, q in zip(a, b))


def heading(dx, dz):
    """The yaw that turns local +z towards (dx, dz)."""
    return math.degrees(math.atan2(dx, dz))


# ---------------------------------------------------------------------------------------------------------------
# the site
# ---------------------------------------------------------------------------------------------------------------

def water():
    return obj("River", [comp("MeshRenderer", primitive="Plane", color=list(colour.WATER_BLUE), texture="water",
                              castShadows=False),
                         comp("WaterMovement", IsMoving=True, SpeedX=0.03)],
               position=((RIVER_WEST + RIVER_EAST) / 2, WATER_Y, RIVER_MIDDLE),
               scale=(RIVER_EAST - RIVER_WEST, 1, RIVER_LENGTH))


# The river runs on well past every shot, and the land either side of it reaches beyond the renderer's
# ground grid (400 units about the camera), so no view up or down the river finds the world's edge.
RIVER_MIDDLE, RIVER_LENGTH = 0, 1200
FAR_EAST = 760
# The bridge's road: the slabs' top, which the embankments climb to on both banks.
ROAD_TOP = DECK_Y + GIRDER_SIZE[1] + SLAB_SIZE[1]
EMBANKMENT_RUN = 46                     # the east ramp, from its foot to the abutment's back wall
TOWN_EDGE = 200                         # where the town's blocks end: the west ramp's foot
ROAD_WIDTH = SLAB_SIZE[2] + 1
GANGWAY_Z = -78                         # where the crane truck crosses from the quay to the barge
GANGWAY_WIDTH = 12


def far_land():
    """The ground beyond the town's square of grass: east of the river, and north and south of the town
    along the west bank."""
    def plane(name, x0, x1, z0, z1):
        return obj(name, [ground_mesh(colour.GRASS)], position=((x0 + x1) / 2, 0.005, (z0 + z1) / 2),
                   scale=(x1 - x0, 1, z1 - z0))
    half = RIVER_LENGTH / 2
    return [plane("EastGround", RIVER_EAST, FAR_EAST, -half, half),
            plane("NorthGround", -285, RIVER_WEST, 315, half),
            plane("SouthGround", -285, RIVER_WEST, -half, -285)]


def hills():
    """Low wooded hills far east of the river, and a ridge north and south along it: the horizon a shot
    across or along the river ends on, as the town's roofs end the town's."""
    rng = random.Random(28)
    out = []
    rows = [((430, z), (70, 110)) for z in range(-520, 560, 80)]
    rows += [((x, 560), (60, 90)) for x in range(-200, 420, 90)]
    rows += [((x, -560), (60, 90)) for x in range(-200, 420, 90)]
    for i, ((x, z), (w0, w1)) in enumerate(rows):
        w, h = rng.uniform(w0, w1), rng.uniform(14, 34)
        tint = rng.choice((HILL_GREEN, HILL_FAR))
        out.append(obj("Hill%d" % i, [mesh("Sphere", tint)],
                       position=(round(x + rng.uniform(-20, 20), 1), 0, round(z + rng.uniform(-15, 15), 1)),
                       scale=(round(w, 1), round(h, 1), round(w * rng.uniform(0.6, 0.9), 1))))
    return obj("Horizon", children=out)


def embankment(name, foot_x, wall_x):
    """An earth ramp carrying the road from the ground at `foot_x` up to the bridge's deck at `wall_x`,
    grassed slopes either side of it."""
    run = wall_x - foot_x
    tilt = math.degrees(math.atan2(ROAD_TOP, abs(run)))
    length = math.hypot(run, ROAD_TOP)
    slope_w = ROAD_TOP / math.sin(math.radians(30)) + 2
    side = ROAD_WIDTH / 2 + slope_w / 2 * math.cos(math.radians(30))
    drop = -slope_w / 2 * math.sin(math.radians(30))
    kids = [part("Road", "Box", ROAD_TINT, (0, -0.3, 0), (length, 0.6, ROAD_WIDTH), texture="road"),
            part("KerbN", "Box", colour.CONCRETE, (0, -0.1, ROAD_WIDTH / 2), (length, 0.5, 0.4)),
            part("KerbS", "Box", colour.CONCRETE, (0, -0.1, -ROAD_WIDTH / 2), (length, 0.5, 0.4)),
            part("SlopeN", "Box", colour.GRASS, (0, drop - 0.3, side), (length, 0.4, slope_w), rotation=(30, 0, 0)),
            part("SlopeS", "Box", colour.GRASS, (0, drop - 0.3, -side), (length, 0.4, slope_w), rotation=(-30, 0, 0))]
    middle = ((foot_x + wall_x) / 2, ROAD_TOP / 2, BRIDGE_Z)
    return obj(name, position=rnd(middle), rotation=(0, 0, round(tilt if run > 0 else -tilt, 3)), children=kids)


def abutment(name, x, d):
    """The bank seat the girders rest on (`d` is the way to the land: -1 west, 1 east), the back wall up to
    the road with the approach slab over the seat, and wing walls holding the embankment's earth."""
    wall = x + d * 2.2
    slab_from, slab_to = x + d * 1.4, x - d * 1.95
    inner = ROAD_WIDTH / 2 + 0.6
    kids = [
        part("Seat", "Box", colour.CONCRETE, (x, DECK_Y / 2 - 0.6, BRIDGE_Z), (6, DECK_Y + 1.2, ROAD_WIDTH + 1.2)),
        part("BackWall", "Box", colour.CONCRETE, (wall, ROAD_TOP / 2 - 0.6, BRIDGE_Z), (1.6, ROAD_TOP + 1.2, 2 * inner)),
        part("ApproachSlab", "Box", ROAD_TINT, ((slab_from + slab_to) / 2, (DECK_Y + ROAD_TOP) / 2, BRIDGE_Z),
             (abs(slab_to - slab_from), ROAD_TOP - DECK_Y, ROAD_WIDTH), texture="road"),
    ]
    # The wing walls step down with the embankment's side slopes (30 degrees) behind them.
    steps = [(0, 6), (6, 12), (12, 18), (18, 23)]
    for side, sign in (("N", 1), ("S", -1)):
        for k, (a, b) in enumerate(steps):
            h = ROAD_TOP - a * math.tan(math.radians(30)) + 0.4
            kids.append(part("Wing%s%d" % (side, k), "Box", colour.CONCRETE,
                             (wall, h / 2 - 0.6, BRIDGE_Z + sign * (inner + (a + b) / 2)), (1.6, h + 1.2, b - a)))
    return obj(name, children=kids)


def banks():
    # The town's grass stops at the west bank; a bank of earth drops to the water on both sides.
    west_seat, east_seat = RIVER_WEST - 2, RIVER_EAST + 2
    west_wall, east_wall = west_seat - 3, east_seat + 3
    return [
        part("WestBank", "Box", colour.SOIL_DARK, (RIVER_WEST - 1, 0.15, RIVER_MIDDLE), (2, 0.3, RIVER_LENGTH), texture="dirt"),
        part("EastBank", "Box", colour.SOIL_DARK, (RIVER_EAST + 1, 0.15, RIVER_MIDDLE), (2, 0.3, RIVER_LENGTH), texture="dirt"),
        *far_land(),
        hills(),
        part("Quay", "Box", colour.CONCRETE, (RIVER_WEST - 4, 0.05, QUAY[2]), (10, 0.1, 30)),
        # The abutments the girders rest on, one each bank, and the embankments that bring the road up:
        # from the town's edge in the west, from the fields in the east.
        abutment("WestAbutment", west_seat, -1),
        abutment("EastAbutment", east_seat, 1),
        embankment("WestEmbankment", TOWN_EDGE, west_wall),
        embankment("EastEmbankment", east_wall + EMBANKMENT_RUN, east_wall),
        # The roads the embankments lead on to: along the town's edge from Street 2, and east over the
        # fields towards the hills.
        obj("WestApproach", [ground_mesh(ROAD_TINT, "road")], position=(TOWN_EDGE + 3.5, 0.02, (13 + BRIDGE_Z + 5) / 2),
            rotation=(0, 90, 0), scale=(BRIDGE_Z + 5 - 13, 1, 7)),
        obj("EastApproach", [ground_mesh(ROAD_TINT, "road")],
            position=((east_wall + EMBANKMENT_RUN + 420) / 2, 0.02, BRIDGE_Z),
            scale=(420 - east_wall - EMBANKMENT_RUN, 1, ROAD_WIDTH)),
        obj("QuayRoad", [ground_mesh(colour.ASPHALT)], position=(222, 0.02, QUAY[2]), scale=(46, 1, 10)),
        # Guide arrows on the quay road, a gap running along them towards the water.
        obj("QuayArrows", [comp("ActivateArrows", gameObjectsToActivate=["Arrow%d" % i for i in range(5)],
                                activationInterval=0.4)],
            children=[obj("Arrow%d" % i, [comp("MeshRenderer", primitive="Arrow", color=list(colour.GUIDE_GREEN))],
                          position=(215 + 5 * i, 0.08, QUAY[2]), rotation=(0, 90, 0), scale=(2, 0.1, 2.5))
                      for i in range(5)]),
    ]


def barge_look():
    w, h, l = SHIP_SIZE
    return [
        part("Hull", "Box", HULL, (0, DECK_TOP - 0.1 - h / 2, 0), (w, h, l)),
        part("Deck", "Box", DECK, (0, DECK_TOP - 0.05, 0), (w - 0.4, 0.1, l - 0.4)),
        part("Bow", "Box", HULL, (0, DECK_TOP - 0.1 - h / 2, l / 2 + 1.2), (w * 0.7, h, 2.4)),
        part("RailL", "Box", colour.WHITE, (-w / 2 + 0.1, 0.5, 0), (0.1, 0.1, l)),
        part("RailR", "Box", colour.WHITE, (w / 2 - 0.1, 0.5, 0), (0.1, 0.1, l)),
        # The wheelhouse stands at the bow, clear of the camera that follows the barge from astern.
        part("Wheelhouse", "Box", colour.WHITE, (-w / 2 + 1.6, 1.3, l / 2 - 2), (2.4, 2.6, 2.4)),
        part("WheelhouseGlass", "Box", colour.GLASS, (-w / 2 + 1.6, 2.0, l / 2 - 0.78), (2.0, 0.8, 0.05)),
    ]


def stage(done):
    """The pier as the levels before this one left it: `done` is how many of the steps are built."""
    out = []
    if done >= 1:
        sunk = PRESS_DEPTH if done >= 2 else 0
        for k, (x, z) in enumerate(PIPE_SPOTS):
            out.append(pipe_object("SetPipe%d" % (k + 1), (x, PIPE_TOP_SET - sunk, z), filled=done >= 5,
                                   rods=done >= 4))
    if done >= 6:
        out.append(pillar_object("Pillar", filled=done >= 7, rods=True))
    if done >= 8:
        out.append(part("PierCap", "Box", colour.CONCRETE, (PIER[0], PILLAR_TOP + CAP_SIZE[1] / 2, PIER[2]), CAP_SIZE))
        for i, at in enumerate(GIRDERS):
            out.append(girder_object("SetGirder%d" % (i + 1), at))
    return obj("Pier", children=out)


def site(done):
    return obj("BridgeSite", children=[water(), *banks(), stage(done)])


def pipe_object(name, top, filled=False, rods=False, mud=False):
    """A pier pipe standing in the river, its top at `top`. What a level did to it shows at its mouth:
    the mud heaped in it until the drill clears it, the dark bore it leaves, the rods' ends, and the
    concrete standing proud of the rim once the pipe is filled."""
    x, y, z = top
    kids = [part("Shell", "Cylinder", PIPE_GREY, (0, -PIPE_HEIGHT / 2, 0), (2 * PIPE_RADIUS, PIPE_HEIGHT, 2 * PIPE_RADIUS)),
            part("Rim", "Cylinder", RUST, (0, -0.1, 0), (2 * PIPE_RADIUS + 0.08, 0.2, 2 * PIPE_RADIUS + 0.08)),
            part("Bore", "Cylinder", colour.DARK, (0, 0.005, 0), (2 * PIPE_RADIUS - 0.12, 0.02, 2 * PIPE_RADIUS - 0.12))]
    if rods:
        kids.append(part("Rods", "Cylinder", RUST, (0, -PIPE_HEIGHT / 2 + 0.4, 0), (0.5, PIPE_HEIGHT, 0.5)))
    if filled:
        kids.append(part("Concrete", "Cylinder", colour.CONCRETE, (0, (FILL_PROUD - PIPE_HEIGHT) / 2, 0),
                         (2 * PIPE_RADIUS - 0.06, PIPE_HEIGHT + FILL_PROUD, 2 * PIPE_RADIUS - 0.06)))
    if mud:
        kids.append(obj("Mud", children=[
            part("Plug", "Cylinder", MUD, (0, -0.3, 0), (2 * PIPE_RADIUS - 0.05, 0.6, 2 * PIPE_RADIUS - 0.05), texture="mud"),
            part("Heap", "Sphere", MUD, (0, 0.05, 0), (2 * PIPE_RADIUS + 0.1, 0.7, 2 * PIPE_RADIUS + 0.1), texture="mud")]))
    return obj(name, position=(x, y, z), children=kids)


def pillar_object(name, filled, rods):
    kids = [obj("Shell", [mesh("Cylinder", colour.CONCRETE if filled else PIPE_GREY)],
                position=(0, PILLAR_HEIGHT / 2, 0), scale=(2 * PILLAR_RADIUS, PILLAR_HEIGHT, 2 * PILLAR_RADIUS))]
    if rods and not filled:
        kids.append(part("Rods", "Cylinder", RUST, (0, PILLAR_HEIGHT / 2 + 0.5, 0), (1.6, PILLAR_HEIGHT, 1.6)))
        # The concrete the next level pours, grown by scale from the pillar's foot.
        kids.append(obj("Column", scale=(1, 0.01, 1), children=[
            part("Concrete", "Cylinder", colour.CONCRETE, (0, PILLAR_HEIGHT / 2, 0),
                 (2 * PILLAR_RADIUS - 0.1, PILLAR_HEIGHT, 2 * PILLAR_RADIUS - 0.1))]))
    return obj(name, position=(PIER[0], PIPE_TOP_PRESSED, PIER[2]), children=kids)


def girder_object(name, at):
    return obj(name, position=at, children=[
        part("Beam", "Box", CRANE_RED, (0, GIRDER_SIZE[1] / 2, 0), GIRDER_SIZE),
    ])


def station_cams(views):
    """The camera stations: one object each, index by index."""
    return obj("Stations", children=[obj("Station%d" % i, position=rnd(eye), rotation=look_at(eye, target))
                                     for i, (eye, target) in enumerate(views)])


# ---------------------------------------------------------------------------------------------------------------
# the telescopic crane on the barge
# ---------------------------------------------------------------------------------------------------------------

class TelescopicRig:
    """The truck crane: turntable, a luffing boom of three sections, a rope from the tip. Lengths in metres,
    angles in degrees, positions in the crane's own space (the crane's root stands on the deck)."""
    TURNTABLE = (0, 1.2, 0)
    BOOM_PIVOT = (0, 1.6, -1.2)       # on the turntable
    SECTION = 4.0                     # each section slides out this far
    TIP = 8.2                         # the tip, along the innermost section, with both sections in
    CLOSED_LUFF = 24.0
    HOOK_BELOW_ROPE = 0.35
    ROLLER_AT = (0, 0.55, 1.5)
    BACK_ROPE_CLOSED = 2.6            # the back rope's length with the sections in

    def __init__(self, at, yaw):
        self.at, self.yaw = at, yaw

    def tip_local(self, slew, luff, extended):
        boom = (0, 0, self.TIP + self.SECTION * extended)
        return add(self.TURNTABLE, rot((0, slew, 0), add(self.BOOM_PIVOT, rot((-luff, 0, 0), boom))))

    def hang(self, luff_from_closed):
        # The rope-and-hook assembly turns 3 % further than the boom, so the boom's arrival ends the press.
        return self.CLOSED_LUFF + 1.03 * luff_from_closed

    def hook_world(self, slew, luff, extended, rope):
        tip = self.tip_local(slew, luff, extended)
        tilt = self.hang(luff - self.CLOSED_LUFF) - luff
        drop = rot((0, slew, 0), rot((-luff, 0, 0), rot((tilt, 0, 0), (0, -(rope + self.HOOK_BELOW_ROPE), 0))))
        return add(self.at, rot((0, self.yaw, 0), add(tip, drop)))

    def aim(self, point, extended, luff=None):
        """(slew, luff) that put the tip over `point`; with `luff` given only the slew is solved."""
        local = rot((0, -self.yaw, 0), sub(point, self.at))
        slew = heading(local[0], local[2])
        if luff is None:
            reach = math.hypot(local[0], local[2])
            lo, hi = 0.0, 80.0
            for _ in range(60):
                mid = (lo + hi) / 2
                tip = self.tip_local(0, mid, extended)
                lo, hi = (mid, hi) if math.hypot(tip[0], tip[2]) > reach else (lo, mid)
            luff = (lo + hi) / 2
        return slew, luff

    def rope_to(self, slew, luff, extended, height):
        """The rope length that brings the hook's bottom to `height`."""
        top = self.hook_world(slew, luff, extended, 0)[1]
        return top - height - 0.3


def rope_scale(length):
    # The rope's pivot is scaled by half its length: its mesh is two units long.
    return [1, round(length / 2, 4), 1]


def hook_at(length):
    return [0, round(-(length + TelescopicRig.HOOK_BELOW_ROPE), 4), 0]


def hook_look():
    return [part("Block", "Box", colour.YELLOW, (0, 0, 0), (0.5, 0.6, 0.3)),
            part("Hook", "Cylinder", colour.STEEL, (0, -0.4, 0), (0.12, 0.3, 0.12))]


def rope_look():
    return [part("Cable", "Cylinder", CABLE, (0, -1, 0), (0.07, 2, 0.07))]


def telescopic_crane(rig, component, rope0=2.0, extra_children=()):
    """The crane object: carrier, outriggers (`Base`, `Base/Rodes`), turntable, boom sections, roller, back
    rope, and the rope and hook at the tip; `component` is its controller."""
    closed = rig.CLOSED_LUFF
    boom = obj("Boom", position=list(rig.BOOM_PIVOT), rotation=(-closed, 0, 0), children=[
        part("Section0", "Box", CRANE_RED, (0, 0, 3.6), (0.9, 0.9, 7.6)),
        obj("Rod1", children=[
            part("Section1", "Box", colour.YELLOW, (0, 0, 4.0), (0.7, 0.7, 7.6)),
            obj("Rod2", children=[
                part("Section2", "Box", colour.YELLOW, (0, 0, 4.4), (0.5, 0.5, 7.6)),
                obj("Tip", position=(0, 0, rig.TIP), children=[
                    part("Sheave", "Cylinder", colour.DARK, (0, 0.2, 0), (0.6, 0.3, 0.6), rotation=(0, 0, 90)),
                    obj("RopeHang", rotation=(closed, 0, 0), children=[
                        obj("Rope", scale=rope_scale(rope0), children=rope_look()),
                        obj("Hook", position=hook_at(rope0), children=hook_look()),
                    ]),
                ]),
            ]),
        ]),
        obj("Roller", position=list(rig.ROLLER_AT), children=[
            part("Wheel", "Cylinder", colour.DARK, (0, 0, 0), (0.5, 0.3, 0.5), rotation=(0, 0, 90))]),
        obj("BackRope", position=(0, 0.5, -0.6), scale=(1, 1, rig.BACK_ROPE_CLOSED / 2), children=[
            part("Cable", "Box", CABLE, (0, 0, 1), (0.05, 0.05, 2))]),
    ])
    turntable = obj("Turntable", position=list(rig.TURNTABLE), children=[
        part("Deck", "Cylinder", colour.DARK, (0, 0.1, 0), (2.6, 0.2, 2.6)),
        part("Cab", "Box", CRANE_RED, (-0.9, 0.9, 0.4), (1.0, 1.5, 1.8)),
        part("Glass", "Box", colour.GLASS, (-0.9, 1.2, 1.31), (0.8, 0.7, 0.02)),
        part("Counterweight", "Box", colour.DARK, (0, 0.8, -1.9), (2.2, 1.2, 0.9)),
        boom,
    ])
    return obj("Crane", [component], [
        part("Carrier", "Box", colour.DARK, (0, 0.5, 0), (2.6, 1.0, 6.5)),
        *[p for p in wheels(1.3, (2.2, 0.8, -2.2))],
        obj("Base", position=(1.2, 0.6, 1.8), children=[
            part("Beam", "Box", colour.YELLOW, (0.6, 0, 0), (1.6, 0.3, 0.3)),
            obj("Rodes", position=(1.3, 0, 0), children=[
                part("Leg", "Box", colour.STEEL, (0, -0.3, 0), (0.25, 0.8, 0.25)),
                part("Pad", "Box", colour.DARK, (0, -0.7, 0), (0.6, 0.1, 0.6))]),
        ]),
        turntable,
        *extra_children,
    ], position=list(rig.at), rotation=(0, rig.yaw, 0))


def telescope_fields(rig):
    s = rig.SECTION
    roller = rig.ROLLER_AT
    # The back rope's scale moves half its length change (its mesh is two units long): it arrives before
    # the sections and the roller, which move the whole length.
    back = [rig.BACK_ROPE_CLOSED / 2 + k * s / 2 for k in range(3)]
    return {
        "CranFirstRode": "Turntable/Boom/Rod1", "Crane2ndRode": "Turntable/Boom/Rod1/Rod2",
        "PivotRoller": "Turntable/Boom/Roller", "BackRopePivotForScale": "Turntable/Boom/BackRope",
        "FistRodeClosedPosition": [0, 0, 0], "FistRodeOpenPosition": [0, 0, s],
        "SecendRodeClosedPosition": [0, 0, 0], "SecendRodeOpenPositionOne": [0, 0, s],
        "PivotRollerClosedPosition": list(roller), "PivotRollerFirstRodePosition": [0, roller[1], roller[2] + s],
        "PivotRoller2ndRodePositionOne": [0, roller[1], roller[2] + 2 * s],
        "BackRopePivotClosedScale": [1, 1, back[0]], "BackRopePivotFirstRodeScale": [1, 1, back[1]],
        "BackRopePivot2ndRodeScaleOne": [1, 1, back[2]],
    }


def rig_parts():
    return {"CraneRotationPivot": "Turntable", "UpDownRotationObject": "Turntable/Boom",
            "RopewithHockForRotation": "Turntable/Boom/Rod1/Rod2/Tip/RopeHang",
            "CraneRopePivot": "Turntable/Boom/Rod1/Rod2/Tip/RopeHang/Rope",
            "RopeHock": "Turntable/Boom/Rod1/Rod2/Tip/RopeHang/Hook"}


def crane_common(camera_path, stations_path, count):
    return {
        "FinishMovingSound": "../FinishSound", "MovingSound": "../MovingSound",
        "CraneControlls": "asset:Input_Crane", "DisableAllControls": "asset:Input_Disable",
        "levelCompleted": "asset:LevelCompleted_Main", "progressBar": "asset:Progress_Main",
        "Camera": camera_path,
        "CameraPositions": ["%s/Station%d" % (stations_path, i) for i in range(count)],
    }


def crane_sounds():
    return [obj("FinishSound", [comp("AudioSource", clip="asset:Sound_Clunk", volume=0.7)]),
            obj("MovingSound", [comp("AudioSource", clip="asset:Sound_Hydraulic", volume=0.5, loop=True,
                                     playOnEnable=True)], active=False)]


def luff_values(rig, luff):
    return [-luff, 0, 0], [round(rig.hang(luff - rig.CLOSED_LUFF), 4), 0, 0]


CRANE_T_AT = (SHIP_AT[0], DECK_TOP, SHIP_AT[2] + 7)   # the truck crane near the barge's bow


def pick_spot(rig, slew, height):
    """Where the hook comes down with the sections in and the boom closed, at this slew."""
    return rig.hook_world(slew, rig.CLOSED_LUFF, 0, 0)[0], height, rig.hook_world(slew, rig.CLOSED_LUFF, 0, 0)[2]


def deck_spot(rig, slew):
    x, _, z = rig.hook_world(slew, rig.CLOSED_LUFF, 0, 0)
    return (round(x, 3), DECK_TOP, round(z, 3))


# ---------------------------------------------------------------------------------------------------------------
# the crane panel
# ---------------------------------------------------------------------------------------------------------------

# The bar's row of slots; the first and the seventh share the leftmost, B and V the middle one, and each
# level's layout moves them apart (CraneBtn.SetButons).
BUTTON_SLOT = [0, 1, 2, 2, 3, 4, 0]
BUTTON_KEYS = ["M", "N", "B", "V", "C", "X"]
# The icons the layouts hand out, by index, and what the step under each icon does, as its caption says.
# An index means one thing in every level whose bar shows it: 0 the truck crane's outriggers (level 2's
# M), 1 its slew, 2 the hook lowered and raised, 3 the telescope, 4 the boom luffed, 5 a tool or a spout
# aimed at the pipe, 6 the concrete poured, 7 the tower crane's slew, 8 its trolley and sliding jib.
CRANE_ICONS = ["CraneIcons/Outriggers", "CraneIcons/SlewTurntable", "CraneIcons/HookUpDown",
               "CraneIcons/TelescopeExtend", "CraneIcons/LuffBoom", "CraneIcons/AimAtPipe",
               "CraneIcons/PourConcrete", "CraneIcons/SlewJib", "CraneIcons/TrolleyRun"]
CRANE_CAPTIONS = ["LEGS", "SWING", "HOOK", "EXTEND", "BOOM", "AIM", "POUR", "SWING", "TROLLEY"]
STEP_AMBER = (0.96, 0.72, 0.16, 0.95)
READY_FRAME = (1, 1, 1, 1)
LOCKED_VEIL = (0.08, 0.09, 0.11, 0.62)


def ready_frame():
    """The next button's frame: a thick white edge round it, on while it is the one to press."""
    w = 10
    edges = [((0.5, 1), (0, 0), (170, w), (0.5, 1)), ((0.5, 0), (0, 0), (170, w), (0.5, 0)),
             ((0, 0.5), (0, 0), (w, 170), (0, 0.5)), ((1, 0.5), (0, 0), (w, 170), (1, 0.5))]
    return obj("Ready", [stretch()], [obj("Edge%d" % i, [rect(a, at, size, pivot), comp("Image", color=list(READY_FRAME))])
                                      for i, (a, at, size, pivot) in enumerate(edges)], active=False)


def locked_veil():
    """A locked button: dimmed, a padlock in its corner beside the key."""
    return obj("Locked", [stretch(), comp("Image", color=list(LOCKED_VEIL))], [
        obj("Padlock", [rect((1, 0), (-8, 8), (40, 40), pivot=(1, 0)), comp("Image", color=[1, 1, 1, 0.9]),
                        comp("SpriteAnimator", sprite="CraneIcons/Lock")]),
    ])


def crane_panel():
    buttons = []
    for i in range(7):
        x = 560 + 200 * BUTTON_SLOT[i]
        name = "Step%d" % i
        if i == 6:
            # Only lends its place: nothing drawn, nothing to press.
            buttons.append(obj(name, [rect((0, 0), (x, 40), (170, 170), pivot=(0.5, 0))]))
            continue
        key = BUTTON_KEYS[i]
        buttons.append(obj(name, [
            rect((0, 0), (x, 40), (170, 170), pivot=(0.5, 0)),
            comp("Image", color=list(STEP_AMBER)),
            comp("TouchButton", key=key, pressBindingEnabled=i == 0),
            comp("Animator", enabled=False, clips=["asset:Clip_StepButtonPulse"]),
        ], [
            # The icon is the first child, as the layouts expect; the caption of its step over it, the key
            # that presses the button under it.
            obj("Icon", [rect((0.5, 0.5), (0, 4), (70, 70)), comp("Image", color=[0.1, 0.1, 0.12, 1]),
                         comp("SpriteAnimator", sprite=CRANE_ICONS[i])]),
            obj("Caption", [rect((0.5, 1), (0, -8), (166, 40), pivot=(0.5, 1)), text(CRANE_CAPTIONS[i], 30, colour.INK)]),
            obj("Key", [rect((0.5, 0), (0, 6), (160, 40), pivot=(0.5, 0)), text("(%s)" % key, 32, colour.INK)]),
            obj("FillCircle", [stretch(), comp("Image", color=[1, 1, 1, 0.25], kind="Filled", fillMethod="Radial360",
                                               fillAmount=0)]),
            ready_frame(),
            locked_veil(),
        ]))
    order = [buttons[6], *buttons[:6]]   # drawn first, under the others
    return obj("CraneControls", [stretch(), comp(
        "CraneBtn", inputBtns=["MainBar/Step%d" % i for i in range(7)], MainBar="MainBar", btnIndex=0,
        AllSprite=CRANE_ICONS, AllCaptions=CRANE_CAPTIONS,
        fillcircles=["MainBar/Step%d/FillCircle" % i for i in range(6)] + ["MainBar/Step0/FillCircle"],
    )], [obj("MainBar", [stretch()], order)], active=False)


# ---------------------------------------------------------------------------------------------------------------
# the levels
# ---------------------------------------------------------------------------------------------------------------

def crane_level(name, intro, crane_obj, props, views, done, camera_start):
    """A crane level: the site as the earlier levels left it, the barge, the crane and its loads, the
    camera the stations move and its stations."""
    eye, target = camera_start
    barge = obj("Barge", position=list(SHIP_AT), children=barge_look())
    work = Step("Work", [
        barge, crane_obj, *props, *crane_sounds(),
        obj("CraneCam", [comp("Camera", farClipPlane=600)], position=rnd(eye), rotation=look_at(eye, target)),
        station_cams(views),
    ])
    return chain(name, intro, scenery=[site(done)], steps=[work], controls="Input_Crane")


def site_views(crane_at, count, close=(), wide=None, near=None):
    """The stations: every index sees the crane and the pier from the west bank, high enough to follow a
    load from the deck to the pier; the indices in `close` come in nearer over the pier, where a load is
    set down. `wide` (eye, target) puts the far stations elsewhere, for a level whose load travels
    outside that view."""
    pier = (PIER[0], 2, PIER[2])
    middle = tuple(round((a + b) / 2, 2) for a, b in zip(crane_at, pier))
    wide = wide or (add(middle, (-26, 17, -9)), add(middle, (0, 2, 0)))
    # Back far enough and aimed high enough that a load lifted on the boom stays in the picture.
    near = near or (add(pier, (-22, 14, -14)), add(pier, (0, 4, 0)))
    return [near if i in close else wide for i in range(count)]


def telescopic_views(rig, count, close=()):
    return site_views(rig.at, count, close)


def telescopic_intro():
    # The second shot stands back far enough to keep the boom and its load in the picture: the bar is up
    # during it and the crane may already move.
    return Intro(((CRANE_T_AT[0] - 26, 18, CRANE_T_AT[2] - 20), CRANE_T_AT),
                 ((PIER[0] - 34, 22, PIER[2] - 22), (PIER[0], 6, PIER[2] - 6)))


# --- index 2: the magnet, then the four pipes ---------------------------------------------------------------------

MAGNET_H = 0.5


def pipe_drop_targets(rig, top_height):
    """Per pipe spot: the slew and luff with both sections out that put the hook over it, and the rope
    that brings a pipe hanging from the hook down until its top is at `top_height`."""
    out = []
    for x, z in PIPE_SPOTS:
        slew, luff = rig.aim((x, 0, z), 2)
        rope = rig.rope_to(slew, luff, 2, top_height + MAGNET_H)
        out.append((slew, luff, rope))
    return out


def drop_pipes_level(name, rods):
    rig = TelescopicRig(CRANE_T_AT, 0)
    magnet_slew, pipe_slews = 180, [150, 165, 195, 210]
    magnet_at = deck_spot(rig, magnet_slew)
    pipe_at = [deck_spot(rig, s) for s in pipe_slews]
    pipe_len = PIPE_HEIGHT if not rods else PIPE_HEIGHT - 0.2
    drops = pipe_drop_targets(rig, PIPE_TOP_PRESSED + 0.4 if rods else PIPE_TOP_SET)
    up_rope = 1.2
    pick_magnet_rope = rig.rope_to(magnet_slew, rig.CLOSED_LUFF, 0, DECK_TOP + MAGNET_H)
    pick_pipe_rope = rig.rope_to(pipe_slews[0], rig.CLOSED_LUFF, 0, DECK_TOP + pipe_len + MAGNET_H)
    fields = {
        **crane_common("../CraneCam", "../Stations", 19), **rig_parts(), **telescope_fields(rig),
        "Base": "Base", "Rodes": "Base/Rodes", "BasePosition": [2.4, 0.6, 1.8], "RodesPosition": [1.3, -0.55, 0],
        "RotationToPicMagnet": [0, magnet_slew, 0], "RotationTopicObjs": [[0, magnet_slew, 0], [0, magnet_slew, 0]],
        "RopeScaleDownMagnet": rope_scale(pick_magnet_rope), "HockDownPositionMagnet": hook_at(pick_magnet_rope),
        "RopeScaleUpMagnet": rope_scale(up_rope), "HockUpPositionMagnet": hook_at(up_rope),
        "RopeScaleDownPipe": rope_scale(pick_pipe_rope), "HockDownPositionPipe": hook_at(pick_pipe_rope),
        "RopeScaleUpPipe": rope_scale(up_rope), "HockUpPositionPipe": hook_at(up_rope),
        "RopeScaleUpAfterDropPipe": rope_scale(up_rope), "HockUpAfterDropPipePosition": hook_at(up_rope),
        "RotationToPicPipe": [[0, s, 0] for s in pipe_slews],
        "RotationToDropPipe": [[0, round(d[0], 4), 0] for d in drops],
        "UpdownObjRotationValue": [luff_values(rig, d[1])[0] for d in drops],
        "RopeWithHockRotationValue": [luff_values(rig, d[1])[1] for d in drops],
        "HockDownToDropPipePosition": [hook_at(d[2]) for d in drops],
        "RopeScaleDropPipeValue": [rope_scale(d[2]) for d in drops],
        "UpDownObjectClosedRotationValue": [-rig.CLOSED_LUFF, 0, 0],
        "RopeWithHockClosedRotationValue": [rig.CLOSED_LUFF, 0, 0],
        "LoadObject": "../Magnet", "CurrPipe": "../Pipe1",
        "Pipe1": "../Pipe1", "Pipe2": "../Pipe2", "Pipe3": "../Pipe3", "Pipe4": "../Pipe4",
        "PutPipes": not rods, "PutRodesinPipe": rods,
    }
    fields["RotationToPicFirstPipe"] = fields["RotationToPicPipe"][0]
    fields["CraneRorationToDropPipePosition"] = fields["RotationToDropPipe"][0]
    fields["UpDownObjectFirstRotationValue"] = fields["UpdownObjRotationValue"][0]
    fields["RopeWithHockFirstRotationValue"] = fields["RopeWithHockRotationValue"][0]
    fields["HockDownDropPipePosition"] = fields["HockDownToDropPipePosition"][0]
    fields["RopeScaleDownDropPipe"] = fields["RopeScaleDropPipeValue"][0]
    crane = telescopic_crane(rig, comp("CraneControllerDropPipes", **fields))
    magnet = obj("Magnet", position=rnd(add(magnet_at, (0, MAGNET_H / 2 + 0.0, 0))), children=[
        part("Plate", "Cylinder", colour.DARK, (0, 0, 0), (1.4, MAGNET_H, 1.4)),
        part("Ring", "Cylinder", colour.RED, (0, MAGNET_H / 2 + 0.05, 0), (0.4, 0.1, 0.4))])
    loads = []
    for k, at in enumerate(pipe_at):
        if rods:
            loads.append(obj("Pipe%d" % (k + 1), position=rnd(add(at, (0, pipe_len / 2, 0))), children=[
                part("Rods", "Cylinder", RUST, (0, 0, 0), (0.5, pipe_len, 0.5))]))
        else:
            loads.append(obj("Pipe%d" % (k + 1), position=rnd(add(at, (0, pipe_len / 2, 0))), children=[
                part("Shell", "Cylinder", PIPE_GREY, (0, 0, 0), (2 * PIPE_RADIUS, PIPE_HEIGHT, 2 * PIPE_RADIUS)),
                part("Rim", "Cylinder", RUST, (0, PIPE_HEIGHT / 2 - 0.1, 0), (1.08, 0.2, 1.08))]))
    # Closer in where a pipe is set down (B5, B6) and luffed over the pier (C1 in rounds Three and Four).
    views = telescopic_views(rig, 19, close={11, 12, 17, 18})
    return crane_level(name, telescopic_intro(), crane, [magnet, *loads], views, 0 if not rods else 3, views[0])


def level_3():
    return drop_pipes_level("Mode2Level3", rods=False)


def level_6():
    return drop_pipes_level("Mode2Level6", rods=True)


# --- indices 3 and 4: the weight presses the pipes, the drill clears them ------------------------------------------

def push_level(name, drill):
    rig = TelescopicRig(CRANE_T_AT, 0)
    tool_slew = 180
    tool_at = deck_spot(rig, tool_slew)
    tool_h = 1.2
    up_rope = 1.2
    pick_rope = rig.rope_to(tool_slew, rig.CLOSED_LUFF, 0, DECK_TOP + tool_h)
    top = PIPE_TOP_SET - (PRESS_DEPTH if drill else 0)
    # Lowered onto a pipe: the weight's underside (or the drill's foot) on its top.
    drops = []
    for x, z in PIPE_SPOTS:
        slew, luff = rig.aim((x, 0, z), 2)
        drops.append((slew, luff, rig.rope_to(slew, luff, 2, top + tool_h)))
    press_rope = [d[2] + PRESS_DEPTH for d in drops]
    fields = {
        **crane_common("../CraneCam", "../Stations", 19), **rig_parts(), **telescope_fields(rig),
        "RotationToPicMagnet": [0, tool_slew, 0], "RotationTopicObjs": [[0, tool_slew, 0], [0, tool_slew, 0]],
        "RopeScaleDownMagnet": rope_scale(pick_rope), "HockDownPositionMagnet": hook_at(pick_rope),
        "RopeScaleUpMagnet": rope_scale(up_rope), "HockUpPositionMagnet": hook_at(up_rope),
        "RopeScaleUpAfterDropPipe": rope_scale(up_rope), "HockUpAfterDropPipePosition": hook_at(up_rope),
        "RotationToPicPipe": [[0, round(d[0], 4), 0] for d in drops],
        "RotationToDropPipe": [[0, round(d[0], 4), 0] for d in drops],
        "UpdownObjRotationValue": [luff_values(rig, d[1])[0] for d in drops],
        "RopeWithHockRotationValue": [luff_values(rig, d[1])[1] for d in drops],
        "HockDownToDropPipePosition": [hook_at(d[2]) for d in drops],
        "RopeScaleDropPipeValue": [rope_scale(d[2]) for d in drops],
        "HockPressingDownPosition": [hook_at(r) for r in press_rope],
        "HockDownAtPressing": hook_at(press_rope[0]),
        "CurrRopePressingScale": rope_scale(press_rope[0]),
        "UpDownObjectClosedRotationValue": [-rig.CLOSED_LUFF, 0, 0],
        "RopeWithHockClosedRotationValue": [rig.CLOSED_LUFF, 0, 0],
        "WeightObj": "../Weight", "DrillMachine": "../DrillMachine", "LoadObject": "../Weight",
        "CurrPipe": "../Pipe1", "Pipe1": "../Pipe1", "Pipe2": "../Pipe2", "Pipe3": "../Pipe3", "Pipe4": "../Pipe4",
        "pushPipesWithWeight": not drill, "DrillInsidePipe": drill,
        "PipeMatTransparent": "asset:Material_PipeSeeThrough", "PipeMatOrignal": "asset:Material_PipeSteel",
    }
    if drill:
        fields.update({
            "InternalDrill": "../DrillMachine/Bit", "DrillRode": "../DrillMachine/Bit/Rod",
            "DrillingPosition": [0, -1.0, 0], "DrillingScale": [1, 1.6, 1],
            "DrillClosePosition": [0, 0, 0], "RodeOrignalScale": [1, 1, 1],
            "Holes": ["../Pipe%d/Mud" % (k + 1) for k in range(4)],
            "DrillPartical": ["../Pipe%d/MudSpray" % (k + 1) for k in range(4)],
        })
        # Drilling goes deeper than the bit's first push; the rod stretches with it.
        fields["HockPressingDownPosition"] = [[0, -3.0, 0]] * 4
        fields["HockDownAtPressing"] = [0, -3.0, 0]
        fields["CurrRopePressingScale"] = [1, 2.6, 1]
    crane = telescopic_crane(rig, comp("CraneControllerPushwithWeight", **fields))
    spare_at = deck_spot(rig, 205)   # the tool this level does not use stands aside
    weight = obj("Weight", position=rnd(add(spare_at if drill else tool_at, (0, tool_h / 2, 0))), children=[
        part("Block", "Box", colour.DARK, (0, 0, 0), (1.4, tool_h, 1.4)),
        part("Eye", "Cylinder", colour.STEEL, (0, tool_h / 2 + 0.1, 0), (0.3, 0.2, 0.3))])
    drill_machine = obj("DrillMachine", position=rnd(add(tool_at if drill else spare_at, (0, tool_h / 2, 0))),
                        children=[
        part("Frame", "Box", colour.YELLOW, (0, 0.1, 0), (1.2, tool_h - 0.2, 1.2)),
        obj("Bit", [comp("DrrillRotate", UperDrillPart="Upper", LowerPart="Lower")], position=(0, -tool_h / 2, 0), children=[
            obj("Upper", children=[part("Collar", "Box", colour.DARK, (0, 0.1, 0), (0.7, 0.2, 0.7))]),
            obj("Lower", children=[part("Auger", "Box", colour.STEEL, (0, -0.4, 0), (0.3, 0.8, 0.3))]),
            obj("Rod", children=[part("Shaft", "Cylinder", colour.STEEL, (0, -0.5, 0), (0.15, 1, 0.15))]),
        ]),
    ])
    sunk = PRESS_DEPTH if drill else 0
    pipes = []
    for k, (x, z) in enumerate(PIPE_SPOTS):
        p = pipe_object("Pipe%d" % (k + 1), (x, PIPE_TOP_SET - sunk, z), mud=drill)
        if drill:
            p["children"].append(particles("MudSpray", colour.SOIL_DARK, (0, 0.3, 0), 40))
        pipes.append(p)
    if drill:
        fields_fix = crane["components"][0]["fields"]
        fields_fix["LoadObject"] = "../DrillMachine"
    props = [weight, drill_machine, *pipes]
    # Closer in while the tool works a pipe (N3, N4); the far stations stand back and look higher, so a
    # tool lifted on the boom stays in the picture.
    pier = (PIER[0], 2, PIER[2])
    middle = tuple(round((a + b) / 2, 2) for a, b in zip(rig.at, pier))
    views = site_views(rig.at, 19, close={8, 9, 11, 18}, wide=(add(middle, (-34, 21, -15)), add(middle, (0, 6, 0))))
    if not check_reaim_order(drops):
        raise ValueError("%s: the pipes' order breaks the re-aim steps" % name)
    return crane_level(name, telescopic_intro(), crane, props, views, 0, views[0])


def check_reaim_order(drops):
    """The weight crane's re-aim steps: in C1 and C3 the boom ends the press and must arrive first, in C2
    the slew does. Pipe order of play: 0 (round Three), 3 (One), 1 (Two), 2 (Four)."""
    def diff(a, b, i):
        return abs(drops[a][i] - drops[b][i])
    return (0.5 < diff(0, 3, 1) < diff(0, 3, 0) and 0.5 < diff(3, 1, 0) < diff(3, 1, 1)
            and 0.5 < diff(1, 2, 1) < diff(1, 2, 0))


def level_4():
    return push_level("Mode2Level4", drill=False)


def level_5():
    return push_level("Mode2Level5", drill=True)


MODE = 1
# The mission panel's picture of each level (tools/render_mission_pictures.py): the game time of the shot
# of its machine at work, and the centre of the square cut from the window.
THUMBNAIL = "thumb_bridge_%02d"
MISSION_PICTURES = {
    0: (40, (640, 300)),
    1: (38, (640, 300)),
    2: (40, (640, 330)),
    3: (36, (640, 300)),
    4: (50, (640, 300)),
    5: (60, (640, 330)),
    6: (55, (700, 360)),
    7: (50, (700, 300)),
    8: (45, (640, 300)),
    9: (60, (560, 330)),
    10: (72, (480, 330)),
}

MATERIALS = {
    "Material_PipeSteel": PIPE_GREY,
    "Material_PipeSeeThrough": SEE_THROUGH,
    "Material_PillarConcrete": colour.CONCRETE,
    "Material_PillarSeeThrough": (0.72, 0.7, 0.66, 0.35),
}


# --- index 6: the concrete tank on the bow, then the four pipes filled -----------------------------------------

TANK_H = 1.8


def fill_underwater_level():
    rig = TelescopicRig(CRANE_T_AT, 0)
    tank_slew = 165
    tank_at = deck_spot(rig, tank_slew)
    drop_luff = 30.0                  # luffed up from the closed 24: the hook comes down on the bow
    drop_at = rig.hook_world(0, drop_luff, 0, 0)
    up_rope = 1.2
    pick_rope = rig.rope_to(tank_slew, rig.CLOSED_LUFF, 0, DECK_TOP + TANK_H)
    drop_rope = rig.rope_to(0, drop_luff, 0, DECK_TOP + TANK_H)
    # The tank sits level and facing north on the bow after the slews (its yaw on the deck undoes them).
    tank_yaw = tank_slew
    swivel_at = (0, TANK_H / 2 + 0.3, 0)
    rotations, extends = [], []
    for x, z in PIPE_SPOTS:
        dx, dz = x - drop_at[0], z - drop_at[2]
        rotations.append([0, round(heading(dx, dz), 3), 0])
        extends.append([0, 0, round(math.hypot(dx, dz) - 1.2, 3)])
    boom, hang = luff_values(rig, drop_luff)
    fields = {
        **crane_common("../CraneCam", "../Stations", 20), **rig_parts(), **telescope_fields(rig),
        "ExternalPipeForRotation": "../Tank/Swivel", "InternalPipeToExtend": "../Tank/Swivel/Extend",
        "Nozal": "../Tank/Swivel/Extend/Nozzle", "Partical": "../Tank/Swivel/Extend/Nozzle/Pour",
        "RotationToPicMagnet": [0, tank_slew, 0], "CraneRorationToDropPipePosition": [0, 0, 0],
        "RopeScaleDownMagnet": rope_scale(pick_rope), "HockDownPositionFillingTank": hook_at(pick_rope),
        "RopeScaleUpMagnet": rope_scale(up_rope), "HockUpPositionFillingTank": hook_at(up_rope),
        "RopeScaleDownDropPipe": rope_scale(drop_rope), "HockDownDropPipePosition": hook_at(drop_rope),
        "RopeScaleUpAfterDropPipe": rope_scale(up_rope), "HockUpAfterDropPipePosition": hook_at(up_rope),
        "UpDownObjectFirstRotationValue": boom, "RopeWithHockFirstRotationValue": hang,
        "UpDownObjectClosedRotationValue": [-rig.CLOSED_LUFF, 0, 0],
        "RopeWithHockClosedRotationValue": [rig.CLOSED_LUFF, 0, 0],
        "FillingTanKPipeRotation": rotations, "FillingTanKPipeExtendPosition": extends,
        "FillingTankPipeCurrRotation": rotations[0], "FillingTankPipeCurrExtendPosition": extends[0],
        "NozalOpenPosition": [0, -0.6, 0.9],
        "FillPipeFirstScale": [1, 0.5, 1], "FilledPipeScale": [1, 1, 1],
        "LoadObject": "../Tank", "WeightObj": "../Tank",
        "CurrPipe": "../Pipe1", "CurrFillingPipe": "../Pipe1/Column",
        "Pipe1": "../Pipe1", "Pipe2": "../Pipe2", "Pipe3": "../Pipe3", "Pipe4": "../Pipe4",
        "FilledPipe1": "../Pipe1/Column", "FilledPipe2": "../Pipe2/Column", "FilledPipe3": "../Pipe3/Column",
        "FilledPipe4": "../Pipe4/Column",
        "PipeMatTransparent": "asset:Material_PipeSeeThrough", "PipeMatOrignal": "asset:Material_PipeSteel",
    }
    crane = telescopic_crane(rig, comp("CraneControllerFillingUnderWaterPipes", **fields))
    tank = obj("Tank", position=rnd(add(tank_at, (0, TANK_H / 2, 0))), rotation=(0, tank_yaw, 0), children=[
        part("Drum", "Cylinder", colour.TANK_SHELL, (0, 0, 0), (1.8, TANK_H, 1.8)),
        part("Band", "Cylinder", colour.ORANGE, (0, 0.3, 0), (1.84, 0.3, 1.84)),
        obj("Swivel", position=list(swivel_at), children=[
            part("Joint", "Cylinder", colour.DARK, (0, 0, 0), (0.4, 0.3, 0.4)),
            part("Arm", "Box", colour.PIPE, (0, 0.1, 0.8), (0.25, 0.25, 1.6)),
            obj("Extend", position=(0, 0.1, 0), children=[
                part("Inner", "Box", colour.STEEL, (0, 0, 1.2), (0.18, 0.18, 2.4)),
                obj("Nozzle", position=(0, 0, 2.3), children=[
                    part("Spout", "Cylinder", colour.DARK, (0, -0.3, 0), (0.25, 0.6, 0.25)),
                    particles("Pour", colour.CONCRETE, (0, -0.6, 0), 60),
                ]),
            ]),
        ]),
    ])
    pipes = []
    for k, (x, z) in enumerate(PIPE_SPOTS):
        p = pipe_object("Pipe%d" % (k + 1), (x, PIPE_TOP_PRESSED, z), rods=True)
        p["children"].append(obj("Column", position=(0, -PIPE_HEIGHT, 0), scale=(1, 0.01, 1), children=[
            part("Concrete", "Cylinder", colour.CONCRETE, (0, (PIPE_HEIGHT + FILL_PROUD) / 2, 0),
                 (2 * PIPE_RADIUS - 0.02, PIPE_HEIGHT + FILL_PROUD, 2 * PIPE_RADIUS - 0.02))]))
        pipes.append(p)
    views = telescopic_views(rig, 20, close={11, 12, 13, 14, 15, 16, 18, 19})
    return crane_level("Mode2Level7", telescopic_intro(), crane, [tank, *pipes], views, 0, views[0])


# ---------------------------------------------------------------------------------------------------------------
# the tower crane on the barge: a mast, a slewing jib whose outer part slides out, a trolley along it
# ---------------------------------------------------------------------------------------------------------------

class TowerRig:
    MAST = 18.0
    TROLLEY_BELOW = 0.6
    DECK_OPEN = 2.5           # the jib's outer part slides out this far, once a level
    PARKED_TROLLEY = -2.3     # where the trolley goes while the jib opens

    def __init__(self, at):
        self.at = at

    def slew_to(self, point):
        dx, dz = point[0] - self.at[0], point[2] - self.at[2]
        return round(math.degrees(math.atan2(-dz, dx)), 4), math.hypot(dx, dz)

    def trolley_height(self):
        return self.at[1] + self.MAST - self.TROLLEY_BELOW

    def rope_to(self, bottom):
        """The rope that brings the hook's bottom to `bottom`."""
        return self.trolley_height() - TelescopicRig.HOOK_BELOW_ROPE - 0.3 - bottom

    def deck_spot(self, slew, reach):
        r = math.radians(slew)
        return (round(self.at[0] + reach * math.cos(r), 3), DECK_TOP, round(self.at[2] - reach * math.sin(r), 3))


CRANE_W_AT = (SHIP_AT[0], DECK_TOP, SHIP_AT[2] - 2)


def tower_crane(rig, component, trolley_x, rope0=2.0):
    return obj("Crane", [component], [
        part("Base", "Box", colour.DARK, (0, 0.4, 0), (3, 0.8, 3)),
        part("Mast", "Box", colour.YELLOW, (0, rig.MAST / 2, 0), (1.4, rig.MAST, 1.4)),
        obj("Slew", position=(0, rig.MAST, 0), children=[
            part("Cab", "Box", colour.YELLOW, (0.9, -0.6, 0.9), (1.2, 1.2, 1.2)),
            part("CounterJib", "Box", colour.YELLOW, (-4, 0.3, 0), (8, 0.6, 1)),
            part("Counterweight", "Box", colour.DARK, (-7, -0.4, 0), (2, 1.6, 1.4)),
            part("InnerJib", "Box", colour.YELLOW, (6, 0.3, 0), (12, 0.7, 1.1)),
            obj("Jib", children=[
                part("OuterJib", "Box", colour.YELLOW, (17, 0.3, 0), (16, 0.5, 0.9)),
                obj("Trolley", position=(trolley_x, -rig.TROLLEY_BELOW, 0), children=[
                    part("Carriage", "Box", colour.DARK, (0, 0.2, 0), (1.0, 0.4, 1.0)),
                    obj("Rope", scale=rope_scale(rope0), children=rope_look()),
                    obj("Hook", position=hook_at(rope0), children=hook_look()),
                ]),
            ]),
        ]),
    ], position=list(rig.at))


def deck_slider_fields(rig, stations, picks, drops, up_rope, after_up_rope):
    """The rig fields of a deck-slider crane: `picks` and `drops` are per round (slew, trolley x, rope)."""
    return {
        **crane_common("../CraneCam", "../Stations", stations),
        "BigCraneRotation": "Slew", "MoveableUpperDeck": "Slew/Jib", "SliderUpperdeck": "Slew/Jib/Trolley",
        "Rope": "Slew/Jib/Trolley/Rope", "Hock": "Slew/Jib/Trolley/Hook",
        "UpperDeckOpenPosition": [rig.DECK_OPEN, 0, 0],
        "CraneRotationsToPick": [[0, p[0], 0] for p in picks],
        "CraneRotationsTodrop": [[0, d[0], 0] for d in drops],
        "SliderPositionToPic": [[round(p[1], 4), -rig.TROLLEY_BELOW, 0] for p in picks],
        "SliderPositionToDrop": [[round(d[1], 4), -rig.TROLLEY_BELOW, 0] for d in drops],
        "RopeScaleDownToPick": [rope_scale(p[2]) for p in picks],
        "HockDownPositionToPic": [hook_at(p[2]) for p in picks],
        "RopeScaleDownToDrop": [rope_scale(d[2]) for d in drops],
        "HockDownPositionToDrop": [hook_at(d[2]) for d in drops],
        "RopeScaleUpAfterPic": rope_scale(up_rope), "HockUpPositionAfterPic": hook_at(up_rope),
        "RopeScaleUpAfterDrope": rope_scale(after_up_rope), "HockUpPositionAfterDrop": hook_at(after_up_rope),
    }


def tower_views(rig, count, close=(), wide=None, near=None):
    return site_views(add(rig.at, (0, 6, 0)), count, close, wide, near)


def tower_intro(rig):
    # The second shot looks from downstream at the barge, the pier and the west bank, where the tower
    # crane's loads wait, clear of the bar along the bottom.
    # The first shot takes in the mast and the west bank beside the barge, where the loads wait, above
    # the step bar along the bottom.
    return Intro(((rig.at[0] - 34, 24, rig.at[2] - 30), add(rig.at, (-8, 5, 0))),
                 ((PIER[0] + 4, 24, PIER[2] - 46), (PIER[0] - 8, 6, PIER[2] - 8)))


def tower_level(name, component_type, fields, loads, stations, done, close=(), wide=None, near=None):
    rig = TowerRig(CRANE_W_AT)
    trolley = fields.pop("_trolley", 0)
    crane = tower_crane(rig, comp(component_type, **fields), trolley)
    views = tower_views(rig, stations, close, wide, near)
    return crane_level(name, tower_intro(rig), crane, loads, views, done, views[0])


def carried(name, at, yaw, children):
    return obj(name, position=rnd(at), rotation=(0, round(yaw, 3), 0), children=children)


def landing_yaw(pick_slew, drop_slew, final_yaw=0):
    """The yaw a load lies at on the deck so that it lands at `final_yaw` after the slews turn it."""
    return final_yaw - (drop_slew - pick_slew)


# --- index 7: the pillar shell on the pipes, then its rods -------------------------------------------------------

def big_pipe_level():
    rig = TowerRig(CRANE_W_AT)
    shell_slew, shell_x = 180.0, 6.0        # on the deck behind the mast, where the trolley starts
    rods_slew, rods_x = 0.0, 8.0            # on the deck ahead of it
    drop_slew, reach = rig.slew_to(PIER)
    shell_at = rig.deck_spot(shell_slew, shell_x)
    rods_at = rig.deck_spot(rods_slew, rods_x + rig.DECK_OPEN)
    up_rope = 1.5
    picks = [(shell_slew, shell_x, rig.rope_to(DECK_TOP + PILLAR_HEIGHT)),
             (rods_slew, rods_x, rig.rope_to(DECK_TOP + PILLAR_HEIGHT))]
    drops = [(drop_slew, reach - rig.DECK_OPEN, rig.rope_to(PIPE_TOP_PRESSED + PILLAR_HEIGHT)),
             (drop_slew, reach - rig.DECK_OPEN, rig.rope_to(PIPE_TOP_PRESSED + PILLAR_HEIGHT + 0.5))]
    fields = deck_slider_fields(rig, 17, picks, drops, up_rope, up_rope)
    fields.update({"BigEmptyPiller": "../PillarShell", "RodesForEmptyPiller": "../PillarRods",
                   "LoadObject": "../PillarShell", "_trolley": shell_x})
    shell = carried("PillarShell", shell_at, 0, [
        obj("Marker", [mesh("Ring", colour.GUIDE_GREEN)], position=(0, 0.05, 0), scale=(7, 1, 7)),
        part("Shell", "Cylinder", PIPE_GREY, (0, -PILLAR_HEIGHT / 2, 0), (2 * PILLAR_RADIUS, PILLAR_HEIGHT, 2 * PILLAR_RADIUS))])
    shell["transform"]["position"][1] = round(DECK_TOP + PILLAR_HEIGHT, 3)
    shell["children"][0]["transform"]["position"] = [0, -PILLAR_HEIGHT + 0.05, 0]
    rods = carried("PillarRods", add(rods_at, (0, PILLAR_HEIGHT, 0)), 0, [
        part("Bundle", "Cylinder", RUST, (0, -PILLAR_HEIGHT / 2, 0), (1.6, PILLAR_HEIGHT, 1.6))])
    return tower_level("Mode2Level8", "CraneControllerDropBigPipe", fields, [shell, rods], 17, done=5,
                       close={7, 16})


# --- index 8: the concrete tank held over the pillar, the pillar filled -------------------------------------------

def fill_pillar_level():
    rig = TowerRig(CRANE_W_AT)
    drop_slew, reach = rig.slew_to(PIER)
    # The trolley never moves in this level: the tank waits on the west bank as far from the mast as the
    # pillar is.
    tank_slew = 180.0
    tank_at = rig.deck_spot(tank_slew, reach)
    tank_at = (tank_at[0], 0.1, tank_at[2])
    up_rope = rig.rope_to(PILLAR_TOP + 1.0 + TANK_H)
    picks = [(tank_slew, reach, rig.rope_to(0.1 + TANK_H))] * 2
    drops = [(drop_slew, reach, up_rope)] * 2
    fields = deck_slider_fields(rig, 19, picks, drops, up_rope, up_rope)
    pillar = "../../BridgeSite/Pier/Pillar"
    fields.update({
        "BigEmptyPiller": pillar, "RodesForEmptyPiller": pillar, "LoadObject": "../Tank",
        "Partical": "../Tank/Swivel/Extend/Nozzle/Pour", "pillerMeshObj": pillar + "/Shell",
        "CurrFillingPipe": pillar + "/Column", "FillingTankPipeRotationObj": "../Tank/Swivel",
        "FillingTankPipeExtendObj": "../Tank/Swivel/Extend", "Nozal": "../Tank/Swivel/Extend/Nozzle",
        "TransparentMat": "asset:Material_PillarSeeThrough", "NormalMat": "asset:Material_PillarConcrete",
        "PipeRotation": [55, 0, 0], "PipeExtentionPosition": [0, 0, 1.2], "NozalPosition": [0, -0.4, 0.6],
        "FillPipeFirstScale": [1, 0.5, 1], "FilledPipeScale": [1, 1, 1], "_trolley": reach,
    })
    tank_yaw = landing_yaw(tank_slew, drop_slew, 0)
    tank = obj("Tank", position=rnd(add(tank_at, (0, TANK_H, 0))), rotation=(0, round(tank_yaw, 3), 0), children=[
        part("Drum", "Cylinder", colour.TANK_SHELL, (0, -TANK_H / 2, 0), (1.8, TANK_H, 1.8)),
        part("Band", "Cylinder", colour.ORANGE, (0, -TANK_H / 2 + 0.3, 0), (1.84, 0.3, 1.84)),
        obj("Swivel", position=(0, -TANK_H, 0.6), children=[
            part("Arm", "Box", colour.PIPE, (0, 0, 0.5), (0.25, 0.25, 1.0)),
            obj("Extend", children=[
                part("Inner", "Box", colour.STEEL, (0, 0, 0.9), (0.18, 0.18, 1.8)),
                obj("Nozzle", position=(0, 0, 1.7), children=[
                    part("Spout", "Cylinder", colour.DARK, (0, -0.2, 0), (0.25, 0.4, 0.25)),
                    particles("Pour", colour.CONCRETE, (0, -0.5, 0), 60),
                ]),
            ]),
        ]),
    ])
    pad = part("MixerPad", "Box", colour.CONCRETE, (tank_at[0], 0.05, tank_at[2]), (4, 0.1, 4))
    # The tank waits on the west bank, under the west-bank stations: the far stations look from
    # downstream instead, the tank on the left, the pillar on the right.
    downstream = ((PIER[0] + 4, 22, PIER[2] - 44), (tank_at[0] + 9, 5, (tank_at[2] + PIER[2]) / 2))
    level = tower_level("Mode2Level9", "CraneControllerFillingPiller", fields, [tank, pad], 19, done=6,
                        close={7, 8, 9}, wide=downstream,
                        near=((PIER[0] + 2, 18, PIER[2] - 32), (PIER[0] - 6, 6, PIER[2] - 4)))
    # The pillar this level fills: a concrete column that grows inside it.
    return level


# --- index 9: the pier cap, then the two girders ------------------------------------------------------------------

def slab_and_girders_level():
    rig = TowerRig(CRANE_W_AT)
    # The cap ahead of the mast, the girders along the barge either side of it, clear of each other: each
    # lies at the yaw that the slews turn into the bridge's line.
    cap_slew, cap_x = 270.0, 9.0
    g_x = 1.5
    g_slews = [round(rig.slew_to(GIRDERS[0])[0] - 90, 4), round(rig.slew_to(GIRDERS[1])[0] + 90, 4)]
    cap_drop = rig.slew_to(PIER)
    g_drops = [rig.slew_to(g) for g in GIRDERS]
    up = rig.rope_to(DECK_Y + 2.5)
    picks = [(cap_slew, cap_x, rig.rope_to(DECK_TOP + CAP_SIZE[1])),
             *[(s, g_x, rig.rope_to(DECK_TOP + GIRDER_SIZE[1])) for s in g_slews]]
    drops = [(cap_drop[0], cap_drop[1] - rig.DECK_OPEN, rig.rope_to(PILLAR_TOP + CAP_SIZE[1])),
             *[(d[0], d[1] - rig.DECK_OPEN, rig.rope_to(DECK_Y + GIRDER_SIZE[1])) for d in g_drops]]
    fields = deck_slider_fields(rig, 23, picks, drops, up, up)
    fields.update({"SlabObj": "../PierCap", "GarderObjFirst": "../Girder1", "GarderObj2nd": "../Girder2"})
    cap_at = rig.deck_spot(cap_slew, cap_x + rig.DECK_OPEN)
    # A load's first child is the marker the next round hides once the load is set; the load itself stays.
    cap = carried("PierCap", add(cap_at, (0, CAP_SIZE[1], 0)), landing_yaw(cap_slew, cap_drop[0]), [
        obj("Marker", [mesh("Arrow", colour.GUIDE_GREEN)], position=(0, 0.1, 0), scale=(2, 0.1, 2.5)),
        part("Block", "Box", colour.CONCRETE, (0, -CAP_SIZE[1] / 2, 0), CAP_SIZE)])
    girders = []
    for i, (s, d) in enumerate(zip(g_slews, g_drops)):
        at = rig.deck_spot(s, g_x + rig.DECK_OPEN)
        girders.append(carried("Girder%d" % (i + 1), add(at, (0, GIRDER_SIZE[1], 0)), landing_yaw(s, d[0]), [
            obj("Marker", [mesh("Arrow", colour.GUIDE_GREEN)], position=(0, 0.1, 0), scale=(1, 0.1, 1.2)),
            part("Beam", "Box", CRANE_RED, (0, -GIRDER_SIZE[1] / 2, 0), GIRDER_SIZE)]))
    return tower_level("Mode2Level10", "CraneControllerDropSlabAndGarder", fields, [cap, *girders], 23, done=7,
                       close={8, 14, 21, 22})


# --- index 10: the four road slabs --------------------------------------------------------------------------------

def road_slabs_level():
    rig = TowerRig(CRANE_W_AT)
    stack_slew, stack_x = 180.0, 4.0
    drops_at = [(x, 0, z) for x, _, z in SLABS]
    slews = [rig.slew_to(p) for p in drops_at]
    up = rig.rope_to(DECK_Y + GIRDER_SIZE[1] + 3)
    top = DECK_TOP + 4 * SLAB_SIZE[1]
    picks = [(stack_slew, stack_x, rig.rope_to(top - i * SLAB_SIZE[1])) for i in range(4)]
    drops = [(s[0], s[1] - rig.DECK_OPEN, rig.rope_to(DECK_Y + GIRDER_SIZE[1] + SLAB_SIZE[1])) for s in slews]
    fields = deck_slider_fields(rig, 30, picks, drops, up, up)
    fields.update({"RoadPach1": "../Slab1", "RoadPach2": "../Slab2", "RoadPach3": "../Slab3",
                   "RoadPach4": "../Slab4"})
    at = rig.deck_spot(stack_slew, stack_x + rig.DECK_OPEN)
    slabs = []
    for i in range(4):
        y = top - i * SLAB_SIZE[1]
        slabs.append(carried("Slab%d" % (i + 1), (at[0], y, at[2]), landing_yaw(stack_slew, slews[i][0]), [
            obj("Marker", [mesh("Arrow", colour.GUIDE_GREEN)], position=(0, 0.1, 0), scale=(2, 0.1, 2.5)),
            part("Slab", "Box", ROAD_TINT, (0, -SLAB_SIZE[1] / 2, 0), SLAB_SIZE, texture="road")]))
    return tower_level("Mode2Level11", "CraneControllerDropRoadPaches", fields, slabs, 30, done=8,
                       close={7, 8, 14, 21, 28})


# ---------------------------------------------------------------------------------------------------------------
# indices 0 and 1: the truck crane driven onto the barge at the quay, the barge steered to the site
# ---------------------------------------------------------------------------------------------------------------

def crane_truck_look():
    rig = TelescopicRig((0, 0, 0), 0)
    crane = telescopic_crane(rig, comp("AnimateCameraRoad"))
    return [c for c in crane["children"]]


def barge_with_crane_look():
    truck = obj("CraneTruck", position=[0, DECK_TOP, 7], children=crane_truck_look())
    return [*barge_look(), truck]


CRANE_TRUCK = Machine("CraneTruck", (2.8, 3.2, 6.6), 10, 5.2, crane_truck_look)
BARGE = Machine("Barge", SHIP_SIZE, 9, 7.5, barge_with_crane_look)
BARGE_AT_QUAY = (QUAY[0], 0, QUAY[2])
TRUCK_ON_DECK = (QUAY[0] - 1, 0, QUAY[2] + 7)   # where the truck crane parks, and rides the barge from


def quay_barge():
    return obj("Barge", position=list(BARGE_AT_QUAY), children=barge_look())


def gangway():
    """The steel gangway from the quay to the barge's side, on floats, where the crane truck crosses the
    water: a ramp the width of two trucks, railed on both sides."""
    x0, x1 = RIVER_WEST - 1, BARGE_AT_QUAY[0] - SHIP_SIZE[0] / 2 + 0.6
    length, middle = x1 - x0, (x0 + x1) / 2
    half = GANGWAY_WIDTH / 2
    kids = [part("Deck", "Box", colour.RAMP_STEEL, (0, -0.1, 0), (length, 0.3, GANGWAY_WIDTH)),
            part("Tread", "Box", colour.STEEL, (0, 0.06, 0), (length, 0.02, GANGWAY_WIDTH - 1.2))]
    for side, sign in (("N", 1), ("S", -1)):
        kids.append(part("Rail" + side, "Box", colour.YELLOW, (0, 0.9, sign * (half - 0.1)), (length, 0.12, 0.12)))
        for k in range(4):
            kids.append(part("Post%s%d" % (side, k), "Box", colour.YELLOW,
                             (-length / 2 + 0.3 + k * (length - 0.6) / 3, 0.45, sign * (half - 0.1)), (0.12, 0.9, 0.12)))
        kids.append(part("Float" + side, "Cylinder", colour.DARK, (0, -0.35, sign * (half - 1.5)), (0.9, length - 1, 0.9),
                         rotation=(0, 0, 90)))
    return obj("Gangway", position=(round(middle, 3), 0.05, GANGWAY_Z), children=kids)


def fail_zone(name, x0, x1, z0, z1):
    # Where a machine plainly goes wrong: driven into it, the level is failed.
    return obj(name, [box_collider((x1 - x0, 4, z1 - z0), (0, 2, 0), trigger=True)], tag="Fail",
               position=((x0 + x1) / 2, 0, (z0 + z1) / 2))


def truck_fail_zones():
    """The river everywhere but the gangway and the barge: a truck that misses the gangway drives off the
    quay's edge into the water. A metre of water stays clear beside the gangway and round the barge."""
    half, w = RIVER_LENGTH / 2, GANGWAY_WIDTH / 2 + 1
    bx0, bx1 = BARGE_AT_QUAY[0] - SHIP_SIZE[0] / 2, BARGE_AT_QUAY[0] + SHIP_SIZE[0] / 2
    bz0, bz1 = BARGE_AT_QUAY[2] - SHIP_SIZE[2] / 2 - 1, BARGE_AT_QUAY[2] + SHIP_SIZE[2] / 2 + 1
    west = RIVER_WEST + 1
    return obj("FailZones", children=[
        fail_zone("RiverSouthOfGangway", west, bx0, -half, GANGWAY_Z - w),
        fail_zone("RiverNorthOfGangway", west, bx0, GANGWAY_Z + w, half),
        fail_zone("RiverSouthOfBarge", bx0, RIVER_EAST, -half, bz0),
        fail_zone("RiverNorthOfBarge", bx0, RIVER_EAST, bz1, half),
        fail_zone("RiverEastOfBarge", bx1 + 1, RIVER_EAST, bz0, bz1),
    ])


def barge_fail_zones():
    # The banks either side of the river: a barge steered into one runs aground.
    half = RIVER_LENGTH / 2
    return obj("FailZones", children=[
        fail_zone("WestBankEdge", RIVER_WEST - 14, RIVER_WEST + 1, -half, half),
        fail_zone("EastBankEdge", RIVER_EAST - 1, RIVER_EAST + 14, -half, half),
    ])


def level_1():
    start = (172, 0, -110)
    rings = [((200, 0, -110), 90), ((222, 0, -100), 55), ((236, 0, -82), 75), ((252, 0, GANGWAY_Z), 88)]
    parking = final_parking("OnTheBarge", TRUCK_ON_DECK, 90, CRANE_TRUCK.half_length, "../CraneTruck/Arrow",
                            "../FinalCam", marker=(4, 1, 8))
    # One shot from over the street, the truck below it and the quay, the gangway and the barge ahead: the
    # controls come as it ends.
    intro = Intro(((132, 36, -110), (218, 0, -94)), wait=4)
    return chain("Mode2Level1", intro, scenery=[site(0), quay_barge(), gangway(), truck_fail_zones()], steps=[
        Step("SubLevel1", [
            obj("StartPosition", position=list(start), rotation=(0, 90, 0)),
            drive(CRANE_TRUCK, start, 90, "../OnTheBarge", rings="../Checkpoints", start="../StartPosition"),
            route(rings),
            parking,
            camera("FinalCam", (245, 14, -95), (TRUCK_ON_DECK[0], 2, TRUCK_ON_DECK[2]), active=False),
        ]),
    ])


def level_2():
    start = BARGE_AT_QUAY
    rings = [((265, 0, -45), 0), ((265, 0, -10), 0), ((265, 0, 20), 0)]
    parking = final_parking("BridgeSite", SHIP_AT, 0, BARGE.half_length, "../Barge/Arrow", "../FinalCam",
                            marker=(12, 1, 26))
    intro = Intro(((240, 20, -110), QUAY), ((240, 22, 20), PIER))
    return chain("Mode2Level2", intro, scenery=[site(0), barge_fail_zones()], steps=[
        Step("SubLevel1", [
            obj("StartPosition", position=list(start)),
            drive(BARGE, start, 0, "../BridgeSite", rings="../Checkpoints", start="../StartPosition"),
            route(rings),
            parking,
            camera("FinalCam", (240, 18, 30), (SHIP_AT[0], 2, SHIP_AT[2]), active=False),
        ]),
    ])


def outputs():
    files = {resource("UI/CraneControls"): crane_panel()}
    files.update({asset(name): material_asset(c) for name, c in MATERIALS.items()})
    for machine in (CRANE_TRUCK, BARGE):
        files.update({resource(path): tree for path, tree in machine.templates().items()})
    for make in (level_1, level_2, level_3, level_4, level_5, level_6, fill_underwater_level, big_pipe_level, fill_pillar_level,
                 slab_and_girders_level, road_slabs_level):
        level = make()
        files[resource("Levels/" + level["name"])] = level
    return files


if __name__ == "__main__":
    main(outputs, "tools/gen_bridge_levels.py")
