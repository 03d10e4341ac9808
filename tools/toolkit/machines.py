"""The road machines, each kept once as templates under content/resources/Prefabs/:

  Prefabs/Looks/NAME   what the machine looks like: parts named as its controller expects them ("Body",
                       "Body/Boom/Curl", "Tank/Lid", "FrontRoller", ...), and its wheels, drums and
                       fans turning as it moves
  Prefabs/NAME         the machine driven along a route of rings: the look, a body, the driving
                       controller, the vehicle handler and the guidance arrow

Levels instance them (`drive`, `working`, `parked`) with overrides: where it stands, where its route and
destination are, what it carries in its bed, the controller of its task added on top. The guidance
arrow rides the machine's root, above the cab, never a moving part.
"""

import math

from . import palette as colour
from .blocks import box_collider, comp, hidden_mesh, instance, mesh, obj, part, particles

LANE_WIDTH = 4.0   # the strip of road a working machine covers in one pass


class Machine:
    """A machine's facts: its template name, collider size, top speed, arrow height and look."""

    def __init__(self, name, size, max_speed, arrow_height, look, extra=lambda: []):
        self.name, self.size, self.max_speed, self.arrow_height = name, size, max_speed, arrow_height
        self.look, self.extra = look, extra

    @property
    def half_length(self):
        return self.size[2] / 2

    @property
    def looks(self):
        return "Prefabs/Looks/" + self.name

    @property
    def driven(self):
        return "Prefabs/" + self.name

    def collider(self):
        return box_collider(self.size, (0, self.size[1] / 2, 0))

    def templates(self):
        """The two template files: path -> JSON."""
        parts = self.look()
        return {
            self.looks: obj(self.name, turning(parts), parts),
            self.driven: instance(self.looks, self.name, tag="Player", components=[
                comp("Rigidbody"),
                self.collider(),
                comp("VehicleController", maxSpeed=self.max_speed),
                comp("VehicleHandler", pointTarget="Arrow", CheckPointSound="asset:Sound_Checkpoint",
                     Partical="CheckpointSparkle", EnableControls=False),
                *self.extra(),
            ], children=guidance(self.arrow_height)),
        }


def guidance(height):
    """The arrow the vehicle handler turns towards the next ring, and the sparkle of a ring passed.

    The handler turns "Arrow" to look at the ring from the vehicle's own height, so "Arrow" stands at the
    vehicle's root and only turns about the upright: its shape rides `height` above it, level and
    readable however near the ring is, above the cab and clear of what the machine carries."""
    return [
        obj("Arrow", children=[
            obj("Shape", [mesh("Arrow", colour.GUIDE_GREEN)], position=(0, height, 0), scale=(2.8, 0.4, 4.4)),
        ]),
        # A burst of light over the arrow, not a puff from the cab.
        obj("CheckpointSparkle", [comp("ParticleSystem", loop=False, duration=2.5, emissionRate=40,
                                       color=list(colour.SPARKLE))], position=(0, height + 1, 0), active=False),
    ]


# --- placing machines in a level -----------------------------------------------------------------------------

def drive(machine, at, yaw, destination, rings=None, start=None, name=None, overrides=None, components=(),
          children=(), **handler):
    """The machine driven from `at` along the rings of `rings` (a path to a "Checkpoints" object) to
    `destination`; `start` is where a restart puts it. More VehicleHandler fields in `handler`."""
    fields = {"VehicleHandler.destination": destination}
    if rings is not None:
        fields["VehicleHandler.CheckPointsParent"] = rings
    if start is not None:
        fields["VehicleHandler.startPosition"] = start
    for key, value in handler.items():
        fields["VehicleHandler." + key] = value
    changes = {".": fields}
    for path, change in (overrides or {}).items():
        changes.setdefault(path, {}).update(change)
    return instance(machine.driven, name or machine.name, changes, components, children, position=at,
                    rotation=(0, yaw, 0))


