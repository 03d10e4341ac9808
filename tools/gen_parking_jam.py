#!/usr/bin/env python3
"""Writes the parking-jam mode from one description, and proves every lot can be cleared, cannot be made
unwinnable and takes its place in a curve that grows harder.

    tools/gen_parking_jam.py            # rewrites the files below
    tools/gen_parking_jam.py --check    # exit 1 when a committed file differs from what it would write;
                                        # either way, it stops on a lot it refuses and says why
    tools/gen_parking_jam.py --search 26-30 [--seeds N]
                                        # tries N seeds (1000) for each level named, prints the best

  content/scenes/Game.json                            the portrait scene: lot surroundings, exit paths, UI
  content/resources/ParkingJam/Levels/Level_N.json    the thirty level templates, N = 1..30
  content/resources/ParkingJam/Vehicles/*.json        the vehicles of the five vehicle sets
  content/resources/ParkingJam/Effects/*.json         the pop-ups over the vehicles (emojis, coins)
  content/assets/ParkingJam*.json, Sound_PJ*.json     the catalogue, the vehicle sets, the sounds
  docs/parking-jam-levels.md                          each level's measures and its shortest solving order

The lot is a grid of cells CELL units wide. A vehicle fills two cells along its axis and moves only along
it; a swipe sends it until the ray it casts ahead (1 unit from its centre) meets something, or until it
touches the border, from where it drives out along the ring road to the gate. Every vehicle is 1.4 long,
so its ray reaches 0.3 past its bumper, more than the 0.2 it moves in a physics step at speed 10: it
always stops before it touches what is ahead, and a stop lands on the grid (0.8 = 4 steps).

A level is built in reverse leaving order: each vehicle added must have a clear way out past all the
vehicles added before it (they leave after it), so the level can be solved by construction. The lots are
then read back from the written templates and checked with `toolkit/parking_lot.py`: the solver, the
measures (the chain of blockers, the slides that shut a lane, a random swiper's mean) and a search of the
states swipes reach for one that no order clears.
"""

import json
import math
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from toolkit import machines, palette as colour, parking_lot  # noqa: E402
from toolkit.blocks import audio, box_collider, comp, ground_mesh, obj, part, sound_asset  # noqa: E402
from toolkit.output import ROOT, asset as asset_file, main, render, resource, scene  # noqa: E402
from toolkit.ui import button, keyed, label, panel, rect, stretch  # noqa: E402

PJ = "ParkingJam"
LEVEL_COUNT = 30

# --------------------------------------------------------------------------------------------------------
# the lot's geometry
# --------------------------------------------------------------------------------------------------------

CELL = parking_lot.CELL
VEHICLE_LENGTH = 1.4
VEHICLE_WIDTH = 0.6
COLLIDER_HEIGHT = 0.8
COLLIDER_Y = 0.25          # the collider spans -0.15..0.65: the rays cast at the vehicles' height 0 meet it
BORDER_GAP = 0.05          # between the lot's edge and its border
BORDER_THICKNESS = 0.2
RING = 0.9                 # the ring road's centre line, beyond the lot's edge
RING_WIDTH = 1.0
TAIL = 3.4                 # the exit road from the ring down to the end of the path

# The five exit-path layouts, by the lot they go round: (cells across, cells up the screen).
PATHS = {
    "TwoByTwo_Path": (6, 6),
    "TwoByThree_Path": (6, 9),
    "ThreeByThree_Path": (9, 9),
    "ThreeByTwo_Path": (9, 6),
    "ThreeByOne_Path": (9, 3),
}

ENVIRONMENTS = ["House_Enviorment", "Wheat_Enviorment", "Cotton_Enviorment", "Park_Enviorment", "City_Enviorment",
                "PolyGonCity_Enviorment", "Sea_Enviorment", "Jungle_Enviorment"]
VEHICLE_SETS = ["Tractors", "Ambulances_FireTruck_PoliceCars", "Truck4x4_Cars_Van", "Truck4x4Loaded",
                "DumperTruck_Mixer_Garbage"]


def half_extent(path):
    w, h = PATHS[path]
    return w * CELL / 2, h * CELL / 2


def cell_centre(w, h, col, row):
    return ((col - (w - 1) / 2) * CELL, (row - (h - 1) / 2) * CELL)


# --------------------------------------------------------------------------------------------------------
# the puzzle: cars on the grid, and the solver
# --------------------------------------------------------------------------------------------------------
#
# The lot, its moves, the solver and the measures live in toolkit/parking_lot.py; here the lots are built.

def build_level(rng, path, cars_wanted, obstacles_wanted, blocked_wanted, chain_wanted):
    """One lot, built in reverse leaving order: every car added has a way out past those added before
    (they leave after it). `chain_wanted` of them, after the first few, make a chain, each where it makes
    the chain of blockers longest; all go where they have one way out rather than two (the other way they
    only slide), then where they shut the most cars in."""
    w, h = PATHS[path]
    fixed = 0
    obstacles = []
    # Obstacles stand inside the lot, off its outer ring of cells, so they never close a whole edge.
    inner = [(c, r) for c in range(1, w - 1) for r in range(1, h - 1)]
    rng.shuffle(inner)
    for c, r in inner[:obstacles_wanted]:
        obstacles.append((c, r))
        fixed |= 1 << (r * w + c)
    ends = [("L", r) for r in range(h)] + [("R", r) for r in range(h)] + \
           [("B", c) for c in range(w)] + [("T", c) for c in range(w)]
    rng.shuffle(ends)
    blocked = set(ends[:blocked_wanted])

    cars, masked = [], []  # in reverse leaving order
    occ = fixed
    placements = [(col, row, axis, 1) for col in range(w) for row in range(h) for axis in ("H", "V")
                  if (axis == "H" and col + 1 < w) or (axis == "V" and row + 1 < h)]
    # Some cars first, which leave last and stand in the chain's other ways; then the chain; then the rest.
    first = cars_wanted - chain_wanted - (cars_wanted - chain_wanted) // 2
    while len(cars) < cars_wanted:
        in_chain = first <= len(cars) < first + chain_wanted
        # The chain, and the car it starts from, want room on their way out for the next car to stand in.
        wants_room = in_chain or len(cars) + 1 == first
        candidates = []
        for car in placements:
            m = parking_lot.car_masks(w, h, car, blocked)
            cells, hi, open_hi, lo, open_lo = m
            if occ & cells:
                continue
            ways = (open_hi and not occ & hi) + (open_lo and not occ & lo)
            if not ways:
                continue
            in_way = [other for other in masked if cells & (other[1] | other[3])]
            # In the chain, the longer it makes the chain of blockers the better.
            longer = parking_lot.wave_count(masked + [m], fixed) if in_chain and in_way else 0
            room = bin((hi if open_hi and not occ & hi else 0) | (lo if open_lo and not occ & lo else 0)).count("1")
            # Cars it shuts in (their every way out now runs through it) make the lot deeper.
            shut = sum(1 for other in in_way if not parking_lot.gets_out(other, occ | cells))
            candidates.append(((longer, -ways, room if wants_room else 0, shut, rng.random()), car, m))
        if not candidates:
            return None
        # Mostly the best placement, sometimes any outside the chain, so lots do not all look alike.
        best = max(candidates, key=lambda c: c[0]) if in_chain or rng.random() < GREED else rng.choice(candidates)
        col, row, axis, _ = best[1]
        cars.append((col, row, axis, rng.choice((1, -1))))
        masked.append(best[2])
        occ |= best[2][0]
    order = list(range(len(cars)))
    # Listed in reading order on screen, so the slots do not give the solution away.
    order.sort(key=lambda i: (-cars[i][1], cars[i][0]))
    return {"size": (w, h), "cars": [cars[i] for i in order], "obstacles": sorted(obstacles), "blocked": blocked}


