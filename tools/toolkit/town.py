"""The town every mode plays in, and the places in it the levels use.

Avenues run north (+z) at x 0 and 110; streets run east (+x) at z -110, 20 and 130.

  the soil location   the open lot north of Street 2 between x 39 and 103 (the first levels' soil heap)
  the new road        the earth road being built along z = 74, from Avenue 2 (x = 110) west to x = 10
  the warehouse       north of Street 2 at x = 150, its loading gantry over the street's north lane
  the water plant     south of Street 2 between the avenues, its spout over the eastbound lane

A place a level uses is kept clear of buildings in KEEP_CLEAR: add a new place there.
"""

import random

from . import palette as colour
from .blocks import box_collider, comp, ground_mesh, mesh, obj, part, particles

ROAD_WIDTH = 14
AVENUES = [0, 110]
STREETS = [-110, 20, 130]
TOWN_MIN, TOWN_MAX = -170, 200

# Ground the levels keep clear of buildings: (x0, z0, x1, z1).
KEEP_CLEAR = [
    (60, 26, 100, 50),   # the soil location beside Street 2
    (7, 62, 103, 86),    # the new road the road levels build, from Avenue 2 west along z = 74
    (130, 27, 170, 55),  # the warehouse where trucks load stones, north of Street 2
    (40, -10, 88, 7),    # the water plant where the water tank fills, south of Street 2
]


def roads():
    out = []
    length = TOWN_MAX - TOWN_MIN
    middle = (TOWN_MAX + TOWN_MIN) / 2
    for i, x in enumerate(AVENUES):
        out.append(obj("Avenue%d" % (i + 1), [ground_mesh(colour.ASPHALT)], position=(x, 0.02, middle),
                       scale=(ROAD_WIDTH, 1, length)))
        out.append(obj("Avenue%dLine" % (i + 1), [ground_mesh(colour.LINE)], position=(x, 0.03, middle),
                       scale=(0.3, 1, length)))
    for i, z in enumerate(STREETS):
        out.append(obj("Street%d" % (i + 1), [ground_mesh(colour.ASPHALT)], position=(middle, 0.025, z),
                       scale=(length, 1, ROAD_WIDTH)))
        out.append(obj("Street%dLine" % (i + 1), [ground_mesh(colour.LINE)], position=(middle, 0.035, z),
                       scale=(length, 1, 0.3)))
    return out


def spans(cuts):
    # The stretches of ground between the roads, kerb to kerb.
    edges = [TOWN_MIN] + [c for cut in cuts for c in (cut - ROAD_WIDTH / 2, cut + ROAD_WIDTH / 2)] + [TOWN_MAX]
    return [(edges[i], edges[i + 1]) for i in range(0, len(edges), 2)]


def blocks(keep_clear=KEEP_CLEAR, looks=colour.BUILDINGS, seed=7, pavement=colour.PAVEMENT):
    rng = random.Random(seed)
    out = []
    set_back = 6  # pavement between the kerb and the buildings
    n = 0
    for x0, x1 in spans(AVENUES):
        for z0, z1 in spans(STREETS):
            cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
            out.append(obj("Pavement_%d_%d" % (round(cx), round(cz)), [ground_mesh(pavement)],
                           position=(cx, 0.01, cz), scale=(x1 - x0, 1, z1 - z0)))
            bx0, bx1, bz0, bz1 = x0 + set_back, x1 - set_back, z0 + set_back, z1 - set_back
            lot = 26
            x = bx0
            while x + 12 <= bx1:
                w = min(lot - 4, bx1 - x)
                z = bz0
                while z + 12 <= bz1:
                    d = min(lot - 4, bz1 - z)
                    if not any(x < kx1 and x + w > kx0 and z < kz1 and z + d > kz0 for kx0, kz0, kx1, kz1 in keep_clear):
                        n += 1
                        h = rng.choice([6, 9, 12, 16, 22, 30])
                        out.append(obj("Building%d" % n, [box_collider((w, h, d), (0, h / 2, 0))],
                                       [obj("Body", [mesh("Box", rng.choice(looks))], position=(0, h / 2, 0),
                                            scale=(w, h, d))],
                                       position=(x + w / 2, 0, z + d / 2)))
                    z += lot
                x += lot
    return out