def working(machine, at, yaw, max_speed, components=(), children=(), overrides=None, name=None):
    """The machine doing its task: driven by what its own controller shows, no route, no arrow."""
    return instance(machine.looks, name or machine.name, overrides, [
        comp("Rigidbody"),
        machine.collider(),
        comp("VehicleController", maxSpeed=max_speed),
        *components,
    ], children, tag="Player", position=at, rotation=(0, yaw, 0))


def parked(machine, at, yaw, components=(), children=(), overrides=None, name=None, solid=True):
    """The machine standing there: solid when `solid`, moved only by its controller in `components`."""
    return instance(machine.looks, name or machine.name, overrides,
                    [*([machine.collider()] if solid else []), *components], children, position=at,
                    rotation=(0, yaw, 0))


# --- what turns as a machine moves ------------------------------------------------------------------------------

class Roller(dict):
    """A wheel or a drum: a pivot at the axle that rolls about its own X, its parts lying across it. It
    is the object's JSON and remembers its radius, so `turning` finds it in a look."""

    def __init__(self, name, position, radius, children, steers=False):
        super().__init__(obj(name, position=position, children=children))
        self.radius, self.ahead, self.steers = radius, position[2], steers


class Fan(dict):
    """A fan turning about its own X with the machine's speed; `turning` finds it in a look."""


WHEEL_WIDTH = 0.5


def wheel(name, position, radius, width=WHEEL_WIDTH, steers=False):
    # A steel hub on each face of the tyre and a dark bar across it, so the turn shows.
    return Roller(name, position, radius, [
        part("Tyre", "Cylinder", colour.TYRE, (0, 0, 0), (2 * radius, width, 2 * radius), rotation=(0, 0, 90)),
        part("Hub", "Cylinder", colour.STEEL, (0, 0, 0), (radius, width + 0.04, radius), rotation=(0, 0, 90)),
        part("Spoke", "Box", colour.DARK, (0, 0, 0), (width + 0.06, 0.9 * radius, 0.16)),
    ], steers)


def wheels(half_width, axles, radius=0.55):
    """A pair of wheels on each axle (z), standing on the ground; the foremost pair steers."""
    front = max(axles)
    return [wheel("Wheel%d%s" % (i + 1, side), (x, radius, z), radius, steers=z == front)
            for i, z in enumerate(axles) for side, x in (("L", -half_width), ("R", half_width))]


def fan(name, position, blade=0.6):
    """An engine's cooling fan on a machine's flank: four blades across its X in a steel shroud on a dark
    grille."""
    grille_x = position[0] - math.copysign(0.03, position[0])
    return [
        part(name + "Grille", "Box", colour.DARK, (grille_x, position[1], position[2]), (0.04, blade + 0.12, blade + 0.12)),
        part(name + "Shroud", "Ring", colour.STEEL, position, (blade + 0.1, 1, blade + 0.1), rotation=(0, 0, 90)),
        Fan(obj(name, position=position, children=[
            part("Blades1", "Box", colour.STEEL, (0, 0, 0), (0.04, blade, 0.13)),
            part("Blades2", "Box", colour.STEEL, (0, 0, 0), (0.04, 0.13, blade)),
        ])),
    ]


def turning(parts):
    """The components on a look's root that turn its wheels, drums and fans (`parts`: the look's
    children): the wheels roll with the distance it travels and the foremost steer into its turns, the
    fans turn with its body's speed."""
    out = []
    rollers = [p for p in parts if isinstance(p, Roller)]
    for radius in sorted({p.radius for p in rollers}):
        group = [p for p in rollers if p.radius == radius]
        steer = {}
        if any(p.steers for p in group):
            steer = {"steered": [p["name"] for p in group if p.steers],
                     "wheelbase": max(p.ahead for p in group if p.steers)}
        out.append(comp("RollingWheels", wheels=[p["name"] for p in group], radius=radius, **steer))
    fans = [p["name"] for p in parts if isinstance(p, Fan)]
    for i in range(0, len(fans), 2):
        out.append(comp("SubFanRotate", **{"Fan%d" % (k + 1): f for k, f in enumerate(fans[i:i + 2])}))
    return out