GREED = 0.85  # the share of placements outside the chain that take the best place


# Level by level: (path, cars, obstacles, blocked lane ends, the chain of blockers it is built for, the
# seed of the lot that ships). Early lots are small with one obvious start; later ones fill larger lots
# where long chains of cars wait on each other and careless slides shut lanes. The seeds are the search's
# cache: `--search` tries seeds for the levels named and prints the best, so a normal run builds one lot
# a level.
PLAN = [
    ("TwoByTwo_Path", 2, 1, 0, 2, 1), ("TwoByTwo_Path", 3, 1, 0, 2, 1205), ("TwoByTwo_Path", 4, 0, 1, 3, 50),
    ("TwoByTwo_Path", 5, 1, 1, 3, 98), ("TwoByTwo_Path", 6, 1, 2, 4, 13), ("ThreeByOne_Path", 6, 0, 2, 4, 1290),
    ("ThreeByOne_Path", 7, 1, 2, 5, 249), ("ThreeByOne_Path", 8, 1, 3, 5, 24),
    ("ThreeByOne_Path", 9, 1, 3, 6, 385), ("TwoByThree_Path", 10, 1, 3, 6, 93),
    ("TwoByThree_Path", 11, 2, 4, 7, 432), ("TwoByThree_Path", 12, 2, 4, 7, 959),
    ("TwoByThree_Path", 13, 2, 5, 8, 940), ("TwoByThree_Path", 13, 2, 5, 8, 1349),
    ("TwoByThree_Path", 14, 2, 6, 8, 849), ("ThreeByTwo_Path", 15, 2, 6, 9, 1245),
    ("ThreeByTwo_Path", 15, 2, 6, 9, 498), ("ThreeByTwo_Path", 16, 2, 7, 10, 669),
    ("ThreeByTwo_Path", 16, 3, 7, 10, 1033), ("ThreeByTwo_Path", 17, 3, 7, 10, 1132),
    ("ThreeByThree_Path", 19, 3, 8, 12, 1215), ("ThreeByThree_Path", 19, 3, 8, 12, 254),
    ("ThreeByThree_Path", 20, 3, 8, 12, 1100), ("ThreeByThree_Path", 20, 3, 8, 12, 477),
    ("ThreeByThree_Path", 21, 3, 8, 12, 669), ("ThreeByThree_Path", 23, 3, 8, 14, 1951),
    ("ThreeByThree_Path", 23, 3, 9, 14, 1832), ("ThreeByThree_Path", 24, 3, 9, 14, 230),
    ("ThreeByThree_Path", 24, 3, 9, 14, 179), ("ThreeByThree_Path", 25, 3, 9, 14, 150),
]
BAND = 5  # levels to a band: the curve is checked from band to band
SEARCH_SEEDS = 1000  # seeds `--search` tries a level
SEARCH_GAMES = 200  # random games a candidate is measured by in the search


def build(index, seed):
    path, cars, obstacles, blocked, chain, _ = PLAN[index]
    level = build_level(random.Random(index * 100003 + seed), path, cars, obstacles, blocked, chain)
    if level is None:
        return None
    level["path"] = path
    level["vehicles"] = VEHICLE_SETS[[2, 0, 1, 4, 3][index % 5]]
    level["environment"] = ENVIRONMENTS[index % len(ENVIRONMENTS)]
    return level


def design(index):
    level = build(index, PLAN[index][5])
    if level is None:
        raise SystemExit("level %d: seed %d builds no lot with %d cars in %s: run --search %d" % (
            index + 1, PLAN[index][5], PLAN[index][1], PLAN[index][0], index + 1))
    return level


# The least a lot must reach at its place, band by band of five levels: the chain of blockers and the
# lane-shutting slides a player meets.
CHAIN_FLOOR = [2, 4, 5, 6, 7, 10]
SHUTTING_FLOOR = [0, 0, 1, 2, 3, 4]


def level_floor(index):
    """What a lot must reach at its place in the thirty: (the chain of blockers, lane-shutting slides)."""
    band = index // BAND
    return min(CHAIN_FLOOR[band], PLAN[index][1]), SHUTTING_FLOOR[band]


def curve_faults(measures):
    """Why the thirty lots do not make a curve, one reason a line; none when they do."""
    faults = []
    for i, m in enumerate(measures):
        level = i + 1
        chain, shutting = level_floor(i)
        if m["chain"] < chain:
            faults.append("level %d: a chain of %d blockers, below the %d of its place" % (level, m["chain"], chain))
        if m["shutting"] < shutting:
            faults.append("level %d: %d lane-shutting slides, below the %d of its place" % (level, m["shutting"], shutting))
        if level > 3 and m["free"] == m["vehicles"]:
            faults.append("level %d: every vehicle is free at the start" % level)
    last = measures[-BAND:]
    before = max(m["random_mean"] for m in measures[:-BAND])
    for i, m in enumerate(last):
        if m["random_mean"] <= before:
            faults.append("level %d: a random swiper clears it in %.1f swipes, not more than an earlier level's %.1f" % (
                len(measures) - BAND + i + 1, m["random_mean"], before))
    bands = [measures[i:i + BAND] for i in range(0, len(measures), BAND)]
    for key, what in (("chain", "chain of blockers"), ("shutting", "lane-shutting slides"),
                      ("random_mean", "random swiper's mean")):
        means = [sum(m[key] for m in band) / len(band) for band in bands]
        for b in range(1, len(means)):
            if means[b] < means[b - 1]:
                faults.append("levels %d-%d: the %s falls from %.1f to %.1f a level" % (
                    b * BAND + 1, (b + 1) * BAND, what, means[b - 1], means[b]))
    return faults


def random_aim(index, vehicles):
    """The random swiper's mean the search aims a level at: from 3 swipes a vehicle at the first level to
    6.5 at the 25th, so the curve rises and leaves the last band above it; the last band takes the most."""
    if index >= LEVEL_COUNT - BAND:
        return None
    return vehicles * (3 + 3.5 * index / (LEVEL_COUNT - BAND - 1))


def search(index, seeds=SEARCH_SEEDS):
    """The seed whose lot meets its place with the random swiper's mean nearest the aim, as a line."""
    chain, shutting = level_floor(index)
    aim = random_aim(index, PLAN[index][1])
    best = None
    for seed in range(seeds):
        level = build(index, seed)
        if level is None:
            continue
        lot = parking_lot.Lot(level)
        rounds, _ = lot.waves(lot.start)
        if len(rounds[0]) == len(rounds) and index >= 3:
            continue
        reach = min(len(rounds), chain)
        if reach == chain:
            reach += min(parking_lot.lane_shutting(lot)[0], shutting)
        if best is not None and reach < best[0][0]:
            continue
        mean, _ = parking_lot.random_swiper(lot, SEARCH_GAMES)
        score = (reach, mean if aim is None else -abs(mean - aim))
        if best is None or score > best[0]:
            best = (score, seed)
    if best is None:
        return "level %d: no seed builds a lot" % (index + 1)
    m = parking_lot.measure(build(index, best[1]), SEARCH_GAMES)
    meets = best[0][0] == chain + shutting
    return "level %d: seed %d%s (aim %s): %s" % (index + 1, best[1], "" if meets else " (short of its place)",
                                                "most" if aim is None else "%.0f" % aim, m)