def town(keep_clear=KEEP_CLEAR, looks=colour.BUILDINGS, seed=7, pavement=colour.PAVEMENT):
    """The town; a scene whose levels work elsewhere in it keeps its own places clear, and may build in
    its own colours (`looks`, `pavement`)."""
    return obj("Town", children=[
        obj("Ground", [ground_mesh(colour.GRASS)], position=(15, 0, 15), scale=(600, 1, 600)),
        obj("Roads", children=roads()),
        obj("Blocks", children=blocks(keep_clear, looks, seed, pavement)),
    ])


# --- the new road ---------------------------------------------------------------------------------------------

NEW_ROAD_Z = 74
NEW_ROAD_EAST, NEW_ROAD_WEST = 103, 10
SITE_PARKING = (30, 0, 73)


BEACON_TURN = 180  # degrees per second about the upright


def beacon(name, at):
    """An amber warning lamp turning on a barrier: the white reflector inside sweeps round."""
    return obj(name, [comp("ObjectRotation", _Rotation=[0, BEACON_TURN, 0], StartRotation=True)], [
        part("Lens", "Cylinder", colour.AMBER, (0, 0.15, 0), (0.3, 0.3, 0.3)),
        part("Reflector", "Box", colour.WHITE, (0.12, 0.15, 0), (0.08, 0.22, 0.2)),
    ], position=at)


# The trench dug across the road's far end, between its barriers and Avenue 1's kerb: the site's edge.
TRENCH_X = round((NEW_ROAD_WEST - 1 + ROAD_WIDTH / 2) / 2 - 0.4, 2)
TRENCH_WIDTH = 1.2


def trench():
    """An open trench past the barriers: a machine driven through them into it fails the level (the fail
    panel, with RESTART and CONTINUE)."""
    return obj("Trench", [box_collider((TRENCH_WIDTH, 3, 12), (0, 1.5, 0), trigger=True)], [
        part("Pit", "Box", colour.TRENCH_DARK, (0, 0.02, 0), (TRENCH_WIDTH, 0.04, 12), texture="dirt"),
        part("Spoil", "Sphere", colour.SOIL, (0.2, 0.1, 7.2), (1.6, 0.8, 2.2), texture="dirt"),
    ], tag="Fail", position=(TRENCH_X, 0, NEW_ROAD_Z))


def new_road():
    """The road being built: an earth bed from the avenue to its far end, barriers across that end with a
    warning beacon on each outer one, cones along its sides."""
    length = NEW_ROAD_EAST - NEW_ROAD_WEST
    middle = (NEW_ROAD_EAST + NEW_ROAD_WEST) / 2
    barriers = [part("Barrier%d" % (i + 1), "Box", colour.ORANGE, (NEW_ROAD_WEST - 1, 0.6, NEW_ROAD_Z + dz),
                     (0.4, 1.2, 3)) for i, dz in enumerate((-4, 0, 4))]
    beacons = [beacon("Beacon%d" % (i + 1), (NEW_ROAD_WEST - 1, 1.2, NEW_ROAD_Z + dz)) for i, dz in enumerate((-4, 4))]
    cones = [part("Cone%d" % (i + 1), "Cylinder", colour.ORANGE, (x, 0.45, NEW_ROAD_Z + side * 6.6), (0.45, 0.9, 0.45))
             for i, (x, side) in enumerate((x, s) for x in range(NEW_ROAD_WEST + 8, NEW_ROAD_EAST, 16) for s in (-1, 1))]
    return obj("NewRoad", children=[
        trench(),
        obj("EarthBed", [ground_mesh(colour.EARTH_ROAD, "dirt")], position=(middle, 0.03, NEW_ROAD_Z),
            scale=(length, 1, 12)),
        obj("Link", [ground_mesh(colour.EARTH_ROAD, "dirt")], position=(NEW_ROAD_EAST + 1, 0.028, NEW_ROAD_Z),
            scale=(4, 1, 12)),
        *barriers,
        *beacons,
        *cones,
    ])