def windscreen(position, width):
    return part("Windscreen", "Box", colour.GLASS, position, (width, 0.8, 0.03))


# --- the tipper: dumper and stone truck ---------------------------------------------------------------------

# Where a load stands in a tipper's body: the body turns about its hinge at the back of the bed.
BED_HINGE = (0, 1.0, -2.8)   # in the truck
BED_SIZE = (2.5, 1.6, 3.8)   # the bed's box, from the hinge forwards
TIPPER_SIZE = (2.6, 2.4, 6)
LOAD_SIZE = (2.3, 1.2, 3.5)  # a full load's mound; a third of it shows above the rim


def tipper_look(cab, bed):
    def look():
        bed_h, bed_l = BED_SIZE[1], BED_SIZE[2]
        return [
            part("Chassis", "Box", colour.DARK, (0, 0.6, 0), (2.5, 0.6, 6)),
            part("Cab", "Box", cab, (0, 1.9, 2.1), (2.4, 2, 1.7)),
            windscreen((0, 2.3, 2.96), 2.1),
            *wheels(1.3, (2, -2)),
            obj("Body", position=BED_HINGE, children=[
                part("Bed", "Box", bed, (0, bed_h / 2, bed_l / 2), BED_SIZE),
            ]),
        ]
    return look


def full_load(name, color, texture=None):
    """A full load in the tipper's body: a mound whose top stands a metre over the rim. Scaling the
    holder flat sinks it into the bed."""
    bed_h, bed_l = BED_SIZE[1], BED_SIZE[2]
    return obj(name, position=(0, bed_h - 0.2, bed_l / 2), children=[
        part("Mound", "Sphere", color, (0, 0.6, 0), LOAD_SIZE, texture=texture),
    ])


def in_the_bed(*load):
    """The override that puts `load` in a tipper's body."""
    return {"Body": {"children": list(load)}}


# The arrow rides over the tipped body's top corner (4.9 m at the full tip).
DUMPER = Machine("Dumper", TIPPER_SIZE, 12, 5.4, tipper_look(colour.YELLOW, colour.DUMPER_BED))
STONE_TRUCK = Machine("StoneTruck", TIPPER_SIZE, 12, 5.4, tipper_look(colour.BLUE, colour.TRUCK_BED))


# --- the excavator ---------------------------------------------------------------------------------------------

EXCAVATOR_SIZE = (3.2, 3, 5)
EXCAVATOR_BOOM = 5.5       # from the boom's pivot to the bucket's
EXCAVATOR_PIVOT_AHEAD = 1  # the boom's pivot ahead of the turntable