# --------------------------------------------------------------------------------------------------------
# colours
# --------------------------------------------------------------------------------------------------------

# The lot's own colours; the rest are the game's palette.
LOT = (0.36, 0.37, 0.4)
BAY_LINE = (0.5, 0.5, 0.52)
KERB = (0.82, 0.8, 0.74)
LIGHT = (1, 0.95, 0.6)
ASPHALT, STRIPE, TYRE, GLASS, WHITE = colour.ASPHALT, colour.LINE, colour.TYRE, colour.GLASS, colour.WHITE
GOLD, GREEN, PANEL_BG, DIM = colour.GOLD, colour.GREEN, colour.PANEL_BG, colour.DIM


# --------------------------------------------------------------------------------------------------------
# the vehicles: each 1.4 long and 0.6 wide, forward +z, standing on y = 0
# --------------------------------------------------------------------------------------------------------

def wheels(radius=0.11, front=0.45, rear=-0.45, rear_radius=None):
    # The machines' wheels, small: they roll as the vehicle drives out and the front pair steers.
    return [machines.wheel("Wheel%s%s" % ("R" if side > 0 else "L", "F" if z == front else "B"), (side * 0.29, r, z), r,
                           width=0.1, steers=z == front)
            for side in (-1, 1) for z, r in ((front, radius), (rear, rear_radius or radius))]


def headlights(z=0.7, y=0.25):
    return [part("HeadlightL", "Box", LIGHT, (-0.2, y, z), (0.12, 0.07, 0.03)),
            part("HeadlightR", "Box", LIGHT, (0.2, y, z), (0.12, 0.07, 0.03))]


def car_like(body, roof, cab_z=-0.05, cab_len=0.7, roof_h=0.2):
    return [part("Body", "Box", body, (0, 0.22, 0), (0.6, 0.22, 1.4)),
            part("Cabin", "Box", roof, (0, 0.42, cab_z), (0.52, roof_h, cab_len)),
            part("Windscreen", "Box", GLASS, (0, 0.42, cab_z + cab_len / 2 + 0.01), (0.46, roof_h * 0.8, 0.02)),
            *headlights(), *wheels()]


def truck_like(body, cab, cargo_parts):
    return [part("Chassis", "Box", (0.18, 0.18, 0.2), (0, 0.16, 0), (0.56, 0.12, 1.4)),
            part("Cab", "Box", cab, (0, 0.38, 0.48), (0.6, 0.4, 0.44)),
            part("Windscreen", "Box", GLASS, (0, 0.46, 0.705), (0.5, 0.16, 0.02)),
            part("Bed", "Box", body, (0, 0.3, -0.22), (0.6, 0.18, 0.92)),
            *cargo_parts, *headlights(0.71, 0.3), *wheels()]


def tractor(body, cab):
    return [part("Hood", "Box", body, (0, 0.3, 0.35), (0.36, 0.26, 0.7)),
            part("Cab", "Box", cab, (0, 0.55, -0.3), (0.5, 0.5, 0.5)),
            part("Roof", "Box", body, (0, 0.82, -0.3), (0.56, 0.05, 0.56)),
            part("Exhaust", "Cylinder", (0.2, 0.2, 0.2), (0.12, 0.6, 0.5), (0.05, 0.3, 0.05)),
            *headlights(0.7, 0.32),
            *wheels(radius=0.13, front=0.45, rear=-0.4, rear_radius=0.24)]


VEHICLES = {
    "Tractors": [
        ("TractorGreen", tractor((0.2, 0.6, 0.22), (0.9, 0.85, 0.2))),
        ("TractorRed", tractor((0.8, 0.16, 0.14), (0.85, 0.85, 0.85))),
        ("TractorBlue", tractor((0.16, 0.36, 0.78), (0.95, 0.7, 0.2))),
    ],
    "Ambulances_FireTruck_PoliceCars": [
        ("Ambulance", [*car_like(WHITE, WHITE, cab_z=-0.15, cab_len=1.0, roof_h=0.28),
                       part("Stripe", "Box", (0.85, 0.1, 0.1), (0, 0.3, 0), (0.62, 0.05, 1.38)),
                       part("Beacon", "Box", (0.2, 0.4, 1), (0, 0.59, 0.25), (0.3, 0.05, 0.08))]),
        ("FireTruck", [*truck_like((0.8, 0.1, 0.08), (0.85, 0.12, 0.1), [
                           part("Ladder", "Box", (0.75, 0.75, 0.78), (0, 0.48, -0.2), (0.2, 0.06, 1.0)),
                           part("Beacon", "Box", (0.2, 0.4, 1), (0, 0.6, 0.5), (0.3, 0.05, 0.08))])]),
        ("PoliceCar", [*car_like((0.95, 0.95, 0.97), (0.1, 0.16, 0.45)),
                       part("LightRed", "Box", (0.95, 0.1, 0.1), (-0.1, 0.55, -0.05), (0.18, 0.06, 0.1)),
                       part("LightBlue", "Box", (0.1, 0.3, 1), (0.1, 0.55, -0.05), (0.18, 0.06, 0.1))]),
    ],
    "Truck4x4_Cars_Van": [
        ("Truck4x4", truck_like((0.2, 0.45, 0.75), (0.2, 0.45, 0.75), [])),
        ("CarRed", car_like((0.85, 0.18, 0.16), (0.7, 0.12, 0.12))),
        ("CarYellow", car_like((0.96, 0.78, 0.16), (0.8, 0.62, 0.1))),
        ("Van", [*car_like((0.9, 0.9, 0.92), (0.9, 0.9, 0.92), cab_z=-0.12, cab_len=1.1, roof_h=0.3)]),
    ],
    "Truck4x4Loaded": [
        ("Truck4x4Crates", truck_like((0.55, 0.18, 0.6), (0.55, 0.18, 0.6), [
            part("CrateA", "Box", (0.66, 0.46, 0.24), (0, 0.5, -0.05), (0.4, 0.24, 0.34)),
            part("CrateB", "Box", (0.72, 0.52, 0.3), (0, 0.5, -0.45), (0.4, 0.24, 0.34))])),
        ("Truck4x4Hay", truck_like((0.2, 0.55, 0.5), (0.2, 0.55, 0.5), [
            part("Hay", "Cylinder", (0.92, 0.8, 0.35), (0, 0.52, -0.22), (0.36, 0.5, 0.36), (90, 0, 0))])),
        ("Truck4x4Barrels", truck_like((0.85, 0.45, 0.15), (0.85, 0.45, 0.15), [
            part("BarrelA", "Cylinder", (0.2, 0.35, 0.7), (-0.13, 0.52, -0.22), (0.2, 0.26, 0.2)),
            part("BarrelB", "Cylinder", (0.2, 0.35, 0.7), (0.13, 0.52, -0.22), (0.2, 0.26, 0.2))])),
    ],
    "DumperTruck_Mixer_Garbage": [
        ("DumperTruck", truck_like((0.96, 0.74, 0.12), (0.96, 0.74, 0.12), [
            part("Tipper", "Box", (0.85, 0.62, 0.1), (0, 0.48, -0.22), (0.6, 0.2, 0.92))])),
        ("MixerTruck", truck_like((0.6, 0.6, 0.62), (0.95, 0.5, 0.12), [
            part("Drum", "Cylinder", (0.92, 0.92, 0.9), (0, 0.56, -0.22), (0.42, 0.8, 0.42), (80, 0, 0))])),
        ("GarbageTruck", truck_like((0.18, 0.5, 0.24), (0.18, 0.5, 0.24), [
            part("Container", "Box", (0.2, 0.56, 0.28), (0, 0.52, -0.22), (0.6, 0.3, 0.92))])),
    ],
}


