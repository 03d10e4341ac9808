"""The town's traffic and people: a few cars on loops along stretches of street the levels never drive, and
a few people walking the pavements. Nothing here is solid, so no mover can block a machine: a car carries
only the trigger zone ahead of it, where a machine halts it until the machine leaves.

Each traffic item is a loop: the car and its waypoints move together when the traffic layout places the
item. The five layouts put the items on stretches from STRETCHES; a level picks one by its index.
"""

import math

from . import palette as colour
from .blocks import box_collider, comp, obj, part

LOOP_LENGTH = 50   # along the street, centre to centre of the turns
LANE = 3.5         # from the centre line to a lane's middle
CAR_SPEED = 8
CAR_TURN = 360     # degrees per second at the loop's corners
TYRE_RADIUS = 0.4
# Ahead of the car's nose (its body runs 2.1 either side of the middle): a machine here halts it.
STOP_ZONE_SIZE = (3.2, 2.5, 6)
STOP_ZONE_CENTER = (0, 1.25, 2.1 + STOP_ZONE_SIZE[2] / 2)
WALK_SPEED = 1.4

# Stretches of street kept off every level's route: (x, z, yaw). A loop runs along the stretch's street.
STRETCHES = {
    "Street3West": (-120, 130, 0),
    "Street3Middle": (-50, 130, 0),
    "Street3East": (55, 130, 0),
    "Street1West": (-120, -110, 0),
    "Street1Middle": (-50, -110, 0),
    "Street1East": (55, -110, 0),
    "Avenue1North": (0, 170, 90),
}

# Per layout, the stretch of each traffic item (three items).
LAYOUTS = {
    "SmallScale": ["Street3East", "Street1West", "Street1East"],
    "BTSSM": ["Street3Middle", "Street1Middle", "Avenue1North"],
    "BetweenSM": ["Street3West", "Street1Middle", "Street1East"],
    "MidScale": ["Street3East", "Street3West", "Avenue1North"],
    "BigScale": ["Street3East", "Street1West", "Avenue1North"],
}
CAR_COLOURS = [(0.8, 0.15, 0.15), (0.2, 0.35, 0.75), (0.9, 0.9, 0.88)]

# Render layers the gameplay camera culls near (layermasking): people from 50 on, cars from 100 on.
PEOPLE_LAYER = 8
CAR_LAYER = 9



def cull_table(people, cars):
    """A camera's 32 per-layer cull distances (ManualCameraClipping): the people drawn to `people`, the
    cars to `cars`, every other layer to the far plane (0)."""
    table = [0] * 32
    table[PEOPLE_LAYER], table[CAR_LAYER] = people, cars
    return table


# People: (name, from, to[, pushes a hand cart]) along a pavement, walking back and forth.
WALKS = [
    ("Walker1", (-140, 140), (-40, 140)),
    ("Walker2", (-30, 120), (-140, 120)),
    ("Walker3", (30, -100), (95, -100), True),  # pushing a hand cart
    ("Walker4", (-140, -120), (-40, -120)),
]
# Someone on the way somewhere: (name, from, to) along one pavement, once, to stand there.
COMMUTES = [("Commuter1", (-140, -100), (-20, -100))]
# The people's reference sizes, smallest crowd first.
PEOPLE_SIZES = {"FirstSize": 1.0, "SecondSize": 0.95, "ThirdSize": 1.05, "ForthSize": 1.0, "FifthSize": 1.1}


def on_layer(tree, layer):
    """`tree` with it and everything below it on render layer `layer`."""
    tree["layer"] = layer
    for child in tree.get("children", ()):
        on_layer(child, layer)
    return tree


def wheel(name, x, z):
    # The pivot turns about its own X; the tyre lies across it and a spoke shows the turning.
    return obj(name, position=(x, TYRE_RADIUS, z), children=[
        part("Tyre", "Cylinder", colour.TYRE, (0, 0, 0), (0.8, 0.3, 0.8), rotation=(0, 0, 90)),
        part("Spoke", "Box", colour.STEEL, (0, 0, 0), (0.32, 0.7, 0.14)),
    ])


def car(i):
    half = LOOP_LENGTH / 2
    wheels = [wheel(n, x, z) for n, x, z in (("WheelFL", -0.95, 1.3), ("WheelFR", 0.95, 1.3),
                                               ("WheelRL", -0.95, -1.3), ("WheelRR", 0.95, -1.3))]
    # A kinematic body so the zone moves with the car and meets the machines' bodies.
    return on_layer(obj("Car", [
        comp("Rigidbody", isKinematic=True),
        comp("PathMover", waypointRoot="../Route", speed=CAR_SPEED, loop=True, turnSpeed=CAR_TURN),
        comp("RollingWheels", wheels=[w["name"] for w in wheels], radius=TYRE_RADIUS),
    ], [
        part("Body", "Box", CAR_COLOURS[i % len(CAR_COLOURS)], (0, 0.85, 0), (1.8, 0.9, 4.2)),
        part("Cabin", "Box", colour.GLASS, (0, 1.6, -0.2), (1.6, 0.7, 2.2)),
        *wheels,
        obj("StopZone", [box_collider(STOP_ZONE_SIZE, STOP_ZONE_CENTER, trigger=True), comp("StopStartTrafic")]),
    ], position=(-half, 0, LANE), rotation=(0, 90, 0)), CAR_LAYER)