def excavator_look():
    """Tracks, the turning body, the boom, the bucket's curl and dump pivots and the sand it carries.

    The body swings the boom round; pitching the boom down by 15 degrees puts the bucket on the ground
    6.3 m from the turntable, raising it by 7 lifts the bucket clear of a dumper's bed at the same reach."""
    bucket = obj("Dump", children=[
        part("Bucket", "Box", colour.DARK, (0, -0.35, 0.35), (1.3, 0.8, 0.9)),
        part("Teeth", "Box", (0.5, 0.5, 0.52), (0, -0.7, 0.85), (1.3, 0.12, 0.15)),
        obj("BucketSand", [mesh("Sphere", colour.SOIL, "dirt")], position=(0, 0.1, 0.35), scale=(1.1, 0.55, 0.75),
            active=False),
    ])
    boom = obj("Boom", position=(0, 1.7, EXCAVATOR_PIVOT_AHEAD), rotation=(-15, 0, 0), children=[
        part("Arm", "Box", colour.YELLOW, (0, 0, EXCAVATOR_BOOM / 2), (0.55, 0.6, EXCAVATOR_BOOM)),
        part("Ram", "Cylinder", (0.75, 0.75, 0.78), (0, -0.45, 1.6), (0.22, 1.4, 0.22), rotation=(80, 0, 0)),
        obj("Curl", position=(0, 0, EXCAVATOR_BOOM), children=[bucket]),
    ])
    body = obj("Body", position=(0, 1.2, 0), children=[
        part("House", "Box", colour.YELLOW, (0, 0.55, -0.5), (2.9, 1.1, 2.8)),
        part("Counterweight", "Box", colour.DARK, (0, 0.6, -2.0), (2.9, 0.9, 0.6)),
        part("Cab", "Box", colour.YELLOW, (-0.75, 1.6, 0.35), (1.3, 1.3, 1.5)),
        part("Window", "Box", colour.GLASS, (-0.75, 1.75, 1.11), (1.1, 0.8, 0.02)),
        boom,
    ])
    return [
        part("TrackL", "Box", colour.TYRE, (-1.25, 0.45, 0), (0.75, 0.9, 4.6)),
        part("TrackR", "Box", colour.TYRE, (1.25, 0.45, 0), (0.75, 0.9, 4.6)),
        part("Frame", "Box", colour.DARK, (0, 0.95, 0), (2, 0.5, 3)),
        body,
    ]


EXCAVATOR = Machine("Excavator", EXCAVATOR_SIZE, 8, 5.6, excavator_look)
# How far the bucket reaches from the turntable: on the ground, and raised to pour into a bed.
BUCKET_REACH = EXCAVATOR_PIVOT_AHEAD + EXCAVATOR_BOOM * math.cos(math.radians(15)) + 0.4
POUR_REACH = EXCAVATOR_PIVOT_AHEAD + EXCAVATOR_BOOM * math.cos(math.radians(7)) + 0.35


# --- the leveler ----------------------------------------------------------------------------------------------

LEVELER_SIZE = (2.8, 2.6, 5.6)
BLADE_Z = 3.4


def leveler_look():
    return [
        part("Chassis", "Box", colour.DARK, (0, 0.7, 0), (2.6, 0.7, 5.4)),
        part("Hood", "Box", colour.YELLOW, (0, 1.35, 0.9), (2.2, 0.9, 2.8)),
        part("Cab", "Box", colour.YELLOW, (0, 2.0, -1.5), (2.4, 2.0, 2.0)),
        part("Window", "Box", colour.GLASS, (0, 2.3, -0.49), (2.0, 0.9, 0.05)),
        part("BladeArms", "Box", colour.DARK, (0, 0.7, 2.75), (2.0, 0.25, 1.0)),
        part("BladePlate", "Box", colour.YELLOW, (0, 0.6, BLADE_Z - 0.15), (LANE_WIDTH + 0.4, 1.1, 0.25)),
        *wheels(1.35, (1.8, -1.8), 0.6),
        *fan("FanL", (-1.14, 1.35, 0.9)),
        *fan("FanR", (1.14, 1.35, 0.9)),
    ]


LEVELER = Machine("Leveler", LEVELER_SIZE, 8, 4.6, leveler_look)


# --- the roller -----------------------------------------------------------------------------------------------

ROLLER_SIZE = (2.4, 2.8, 5.2)
ROLLER_DRUM_Z = 1.9
ROLLER_DRUM_RADIUS = 0.8