def vehicle_template(name, parts):
    return obj(name, [
        comp("Rigidbody", isKinematic=True),
        box_collider((VEHICLE_WIDTH, COLLIDER_HEIGHT, VEHICLE_LENGTH), (0, COLLIDER_Y, 0)),
        # Its own engine; the border swaps the clip for the handler's engine sound on the way out.
        audio("Sound_PJIdle", 0.5),
        comp("PlayerControl", speed=10),
        comp("PathfindingAgent", enabled=False, graphName="ExitPath", destinationName="End", speed=6, turnSpeed=420),
        *machines.turning(parts),
    ], parts, tag="Player")


def vehicle_path(name):
    return PJ + "/Vehicles/" + name


# --------------------------------------------------------------------------------------------------------
# pop-ups over the vehicles
# --------------------------------------------------------------------------------------------------------

def face(name, color, mouth):
    return obj(name, [], [
        part("Head", "Sphere", color, (0, 0, 0), (0.5, 0.5, 0.5)),
        part("EyeL", "Sphere", TYRE, (-0.1, 0.07, -0.22), (0.08, 0.1, 0.05)),
        part("EyeR", "Sphere", TYRE, (0.1, 0.07, -0.22), (0.08, 0.1, 0.05)),
        part("Mouth", "Box", mouth, (0, -0.1, -0.23), (0.2, 0.05, 0.03)),
    ])


EFFECTS = {
    "EmojiBump": face("EmojiBump", (0.95, 0.45, 0.15), (0.5, 0.05, 0.05)),
    "EmojiHappy1": face("EmojiHappy1", (1, 0.85, 0.2), (0.55, 0.2, 0.1)),
    "EmojiHappy2": face("EmojiHappy2", (0.65, 0.9, 0.3), (0.3, 0.2, 0.1)),
    "EmojiHappy3": face("EmojiHappy3", (1, 0.65, 0.8), (0.6, 0.1, 0.3)),
    "Coins": obj("Coins", [], [
        part("Coin%d" % (i + 1), "Cylinder", GOLD, (x, y, 0), (0.26, 0.05, 0.26), (90, 0, 0))
        for i, (x, y) in enumerate([(-0.2, 0), (0.2, 0.05), (0, 0.22)])
    ]),
}


def effect_path(name):
    return PJ + "/Effects/" + name


# --------------------------------------------------------------------------------------------------------
# a level template
# --------------------------------------------------------------------------------------------------------

YAW = {("H", 1): 90, ("H", -1): 270, ("V", 1): 0, ("V", -1): 180}


def border_piece(name, centre, size, blocked):
    x, z = centre
    if blocked:
        # A barrier: the vehicles' rays see an obstacle and stop short of it.
        return obj(name, [box_collider((size[0], COLLIDER_HEIGHT, size[1]), (0, COLLIDER_Y, 0)), comp("BlockBox")], [
            part("Barrier", "Box", (0.86, 0.16, 0.12), (0, 0.2, 0), (size[0], 0.4, size[1])),
            part("Band", "Box", WHITE, (0, 0.3, 0), (size[0] * 1.02, 0.08, size[1] * 1.02)),
        ], tag="Obstacle", position=(x, 0, z))
    return obj(name, [box_collider((size[0], COLLIDER_HEIGHT, size[1]), (0, COLLIDER_Y, 0)), comp("Border")], [
        part("Kerb", "Box", KERB, (0, 0.04, 0), (size[0], 0.08, size[1])),
    ], position=(x, 0, z))


def borders(path, blocked):
    """The lot's edge, one piece per run of open lane ends and one barrier per blocked end."""
    w, h = PATHS[path]
    hx, hz = half_extent(path)
    off = BORDER_GAP + BORDER_THICKNESS / 2
    out = []
    sides = [("B", w, lambda i: (cell_centre(w, h, i, 0)[0], -hz - off), True),
             ("T", w, lambda i: (cell_centre(w, h, i, 0)[0], hz + off), True),
             ("L", h, lambda i: (-hx - off, cell_centre(w, h, 0, i)[1]), False),
             ("R", h, lambda i: (hx + off, cell_centre(w, h, 0, i)[1]), False)]
    for side, lanes, centre, across in sides:
        i = 0
        while i < lanes:
            shut = (side, i) in blocked
            j = i
            while j + 1 < lanes and ((side, j + 1) in blocked) == shut and not shut:
                j += 1
            a, b = centre(i), centre(j)
            mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
            run = (j - i + 1) * CELL
            size = (run, BORDER_THICKNESS) if across else (BORDER_THICKNESS, run)
            out.append(border_piece("%s%s%d" % ("BlockBox" if shut else "Border", side, i), mid, size, shut))
            i = j + 1
    return out


OBSTACLE_KINDS = ["Cone", "Planter", "Crate"]


def obstacle(name, x, z, kind):
    collider = box_collider((0.7, COLLIDER_HEIGHT, 0.7), (0, COLLIDER_Y, 0))
    if kind == "Cone":
        parts = [part("Base", "Box", (0.95, 0.45, 0.1), (0, 0.03, 0), (0.55, 0.06, 0.55)),
                 part("Cone", "Cylinder", (0.98, 0.5, 0.1), (0, 0.3, 0), (0.3, 0.5, 0.3)),
                 part("Band", "Cylinder", WHITE, (0, 0.34, 0), (0.32, 0.08, 0.32))]
    elif kind == "Planter":
        parts = [part("Box", "Box", (0.55, 0.42, 0.3), (0, 0.15, 0), (0.66, 0.3, 0.66)),
                 part("Bush", "Sphere", (0.24, 0.55, 0.22), (0, 0.45, 0), (0.6, 0.45, 0.6))]
    else:
        parts = [part("Crate", "Box", (0.7, 0.5, 0.26), (0, 0.3, 0), (0.62, 0.6, 0.62)),
                 part("Slat", "Box", (0.55, 0.38, 0.18), (0, 0.3, 0), (0.64, 0.08, 0.64))]
    return obj(name, [collider], parts, tag="Obstacle", position=(x, 0, z))