# --- the warehouse ---------------------------------------------------------------------------------------------

LOADING_STOP = (150, 0, 23.5)   # a truck's middle under the gantry's chute, heading west
LOADING_YAW = 270


def warehouse(pour_color=colour.STONE):
    """A stone store north of Street 2 and its loading gantry, whose hopper hangs over the street's north
    lane: trucks stop under it on their way west. Its chute pours `pour_color`."""
    x, _, z = LOADING_STOP
    post = lambda name, px: obj(name, [box_collider((0.6, 8, 0.6), (0, 4, 0)), mesh("Box", colour.BLUE)],
                                position=(px, 4, z + 6), scale=(0.6, 8, 0.6))
    return obj("Warehouse", children=[
        obj("Shed", [box_collider((30, 10, 14), (0, 5, 0))], [
            part("Walls", "Box", colour.CONCRETE, (0, 4.5, 0), (30, 9, 14)),
            part("Roof", "Box", colour.ROOF, (0, 9.3, 0), (31, 0.6, 15)),
            part("Door", "Box", colour.DARK, (8, 3, -7.02), (7, 6, 0.05)),
            part("Sign", "Box", colour.BLUE, (-6, 7, -7.05), (10, 1.6, 0.05)),
        ], position=(x, 0, 42)),
        part("StonePile", "Sphere", colour.STONE, (x - 13, 1, 31.5), (7, 4, 5), texture="gravel"),
        obj("Gantry", children=[
            post("PostEast", x + 4),
            post("PostWest", x - 4),
            part("Beam", "Box", colour.BLUE, (x, 8, z + 2.5), (9, 0.6, 8)),
            part("Hopper", "Box", (0.55, 0.58, 0.62), (x, 6.6, z), (3, 2.2, 3)),
            part("Chute", "Cylinder", colour.DARK, (x, 5.1, z), (1, 1.2, 1)),
            particles("Pour", pour_color, (x, 4.4, z), 90),
        ]),
    ])


# --- the water plant --------------------------------------------------------------------------------------------

PLANT_BAY = (62, 0, 16.5)   # in Street 2's eastbound lane; a water tank's lid stops under the spout here


def water_plant(spout_x):
    """South of Street 2: a pump house, a water tower and a riser whose arm reaches over the eastbound
    lane, its spout at x `spout_x` just above the lid of a tank standing in the bay."""
    legs = [(6, -24), (10, -24), (6, -20), (10, -20)]
    return obj("WaterPlant", children=[
        part("PumpHouse", "Box", (0.7, 0.74, 0.8), (-12, 3, -20), (10, 6, 8)),
        *[part("TowerLeg%d" % (i + 1), "Box", colour.STEEL, (x, 5, z), (0.5, 10, 0.5)) for i, (x, z) in enumerate(legs)],
        part("TowerTank", "Cylinder", colour.WATER_BLUE, (8, 12, -22), (7, 5, 7)),
        part("Riser", "Cylinder", colour.PIPE, (0, 2.9, -5.5), (0.5, 5.8, 0.5)),
        part("Arm", "Cylinder", colour.PIPE, (0, 5.8, -2.75), (0.5, 5.5, 0.5), rotation=(90, 0, 0)),
        part("Spout", "Cylinder", colour.PIPE, (0, 5.1, 0), (0.5, 1.4, 0.5)),
        obj("Pour", [comp("ParticleSystem", emissionRate=50, color=[0.55, 0.75, 1, 0.9])], [
            part("Stream", "Cylinder", (0.55, 0.75, 1.0, 0.6), (0, -0.5, 0), (0.35, 1.0, 0.35)),
        ], position=(0, 4.4, 0), active=False),
        obj("Fence", [box_collider((30, 2, 0.4), (0, 1, 0))], [
            part("Rail", "Box", (0.9, 0.9, 0.9), (0, 1, 0), (30, 0.15, 0.15)),
        ], position=(-2, 0, -8.5)),
    ], position=(spout_x, 0, PLANT_BAY[2]))