def roller_look():
    def drum(pivot, z):
        # The mesh lies along the axle; the band along its face shows the turn.
        return Roller(pivot, (0, ROLLER_DRUM_RADIUS, z), ROLLER_DRUM_RADIUS, [
            part("Drum", "Cylinder", (0.35, 0.36, 0.38), (0, 0, 0),
                 (2 * ROLLER_DRUM_RADIUS, LANE_WIDTH - 0.2, 2 * ROLLER_DRUM_RADIUS), rotation=(0, 0, 90)),
            part("Band", "Box", colour.YELLOW, (0, ROLLER_DRUM_RADIUS - 0.03, 0), (LANE_WIDTH - 0.1, 0.1, 0.3)),
        ])
    return [
        drum("FrontRoller", ROLLER_DRUM_Z),
        drum("BackRoller", -ROLLER_DRUM_Z),
        part("Frame", "Box", colour.YELLOW, (0, 1.5, 0), (2.3, 1.0, 2.4)),
        *fan("FanL", (-1.19, 1.5, 0.35), 0.66),
        *fan("FanR", (1.19, 1.5, 0.35), 0.66),
        part("Cab", "Box", colour.YELLOW, (0, 2.5, -0.2), (1.8, 1.2, 1.6)),
        part("Roof", "Box", colour.DARK, (0, 3.15, -0.2), (2.0, 0.12, 1.8)),
    ]


def roller_drums(**channel):
    # The drums roll with the distance driven, as every machine's wheels do (`turning`), so the
    # controller leaves them.
    return comp("RollerController", UseRotate=False, RotateSpeed=1.45, backRoller="BackRoller",
                frontRoller="FrontRoller", **channel)


ROLLER = Machine("Roller", ROLLER_SIZE, 7, 4.6, roller_look, extra=lambda: [roller_drums()])


# --- the paver --------------------------------------------------------------------------------------------------

PAVER_SIZE = (3.0, 2.8, 6.0)
SCREED_Z = -3.2
HOPPER_AHEAD = 1.8   # the hopper, ahead of the paver's centre
HOPPER_FLOOR = 1.65  # where the asphalt in the hopper sits
HOPPER_LOAD = 0.9    # and how high a full hopper's stands


def paver_look():
    """The paver with a full hopper ("HopperAsphalt"), as the paving level finds it."""
    return [
        part("Tracks", "Box", colour.DARK, (0, 0.45, 0), (2.9, 0.9, 5.2)),
        part("Hopper", "Box", colour.YELLOW, (0, 1.5, HOPPER_AHEAD), (3.0, 1.2, 2.2)),
        part("HopperAsphalt", "Box", colour.MIX, (0, 2.1, HOPPER_AHEAD), (2.7, HOPPER_LOAD, 1.9), texture="asphalt"),
        part("Body", "Box", colour.YELLOW, (0, 1.6, -0.8), (2.6, 1.4, 3.0)),
        part("Seat", "Box", colour.DARK, (0, 2.6, -1.4), (1.4, 0.6, 1.0)),
        part("Screed", "Box", (0.3, 0.3, 0.32), (0, 0.35, SCREED_Z + 0.2), (LANE_WIDTH + 0.3, 0.5, 0.8)),
    ]


PAVER = Machine("Paver", PAVER_SIZE, 6, 4.6, paver_look)
EMPTY_HOPPER = {"HopperAsphalt": {"active": False}}


# --- the water tank -----------------------------------------------------------------------------------------------

TANK_SIZE = (2.6, 3.2, 7.5)
LID_BEHIND = 0.9  # the lid behind the tank's centre


def water_tank_look():
    def ring(name, z, size, c):
        return part(name, "Cylinder", c, (0, 0, z), size, rotation=(90, 0, 0))
    return [
        part("Chassis", "Box", colour.DARK, (0, 0.7, 0), (2.5, 0.5, 7.4)),
        part("Cab", "Box", colour.YELLOW, (0, 1.9, 2.9), (2.5, 2.0, 1.7)),
        windscreen((0, 2.3, 3.76), 2.2),
        obj("Tank", children=[
            ring("Shell", 0, (2.4, 5.2, 2.4), colour.TANK_SHELL),
            ring("Band1", 1.6, (2.5, 0.15, 2.5), colour.STEEL),
            ring("Band2", -1.6, (2.5, 0.15, 2.5), colour.STEEL),
            obj("Lid", [mesh("Cylinder", colour.STEEL), comp("Animator")], position=(0, 1.25, 0), scale=(0.9, 0.15, 0.9)),
        ], position=(0, 2.05, -LID_BEHIND)),
        *wheels(1.3, (2.6, -1.4, -2.8)),
    ]