def lot_surface(path):
    w, h = PATHS[path]
    hx, hz = half_extent(path)
    out = [obj("Surface", [ground_mesh(LOT)], position=(0, 0.01, 0), scale=(2 * hx, 1, 2 * hz))]
    # Bay lines between the columns and rows, faint so the vehicles read first.
    for c in range(1, w):
        x = -hx + c * CELL
        out.append(obj("LineX%d" % c, [ground_mesh(BAY_LINE)], position=(x, 0.015, 0), scale=(0.03, 1, 2 * hz)))
    for r in range(1, h):
        z = -hz + r * CELL
        out.append(obj("LineZ%d" % r, [ground_mesh(BAY_LINE)], position=(0, 0.015, z), scale=(2 * hx, 1, 0.03)))
    return out


def level_template(index, level):
    path = level["path"]
    w, h = level["size"]
    slots = []
    for i, car in enumerate(level["cars"]):
        (ax, az), (bx, bz) = (cell_centre(w, h, *c) for c in parking_lot.cells_of(car))
        slots.append(obj("Slot%d" % (i + 1), position=((ax + bx) / 2, 0, (az + bz) / 2),
                         rotation=(0, YAW[(car[2], car[3])], 0)))
    obstacles = [obstacle("Obstacle%d" % (i + 1), *cell_centre(w, h, c, r), OBSTACLE_KINDS[(c + r + index) % 3])
                 for i, (c, r) in enumerate(level["obstacles"])]
    return obj("ParkingJamLevel%d" % (index + 1), [comp(
        "ParkingJamLevelDataHandler",
        VehiclePositions=["Slots/Slot%d" % (i + 1) for i in range(len(slots))],
        _SelectedVehicles=level["vehicles"],
        _SelectedEnviorment=level["environment"],
        _SelectedPath=path,
    )], [
        obj("Lot", children=lot_surface(path)),
        obj("Borders", children=borders(path, level["blocked"])),
        obj("Obstacles", children=obstacles),
        obj("Slots", children=slots),
    ])


def level_path(index):
    return PJ + "/Levels/Level_%d" % (index + 1)


# --------------------------------------------------------------------------------------------------------
# the exit paths: a ring road round the lot, the gate at the bottom, the road down to the end
# --------------------------------------------------------------------------------------------------------

def ring_nodes(path):
    hx, hz = half_extent(path)
    rx, rz = hx + RING, hz + RING
    return {
        "CornerBL": ((-rx, -rz), ["Gate", "CornerTL"]),
        "Gate": ((0, -rz), ["CornerBL", "CornerBR", "Out"]),
        "CornerBR": ((rx, -rz), ["Gate", "CornerTR"]),
        "CornerTR": ((rx, rz), ["CornerBR", "CornerTL"]),
        "CornerTL": ((-rx, rz), ["CornerTR", "CornerBL"]),
        "Out": ((0, -rz - 1.6), ["Gate", "End"]),
        "End": ((0, -rz - TAIL), ["Out"]),
    }


def lot_camera(path):
    """A camera fitted to the lot: the ring road across the screen's width, the exit below."""
    hx, hz = half_extent(path)
    pitch, fov, aspect = 58.0, 40.0, 1080 / 1920
    half_w = hx + RING + RING_WIDTH / 2 + 0.9
    tan_h = math.tan(math.radians(fov / 2)) * aspect
    distance = half_w / tan_h
    # The whole height too: the top of the ring to the end of the exit, foreshortened by the tilt.
    height = (2 * hz + 2 * RING + TAIL + 1.5) * math.sin(math.radians(pitch))
    distance = max(distance, height / (2 * math.tan(math.radians(fov / 2))) * 1.25)
    target_z = -(TAIL + 0.6) / 2
    y = distance * math.sin(math.radians(pitch))
    z = target_z - distance * math.cos(math.radians(pitch))
    return obj("LotCamera", [comp("Camera", fieldOfView=fov, farClipPlane=200, backgroundColor=[0.55, 0.72, 0.88, 1])],
               position=(0, round(y, 3), round(z, 3)), rotation=(pitch, 0, 0))


def path_layout(path):
    hx, hz = half_extent(path)
    rx, rz = hx + RING, hz + RING
    nodes = ring_nodes(path)
    road = [
        obj("RoadB", [ground_mesh(ASPHALT)], position=(0, 0.005, -rz), scale=(2 * rx + RING_WIDTH, 1, RING_WIDTH)),
        obj("RoadT", [ground_mesh(ASPHALT)], position=(0, 0.005, rz), scale=(2 * rx + RING_WIDTH, 1, RING_WIDTH)),
        obj("RoadL", [ground_mesh(ASPHALT)], position=(-rx, 0.005, 0), scale=(RING_WIDTH, 1, 2 * rz)),
        obj("RoadR", [ground_mesh(ASPHALT)], position=(rx, 0.005, 0), scale=(RING_WIDTH, 1, 2 * rz)),
        obj("RoadOut", [ground_mesh(ASPHALT)], position=(0, 0.006, -rz - TAIL / 2 - 0.3),
            scale=(RING_WIDTH, 1, TAIL + 0.6)),
        # A dashed centre line round the ring shows the way out.
        *[obj("Dash%d" % i, [ground_mesh(STRIPE)], position=(x, 0.01, -rz), scale=(0.25, 1, 0.05))
          for i, x in enumerate([-rx + 0.5 + k * 0.7 for k in range(int((2 * rx - 0.6) / 0.7) + 1)])],
        lot_camera(path),
    ]
    waypoints = [obj(name, [comp("WaypointNode", links=["../" + l for l in links])], position=(x, 0, z))
                 for name, ((x, z), links) in nodes.items() if name != "End"]
    end_x, end_z = nodes["End"][0]
    gate_z = -rz - 1.0
    exit_path = obj("ExitPath", active=False, children=[
        *waypoints,
        # The gate: the arm swings as a vehicle passes.
        obj("Gate", [box_collider((RING_WIDTH, COLLIDER_HEIGHT, 0.4), (0, COLLIDER_Y, 0), trigger=True),
                     comp("GateControl", TransitionGameobject="Arm")], [
            part("PostL", "Box", (0.3, 0.3, 0.32), (-0.6, 0.3, 0), (0.12, 0.6, 0.12)),
            part("PostR", "Box", (0.3, 0.3, 0.32), (0.6, 0.3, 0), (0.12, 0.6, 0.12)),
            obj("Arm", [comp("ScreenTransition", duration=0.8)], [
                part("Bar", "Box", (0.95, 0.2, 0.15), (0, 0, 0), (1.1, 0.06, 0.06)),
                part("Band", "Box", WHITE, (0.2, 0, 0), (0.2, 0.065, 0.065)),
            ], position=(0, 0.55, 0)),
        ], position=(0, 0, gate_z)),
        # The end of the path; the vehicles' agents drive to the waypoint at its centre.
        obj("End", [comp("WaypointNode", links=["../Out"]),
                    box_collider((RING_WIDTH, COLLIDER_HEIGHT, 0.6), (0, COLLIDER_Y, 0)), comp("Destroy")],
            position=(end_x, 0, end_z)),
    ])
    return obj(path, active=False, children=[obj("Road", children=road), exit_path])


# --------------------------------------------------------------------------------------------------------
# the surroundings: one shown per level, all outside the largest ring road
# --------------------------------------------------------------------------------------------------------

OUTER = 5.8  # the largest lot's ring road ends 5.0 from its centre