def traffic_item(i, stretches=STRETCHES):
    half = LOOP_LENGTH / 2
    corners = [(-half, LANE), (half, LANE), (half, -LANE), (-half, -LANE)]
    x, z, yaw = stretches[LAYOUTS["SmallScale"][i]]
    return obj("Traffic%d" % (i + 1), children=[
        car(i),
        obj("Route", children=[obj("Point%d" % (k + 1), position=(px, 0, pz)) for k, (px, pz) in enumerate(corners)]),
    ], position=(x, 0, z), rotation=(0, yaw, 0))


def walker(components, start, carries=()):
    return on_layer(obj("Walker", components, [
        part("Body", "Cylinder", colour.BLUE, (0, 0.75, 0), (0.5, 1.5, 0.4)),
        part("Head", "Sphere", (0.85, 0.7, 0.55), (0, 1.7, 0), (0.35, 0.35, 0.35)),
        *carries,
    ], position=(start[0], 0, start[1])), PEOPLE_LAYER)


CART_WHEEL = 0.15  # radius


def hand_cart():
    """A site cart pushed ahead of its walker. Walkers never stop, so its wheels spin at the one rate that
    rolls them at walking pace."""
    def cart_wheel(name, x, z):
        return obj(name, position=(x, CART_WHEEL, z), children=[
            part("Tyre", "Cylinder", colour.TYRE, (0, 0, 0), (2 * CART_WHEEL, 0.08, 2 * CART_WHEEL), rotation=(0, 0, 90)),
            part("Spoke", "Box", colour.STEEL, (0, 0, 0), (0.1, 0.26, 0.05)),
        ])
    wheels = [cart_wheel(n, x, z) for n, x, z in (("WheelFL", -0.36, 1.45), ("WheelFR", 0.36, 1.45),
                                                    ("WheelRL", -0.36, 0.75), ("WheelRR", 0.36, 0.75))]
    spin = math.degrees(WALK_SPEED / CART_WHEEL)
    return obj("Cart", [comp("TyreRotate", Tyres=[w["name"] for w in wheels], speed=spin, X=True)], [
        part("Tray", "Box", colour.STEEL, (0, 0.5, 1.1), (0.7, 0.3, 0.9)),
        part("Handle", "Box", colour.DARK, (0, 0.9, 0.55), (0.6, 0.05, 0.05)),
        *wheels,
    ])


def person(name, start, end, cart=False):
    return obj(name, children=[
        walker([comp("Movement", speed=WALK_SPEED, wayPoint="../Walk", sequence=True, smoothRotationSpeed=20)], start,
               [hand_cart()] if cart else []),
        obj("Walk", [comp("Waypoint")], [obj("To", position=(end[0], 0, end[1])),
                                         obj("Back", position=(start[0], 0, start[1]))]),
    ])


def commuter(name, start, end):
    # The agent walks straight there, so the walk keeps to one pavement.
    return obj(name, children=[
        walker([comp("NavigationAgent", speed=WALK_SPEED, angularSpeed=360),
                comp("AlControl", Des="../Destination")], start),
        obj("Destination", position=(end[0], 0, end[1])),
    ])


def ambience(stretches=None, walks=None):
    """The traffic and the people; `stretches` and `walks` replace STRETCHES and WALKS for a scene whose
    levels use other streets."""
    STRETCHES_, WALKS_ = stretches or STRETCHES, walks or WALKS
    items = len(LAYOUTS["SmallScale"])
    layouts = [obj(layout, children=[obj("Item%d" % (i + 1), position=(STRETCHES_[s][0], 0, STRETCHES_[s][1]),
                                         rotation=(0, STRETCHES_[s][2], 0)) for i, s in enumerate(stretches)])
               for layout, stretches in LAYOUTS.items()]
    sizes = [obj(name, scale=(s, s, s)) for name, s in PEOPLE_SIZES.items()]
    fields = {layout: ["Layouts/%s/Item%d" % (layout, i + 1) for i in range(items)] for layout in LAYOUTS}
    fields.update({name: "PeopleSizes/" + name for name in PEOPLE_SIZES})
    return obj("Ambience", [comp("TraficScaleManage",
                                 Trafic=["Traffic/Traffic%d" % (i + 1) for i in range(items)],
                                 People=["People/%s/Walker" % w[0] for w in WALKS_ + COMMUTES],
                                 levelNumber=0, **fields)], [
        obj("Traffic", children=[traffic_item(i, STRETCHES_) for i in range(items)]),
        obj("People", children=[person(*w) for w in WALKS_] + [commuter(*c) for c in COMMUTES]),
        obj("Layouts", children=layouts),
        obj("PeopleSizes", children=sizes),
    ])