# The arrow rides low over the tank, under the water plant's spout.
WATER_TANK = Machine("WaterTank", TANK_SIZE, 9, 3.9, water_tank_look)


# --- the asphalt truck -----------------------------------------------------------------------------------------------

TRUCK_SIZE = (2.6, 3.1, 7.5)
BED_BEHIND = 1.5          # the bed's middle behind the truck's centre
BOOM_LENGTH = 5.3
DROP_LENGTH = 1.1
BOOM_PIVOT = (1.13, 3.8, -3.2)


def asphalt_truck_look():
    """The truck with an open bed and, out of sight until it is loaded, its load of mix."""
    return [
        part("Chassis", "Box", colour.DARK, (0, 0.7, 0), (2.5, 0.5, 7.4)),
        part("Cab", "Box", colour.TRUCK_RED, (0, 1.95, 2.75), (2.5, 2.1, 1.9)),
        windscreen((0, 2.4, 3.71), 2.2),
        part("BoomMount", "Box", colour.TYRE, (BOOM_PIVOT[0], 3.2, BOOM_PIVOT[2]), (0.5, 1.2, 0.5)),
        part("BedFloor", "Box", colour.STEEL, (0, 1.45, -BED_BEHIND), (2.5, 0.2, 4.4)),
        part("BedLeft", "Box", colour.STEEL, (-1.2, 2.2, -BED_BEHIND), (0.1, 1.4, 4.4)),
        part("BedRight", "Box", colour.STEEL, (1.2, 2.2, -BED_BEHIND), (0.1, 1.4, 4.4)),
        part("BedBack", "Box", colour.STEEL, (0, 2.2, -BED_BEHIND - 2.18), (2.5, 1.4, 0.1)),
        part("BedFront", "Box", colour.STEEL, (0, 2.2, -BED_BEHIND + 2.18), (2.5, 1.4, 0.1)),
        obj("Load", children=[
            obj("Mix", [hidden_mesh("Box", colour.MIX)], position=(0, 0.5, 0), scale=(2.2, 1.0, 3.8)),
        ], position=(0, 1.55, -BED_BEHIND), scale=(1, 0.1, 1)),
        *wheels(1.3, (2.6, -1.3, -2.7)),
    ]


def unloading_boom():
    """The unloading boom. Stowed, it lies forward along the truck; swung out, the drop pipe at its end
    hangs on along it until it is tilted to (-90, 0, 0), which turns its length (local -X) straight down."""
    drop = obj("DropPipe", children=[
        part("Tube", "Cylinder", colour.PIPE, (-DROP_LENGTH / 2, 0, 0), (0.3, DROP_LENGTH, 0.3), rotation=(0, 0, 90)),
        particles("Pour", (0.12, 0.12, 0.12, 1), (-DROP_LENGTH, 0, 0), 40, children=[
            part("Stream", "Cylinder", colour.MIX, (-0.35, 0, 0), (0.25, 0.7, 0.25), rotation=(0, 0, 90)),
        ]),
    ], position=(0, BOOM_LENGTH, 0), rotation=(0, 0, -90))
    return obj("Boom", children=[
        part("Tube", "Cylinder", colour.PIPE, (0, BOOM_LENGTH / 2, 0), (0.36, BOOM_LENGTH, 0.36)),
        drop,
    ], position=BOOM_PIVOT, rotation=(90, 0, 0))


ASPHALT_TRUCK = Machine("AsphaltTruck", TRUCK_SIZE, 11, 4.5, asphalt_truck_look)

MACHINES = [DUMPER, STONE_TRUCK, EXCAVATOR, LEVELER, ROLLER, PAVER, WATER_TANK, ASPHALT_TRUCK]


def templates():
    """Every machine's template files: path -> JSON."""
    out = {}
    for m in MACHINES:
        out.update(m.templates())
    return out