def around(rng, count, margin=OUTER, spread=9.0):
    """Points round the lot, outside the largest ring road and off the exit road."""
    points = []
    while len(points) < count:
        x, z = rng.uniform(-margin - spread, margin + spread), rng.uniform(-margin - spread - 4, margin + spread)
        if abs(x) < margin and abs(z) < margin + 0.5:
            continue
        if abs(x) < 1.4 and z < 0:
            continue  # the exit road
        points.append((round(x, 2), round(z, 2)))
    return points


def tree(name, x, z, rng, leaves=(0.2, 0.5, 0.2), trunk=(0.4, 0.26, 0.14), size=1.0):
    s = size * rng.uniform(0.8, 1.25)
    return obj(name, [], [
        part("Trunk", "Cylinder", trunk, (0, 0.35 * s, 0), (0.18 * s, 0.7 * s, 0.18 * s)),
        part("Crown", "Sphere", leaves, (0, 0.95 * s, 0), (0.9 * s, 0.9 * s, 0.9 * s)),
    ], position=(x, 0, z))


def house(name, x, z, rng, walls, roof):
    w, d, hgt = rng.uniform(1.2, 1.8), rng.uniform(1.2, 1.8), rng.uniform(0.8, 1.2)
    return obj(name, [], [
        part("Walls", "Box", walls, (0, hgt / 2, 0), (w, hgt, d)),
        part("Roof", "Box", roof, (0, hgt + 0.15, 0), (w * 1.1, 0.3, d * 1.1)),
        part("Door", "Box", (0.35, 0.22, 0.12), (0, 0.25, -d / 2 - 0.01), (0.3, 0.5, 0.02)),
    ], position=(x, 0, z))


def tower(name, x, z, rng, palette, low=2.0, high=6.0):
    w, d, hgt = rng.uniform(1.2, 2.2), rng.uniform(1.2, 2.2), rng.uniform(low, high)
    return obj(name, [], [part("Block", "Box", rng.choice(palette), (0, hgt / 2, 0), (w, hgt, d))], position=(x, 0, z))


def environment(name):
    rng = random.Random(hash_name(name))
    ground = {
        "House_Enviorment": (0.42, 0.62, 0.32), "Wheat_Enviorment": (0.78, 0.66, 0.3),
        "Cotton_Enviorment": (0.5, 0.6, 0.34), "Park_Enviorment": (0.35, 0.62, 0.3),
        "City_Enviorment": (0.55, 0.55, 0.56), "PolyGonCity_Enviorment": (0.6, 0.58, 0.66),
        "Sea_Enviorment": (0.86, 0.8, 0.6), "Jungle_Enviorment": (0.18, 0.4, 0.18),
    }[name]
    parts = [obj("Ground", [ground_mesh(ground)], position=(0, 0, 0), scale=(60, 1, 60))]
    if name == "House_Enviorment":
        for i, (x, z) in enumerate(around(rng, 14)):
            parts.append(house("House%d" % (i + 1), x, z, rng, rng.choice([(0.95, 0.9, 0.8), (0.85, 0.75, 0.62)]),
                               rng.choice([(0.7, 0.2, 0.15), (0.4, 0.3, 0.25), (0.3, 0.35, 0.5)])))
        for i, (x, z) in enumerate(around(rng, 10)):
            parts.append(tree("Tree%d" % (i + 1), x, z, rng))
    elif name == "Wheat_Enviorment":
        for i, (x, z) in enumerate(around(rng, 16, spread=8)):
            parts.append(part("Field%d" % (i + 1), "Box", rng.choice([(0.92, 0.78, 0.32), (0.85, 0.7, 0.25)]),
                              (x, 0.15, z), (2.2, 0.3, 1.6)))
        parts.append(obj("Barn", [], [part("Walls", "Box", (0.7, 0.15, 0.12), (0, 0.8, 0), (2.2, 1.6, 1.8)),
                                       part("Roof", "Box", (0.9, 0.9, 0.9), (0, 1.75, 0), (2.4, 0.3, 2))],
                         position=(-8.5, 0, 3)))
    elif name == "Cotton_Enviorment":
        for i, (x, z) in enumerate(around(rng, 40, spread=8)):
            parts.append(part("Cotton%d" % (i + 1), "Sphere", (0.97, 0.97, 0.95), (x, 0.25, z), (0.5, 0.45, 0.5)))
    elif name == "Park_Enviorment":
        for i, (x, z) in enumerate(around(rng, 22)):
            parts.append(tree("Tree%d" % (i + 1), x, z, rng, leaves=rng.choice([(0.25, 0.58, 0.22), (0.35, 0.65, 0.25)])))
        parts.append(part("Pond", "Cylinder", (0.3, 0.55, 0.8), (8.5, 0.02, -3), (3.5, 0.04, 2.5)))
    elif name == "City_Enviorment":
        for i, (x, z) in enumerate(around(rng, 20, margin=7.5)):
            parts.append(tower("Building%d" % (i + 1), x, z, rng, colour.BUILDINGS))
    elif name == "PolyGonCity_Enviorment":
        palette = [(0.95, 0.45, 0.4), (0.4, 0.7, 0.95), (0.98, 0.8, 0.3), (0.55, 0.85, 0.5), (0.8, 0.5, 0.9)]
        for i, (x, z) in enumerate(around(rng, 22, margin=7.5)):
            parts.append(tower("Block%d" % (i + 1), x, z, rng, palette, 1.0, 4.0))
    elif name == "Sea_Enviorment":
        parts.append(part("SeaLeft", "Plane", (0.2, 0.5, 0.78), (-13, 0.02, 0), (12, 1, 60)))
        parts.append(part("SeaTop", "Plane", (0.2, 0.5, 0.78), (0, 0.02, 14), (60, 1, 12)))
        for i, (x, z) in enumerate(around(rng, 8, spread=5)):
            parts.append(tree("Palm%d" % (i + 1), x, z, rng, leaves=(0.3, 0.65, 0.3), trunk=(0.6, 0.45, 0.3)))
        parts.append(obj("Boat", [], [part("Hull", "Box", WHITE, (0, 0.2, 0), (0.8, 0.4, 2.2)),
                                       part("Sail", "Box", (0.95, 0.3, 0.2), (0, 1.0, 0), (0.05, 1.2, 0.9))],
                         position=(-10, 0, 9)))
    elif name == "Jungle_Enviorment":
        for i, (x, z) in enumerate(around(rng, 36, spread=8)):
            parts.append(tree("Tree%d" % (i + 1), x, z, rng, leaves=rng.choice([(0.1, 0.35, 0.12), (0.15, 0.45, 0.15)]),
                              size=1.4))
    return obj(name, active=False, children=parts)


def hash_name(name):
    return sum((i + 1) * ord(c) for i, c in enumerate(name))


# --------------------------------------------------------------------------------------------------------
# the scene and its UI, in the 1080 x 1920 portrait reference screen
# --------------------------------------------------------------------------------------------------------

def handler_call(method):
    return {"target": "/ParkingJamHandler", "component": "TQ_ParkingJamGameHandler", "method": method}


# The top row hangs this far below the screen's top edge: under the strip the two small banners take in
# the top corners (the client's ad places: 75 tall, 12 from the edge), with a finger's gap to them, so a
# tap meant for the pause button never lands on an ad.
TOP_ROW = -135


def game_ui():
    return obj("GameUi", [stretch()], [
        panel("LevelBadge", rect((0.5, 1), (0, TOP_ROW), (460, 120), (0.5, 1)), PANEL_BG, active=True, children=[
            label("LevelLabel", "Level # 1", stretch(), 56, WHITE)]),
        button("PauseButton", keyed("II", "ESC"), [handler_call("PauseGame")],
               rect((1, 1), (-40, TOP_ROW), (130, 130), (1, 1)), WHITE, 36),
        panel("HintBadge", rect((0.5, 0), (0, 70), (900, 100), (0.5, 0)), PANEL_BG, active=True, children=[
            label("Hint", "SWIPE A VEHICLE TO DRIVE IT OUT", stretch(), 40, WHITE)]),
    ])


def card(name, title, title_color, buttons, rows=()):
    return panel(name, stretch(), DIM, children=[
        panel("Card", rect((0.5, 0.5), (0, 0), (900, 900)), PANEL_BG, active=True, children=[
            label("Title", title, rect((0.5, 1), (0, -60), (860, 130), (0.5, 1)), 80, title_color),
            *rows, *buttons]),
    ])


def success_panel():
    rows = [label("LevelCaption", "LEVEL", rect((0.5, 1), (-90, -230), (300, 110), (0.5, 1)), 60, WHITE),
            label("LevelNumber", "1", rect((0.5, 1), (130, -230), (200, 110), (0.5, 1)), 72, GOLD)]
    buttons = [
        button("Next", keyed("NEXT", "N"), [handler_call("NextGame")], rect((0.5, 0), (0, 290), (560, 160), (0.5, 0)), GREEN,
               56),
        button("Restart", keyed("RESTART", "R"), [handler_call("RestartGame")], rect((0.5, 0), (-150, 80), (280, 150), (0.5, 0)),
               caption_size=48),
        button("Home", keyed("HOME", "H"), [handler_call("LoadMenu")], rect((0.5, 0), (150, 80), (280, 150), (0.5, 0)),
               caption_size=48),
    ]
    return card("SuccessPannel", "LOT CLEARED!", GOLD, buttons, rows)


def pause_panel():
    buttons = [
        button("Resume", keyed("RESUME", "ESC"), [handler_call("ResumeGame")], rect((0.5, 0.5), (0, 130), (520, 150)), GREEN,
               56),
        button("Restart", keyed("RESTART", "R"), [handler_call("RestartGame")], rect((0.5, 0.5), (0, -40), (520, 150))),
        button("Home", keyed("HOME", "H"), [handler_call("LoadMenu")], rect((0.5, 0.5), (0, -210), (520, 150))),
    ]
    return card("PausePannel", "PAUSED", WHITE, buttons)


def delay_panel():
    return panel("DelayPanel", stretch(), DIM, extra=[comp("panelDelay", Bar="Card/Bar", TimeDelay=1.5)], children=[
        panel("Card", rect((0.5, 0.5), (0, 0), (800, 300)), PANEL_BG, active=True, children=[
            label("Caption", "AD IN A MOMENT", rect((0.5, 1), (0, -40), (700, 100), (0.5, 1)), 52),
            obj("Bar", [rect((0.5, 0), (0, 60), (600, 40), (0.5, 0)), comp("Slider", interactable=False, value=0)]),
        ]),
    ])


def loading_panel():
    return panel("LoadingPannel", stretch(), (0.05, 0.07, 0.1, 1), children=[
        label("Title", "PARKING JAM", rect((0.5, 0.5), (0, 120), (1000, 160)), 96, GOLD),
        label("Caption", "LOADING...", rect((0.5, 0.5), (0, -60), (900, 120)), 60),
    ])


SOUNDS = {
    "Sound_PJIdle": ("engine", 2.0),
    "Sound_PJEngine": ("motor", 2.5),
    "Sound_PJCoins": ("coin", 0.6),
    "Sound_PJCollider": ("error", 0.35),
    "Sound_PJHorn": ("horn", 0.6),
    "Sound_PJLevelUp": ("win", 2.0),
    "Sound_PJBlock": ("beep", 0.3),
}


def handler():
    return obj("ParkingJamHandler", [
        comp("TQ_ParkingJamGameHandler",
             _ParkingJamLevelSpawner="asset:ParkingJamLevelSpawner",
             **{e: "/" + e for e in ENVIRONMENTS},
             **{p: "/" + p for p in PATHS},
             Emojis=["template:" + effect_path("EmojiBump")],
             HappyEmojis=["template:" + effect_path("EmojiHappy%d" % i) for i in (1, 2, 3)],
             Coins="template:" + effect_path("Coins"),
             SuccessPannel="/Canvas/SuccessPannel",
             PausePannel="/Canvas/PausePannel",
             GameUi="/Canvas/GameUi",
             LoadingPannel="/Canvas/LoadingPannel",
             panelDelay="/Canvas/DelayPanel",
             StarsParticle="Stars",
             LevelCounterText="/Canvas/SuccessPannel/Card/LevelNumber",
             GameLevelCounterText="/Canvas/GameUi/LevelBadge/LevelLabel",
             EngineSound="asset:Sound_PJEngine",
             CoinsSound="asset:Sound_PJCoins",
             ColliderSound="asset:Sound_PJCollider",
             HornSound="asset:Sound_PJHorn",
             LevelUp="asset:Sound_PJLevelUp",
             _AudioSource="."),
        audio(),
    ], [obj("Stars", [comp("ParticleSystem", playOnEnable=False, loop=False, duration=2, emissionRate=40,
                           color=[1, 0.85, 0.3, 1])], position=(0, 3, 0))])


def game_scene():
    return {"objects": [
        obj("Sun", [comp("Light", intensity=1.15)], rotation=(55, -35, 0)),
        # Shows the lot until the level's own camera, with its path layout, takes over.
        obj("SceneCamera", [comp("Camera", fieldOfView=40, farClipPlane=200)], position=(0, 24, -16),
            rotation=(58, 0, 0)),
        *[environment(e) for e in ENVIRONMENTS],
        *[path_layout(p) for p in PATHS],
        obj("AudioManager2", [audio("Sound_PJBlock")]),
        handler(),
        obj("Canvas", [stretch()], [game_ui(), pause_panel(), success_panel(), delay_panel(), loading_panel()]),
    ]}


# --------------------------------------------------------------------------------------------------------
# the catalogue and the vehicle sets
# --------------------------------------------------------------------------------------------------------

def asset(type_, **fields):
    return {"type": type_, "fields": fields}


def catalogue_files():
    files = {}
    entries = []
    for i in range(LEVEL_COUNT):
        name = "ParkingJamLevel_%d" % (i + 1)
        entries.append("asset:" + name)
        files[asset_file(name)] = asset(
            "ParkingJam3dLevels", LevelName="Level %d" % (i + 1), Levels="template:" + level_path(i))
    sets = {}
    for set_name, vehicles in VEHICLES.items():
        names = []
        for vehicle, _ in vehicles:
            entry = "ParkingJamVehicle_" + vehicle
            names.append("asset:" + entry)
            files[asset_file(entry)] = asset(
                "ParkingJamVehicleEntry", Vehicle="template:" + vehicle_path(vehicle))
        spawner = "ParkingJamCars_" + set_name
        files[asset_file(spawner)] = asset("ParkingJamCarsSpawner", _SelecetedVehicle=names)
        sets["_" + set_name] = "asset:" + spawner
    files[asset_file("ParkingJamLevelSpawner")] = asset(
        "ParkingJamLevelSpawner", _ParkingJam3dLevels=entries, **sets)
    return files


# --------------------------------------------------------------------------------------------------------
# the table of levels
# --------------------------------------------------------------------------------------------------------

SEARCH_STATES = 8000  # the states a lot's search for an unwinnable one takes, nearest the start first
RANDOM_GAMES = 1000


def check_lots(lots):
    """Each lot's solution, its measures and its search for a state no order clears, and why the lots
    are refused (none when they are not): a lot that cannot be cleared, that swipes can make
    unwinnable, or that breaks the curve."""
    faults, rows = [], []
    for i, lot in enumerate(lots):
        solution = parking_lot.solve(lot)
        if solution is None:
            faults.append("level %d: taking out free vehicles does not clear it" % (i + 1))
            continue
        m = parking_lot.measure(lot, RANDOM_GAMES)
        found = parking_lot.unwinnable_search(parking_lot.Lot(lot), SEARCH_STATES)
        if found["bad"] is not None:
            faults.append("level %d: no order clears the lot after the swipes %s" % (
                i + 1, ", ".join("%d %s" % (car + 1, way) for car, way in found["bad"]) or "(none)"))
        if m["random_stuck"]:
            faults.append("level %d: %d of %d random games were not cleared (a state no order clears?)" % (
                i + 1, m["random_stuck"], RANDOM_GAMES))
        rows.append((solution, m, found))
    if not faults:
        faults = curve_faults([m for _, m, _ in rows])
    return rows, faults


def levels_doc(designs, rows):
    lines = [
        "# Parking-jam levels",
        "",
        "Written by `tools/gen_parking_jam.py` with the lots themselves, from the lots as it reads them back",
        "from the written level templates; do not edit by hand. Vehicles are numbered as their slots",
        "(`Slot1`, ...), in reading order on screen.",
        "",
        "- **free**: the vehicles free at the start, with a clear run to an open edge.",
        "- **chain**: the longest chain of blockers, the rounds it takes to clear the lot taking out every",
        "  free vehicle each round (the waves below).",
        "- **shutting slides**: the slides a player meets that shut a lane: a swipe that moves a vehicle",
        "  without letting it leave and leaves some other vehicle, one that could get out with it where it",
        "  was, unable to get out until it is moved again. Counted in the lot as it starts and between the",
        "  waves, each slide once.",
        "- **fewest swipes**: one a vehicle, with no slide. **After a slide**: the fewest swipes that clear",
        "  the lot once the costliest of those slides is taken (taking out free vehicles before any other",
        "  slide): the slide itself and the moves that undo it.",
        "- **random swiper**: the mean swipes of a player who swipes a random vehicle still in the lot a",
        "  random way, every swipe counted, whether it moves the vehicle or not (%d games, seeded); and" % RANDOM_GAMES,
        "  that mean a vehicle.",
        "- **searched**: the states the swipes reach from the start that were searched for one no order",
        "  clears (each is cleared by a search of its own, free vehicles first), nearest the start first,",
        "  and the swipes from the start within which every state was searched. The search is cut at %d" % SEARCH_STATES,
        "  states a lot, which is all of them in the smallest lots; beyond the cut the random games probe",
        "  deeper, and every one of them cleared its lot, so every state they passed through can be cleared.",
        "",
        "The generator refuses the lots when one cannot be cleared, when a state it searched or a random",
        "game cannot be cleared, or when they break the curve: a lot below the chain and the shutting slides",
        "of its band (band by band of %d levels, chains of at least %s," % (BAND, ", ".join(map(str, CHAIN_FLOOR))),
        "shutting slides at least %s), every" % ", ".join(map(str, SHUTTING_FLOOR)),
        "vehicle free at the start after level 3, a band whose mean chain, shutting slides or random",
        "swipes falls below the band before, or one of the last %d levels not above every earlier level by" % BAND,
        "the random swiper's mean.",
        "",
        "| level | lot (cells) | vehicles | obstacles | blocked ends | free | chain | shutting slides |"
        " fewest swipes | after a slide | random swiper | a vehicle | searched |",
        "|---|---|---|---|---|---|---|---|---|---|---|---|---|",
    ]
    for i, (level, (solution, m, found)) in enumerate(zip(designs, rows)):
        w, h = level["size"]
        searched = "%d (all, %d swipes)" % (found["states"], found["depth"]) if found["complete"] else \
            "%d (within %d swipes)" % (found["states"], found["depth"])
        lines.append("| %d | %d x %d | %d | %d | %d | %d | %d | %d | %d | %d | %.1f | %.2f | %s |" % (
            i + 1, w, h, m["vehicles"], len(level["obstacles"]), len(level["blocked"]), m["free"], m["chain"],
            m["shutting"], len(solution["order"]), m["after_slide"], m["random_mean"],
            m["random_mean"] / m["vehicles"], searched))
    lines += ["", "## Solving orders", "",
              "The shortest solving order, one swipe a vehicle, in waves: the vehicles of a wave are free once the",
              "earlier waves have left.", ""]
    for i, (solution, _, _) in enumerate(rows):
        lookup = dict(solution["order"])
        waves = [", ".join("%d %s" % (car + 1, lookup[car]) for car in wave) for wave in solution["waves"]]
        lines.append("- Level %d: " % (i + 1) + " | ".join(waves))
    return "\n".join(lines) + "\n"


def outputs():
    designs = [design(i) for i in range(LEVEL_COUNT)]
    templates = [level_template(i, level) for i, level in enumerate(designs)]
    # The lots are checked as the written templates read back, not as they were built.
    lots = [parking_lot.read_lot(json.loads(render(t))) for t in templates]
    for i, (lot, level) in enumerate(zip(lots, designs)):
        if any(lot[key] != level[key] for key in lot):
            raise SystemExit("level %d: the written template reads back as another lot" % (i + 1))
    rows, faults = check_lots(lots)
    if faults:
        raise SystemExit("tools/gen_parking_jam.py refuses the lots:\n  " + "\n  ".join(faults))
    files = {scene("Game"): game_scene()}
    for i, template in enumerate(templates):
        files[resource(level_path(i))] = template
    for vehicles in VEHICLES.values():
        for name, parts in vehicles:
            files[resource(vehicle_path(name))] = vehicle_template(name, parts)
    for name, effect in EFFECTS.items():
        files[resource(effect_path(name))] = effect
    for name, (synth, length) in SOUNDS.items():
        files[asset_file(name)] = sound_asset(synth, length)
    files.update(catalogue_files())
    files[ROOT / "docs" / "parking-jam-levels.md"] = levels_doc(designs, rows).encode()
    return files


def search_levels(named):
    """`--search 26-30`: the best seed for each level named."""
    first, _, last = named.partition("-")
    seeds = int(sys.argv[sys.argv.index("--seeds") + 1]) if "--seeds" in sys.argv else SEARCH_SEEDS
    for index in range(int(first) - 1, int(last or first)):
        print(search(index, seeds), flush=True)


if __name__ == "__main__":
    if "--search" in sys.argv:
        search_levels(sys.argv[sys.argv.index("--search") + 1])
    else:
        main(outputs, "tools/gen_parking_jam.py")
