"""The road tasks as building blocks: the strip of tiles a working machine covers, the unload spot and
its tipping set-up, the loading bays, the dig site. The road levels are made of them, and so are the
other modes' levels that do road work (the transport mode brings the same machines on a trailer).

Where the road tasks sit: the machines work the middle of the new road westwards from Avenue 2
(STRIP_EAST to STRIP_WEST along z = 74); trucks tip at UNLOAD_STOP and park at town.SITE_PARKING.
"""


from . import palette as colour
from .blocks import ahead, at_height, box_collider, comp, ground_mesh, heading, mesh, obj, part, particles, set_active, sound
from .level import FINAL, NEXT, STEP, camera, final_parking, route, stop_zone
from .machines import LANE_WIDTH, TIPPER_SIZE, drive, full_load, in_the_bed
from .paths import At
from .town import NEW_ROAD_Z, SITE_PARKING

WEST = 270  # the heading along the strip
STRIP_EAST, STRIP_WEST = 86.0, 46.0
STRIP_LENGTH = STRIP_EAST - STRIP_WEST

# Where a machine comes onto the new road and starts on the strip, and where it parks when it is done.
STRIP_START = (92, 0, NEW_ROAD_Z)
FINAL_PARKING = (38, 0, NEW_ROAD_Z)
# Up Avenue 2 to the new road.
UP_THE_AVENUE = ((110, 0, 50), 0)

# Tile colliders are smaller than the tiles they draw: with gaps between rows wider than a sensor is
# deep, a sensor never meets two rows at once.
COLLIDER_DEPTH = 0.3
TILE_HEIGHT = 0.12
SENSOR_SIZE = (LANE_WIDTH + 0.4, 1, COLLIDER_DEPTH)
# How dark and glossy the roller leaves pressed stones.
PRESSED_METALLIC = 0.85


# --- tile looks ------------------------------------------------------------------------------------------------
# The renderer's patterns go by texture names: "dirt" rough earth, "gravel" loose stones, "asphalt" tar;
# a name without a pattern ("graded", "compacted") draws the flat tint, the look of a surface made smooth.

def surface(texture, tint):
    return comp("MeshRenderer", primitive="Box", color=list(tint), texture=texture)


def surface_material(asset):
    return comp("MeshRenderer", primitive="Box", material="asset:" + asset)


# The looks the road has after each level, in the order they are built.
EARTH = lambda: surface("dirt", colour.EARTH_TINT)                 # the soil as the dumper left it
GRADED_EARTH = lambda: surface("graded", colour.EARTH_TINT)        # the leveler's work
STONES = lambda: surface("gravel", colour.GRAVEL_TINT)             # the stones as the truck left them
# The leveler's work on them: the stones spread into an even bed of fine grit, a picture of its own
# (content/assets/levelled_grit.png, made by levelled_grit_picture); its name holds none of the words the
# renderer's own patterns go by.
STONES_GRADED_TEXTURE = "levelled_grit"
GRADED_STONES = lambda: surface(STONES_GRADED_TEXTURE, colour.GRAVEL_TINT)
PRESSED_STONES = lambda: surface_material("Material_CompactedStone")
FRESH_ASPHALT = lambda: surface_material("Material_FreshAsphalt")

MATERIALS = {
    # Pressed stones: darker and with a sheen, where the roller went.
    "Material_CompactedStone": {"color": list(colour.GRAVEL_TINT), "mainTexture": "compacted",
                                "metallic": PRESSED_METALLIC},
    # Fresh asphalt before the roller smooths it.
    "Material_FreshAsphalt": {"color": [1, 1, 1], "mainTexture": "asphalt", "metallic": 0.15},
}


def levelled_grit_picture(size=128, seed=11):
    """Small stones packed level: light grey with darker and lighter grains, the same every run."""
    import random
    from . import png
    rng = random.Random(seed)
    shade = [[0.0] * size for _ in range(size)]
    for _ in range(size * size // 6):
        x, y, r = rng.randrange(size), rng.randrange(size), rng.choice((1, 1, 2))
        v = rng.uniform(-0.22, 0.18)
        for dy in range(-r, r + 1):
            for dx in range(-r, r + 1):
                if dx * dx + dy * dy <= r * r:
                    shade[(y + dy) % size][(x + dx) % size] = v
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            g = max(0, min(255, round(255 * (0.82 + shade[y][x] + rng.uniform(-0.03, 0.03)))))
            row.extend((g, g, min(255, g + 4)))
        rows.append(bytes(row))
    return png.encode(png.Picture(size, size, rows))


def material_assets():
    return {name: {"type": "Material", "fields": fields} for name, fields in MATERIALS.items()}


def scaled_box_collider(world_size, scale, center=(0, 0, 0), trigger=False):
    # A collider's size is local and the object's scale applies to it.
    return box_collider([round(w / s, 4) for w, s in zip(world_size, scale)], center, trigger)


# --- the strip ------------------------------------------------------------------------------------------------

def tiles(rows, columns, tag, renderer, extra=(), width=LANE_WIDTH):
    """The strip as rows x columns tiles, row 0 nearest the machine's start."""
    pitch = STRIP_LENGTH / rows
    tile_width = width / columns
    scale = (round(pitch - 0.04, 4), TILE_HEIGHT, round(tile_width - 0.04, 4))
    collider = (COLLIDER_DEPTH, 0.3, round(tile_width * 0.8, 4))
    out = []
    for r in range(rows):
        x = STRIP_EAST - (r + 0.5) * pitch
        for c in range(columns):
            z = NEW_ROAD_Z - width / 2 + (c + 0.5) * tile_width
            out.append(obj("Tile_%02d_%d" % (r, c), [
                scaled_box_collider(collider, scale, trigger=True), renderer, *extra,
            ], tag=tag, position=(round(x, 4), TILE_HEIGHT / 2, round(z, 4)), scale=scale))
    return obj("Strip", children=out)


def row_boundary(rows, after):
    """The x between row `after` - 1 and row `after`."""
    return STRIP_EAST - after * STRIP_LENGTH / rows


def stop_mark(name, x):
    # Across the strip; the sign stands at its left edge where the driver sees it.
    return obj(name, [box_collider((0.6, 3, LANE_WIDTH + 1), (0, 1.5, 0), trigger=True)], [
        part("Post", "Cylinder", colour.WHITE, (0, 1.1, -LANE_WIDTH / 2 - 1), (0.12, 2.2, 0.12)),
        part("Sign", "Cylinder", colour.RED, (0, 2.4, -LANE_WIDTH / 2 - 1), (0.9, 0.08, 0.9), rotation=(0, 0, 90)),
        obj("Line", [mesh("Plane", colour.RED)], position=(0, 0.13, 0), scale=(0.25, 1, LANE_WIDTH)),
    ], tag="Stop", position=(round(x, 3), 0, NEW_ROAD_Z))


def site(lane):
    """The new road, and along its middle the lane the machines build, as the level before left it."""
    from .town import new_road
    return obj("Site", children=[
        new_road(),
        obj("Lane", [lane], position=((STRIP_EAST + STRIP_WEST) / 2, 0.02, NEW_ROAD_Z),
            scale=(STRIP_LENGTH, 0.04, LANE_WIDTH)),
    ])


def finished_road():
    """The new road as the last level leaves it: asphalt over the whole bed, from the barriers to Avenue 2,
    with its edge lines; the lane the roller smooths lies on it."""
    from .town import NEW_ROAD_EAST, NEW_ROAD_WEST
    east = NEW_ROAD_EAST + 3  # over the link into Avenue 2 as well
    length, middle = east - NEW_ROAD_WEST, (east + NEW_ROAD_WEST) / 2
    # The streets' own look, so the new road reads as one with the avenue it joins.
    return obj("FinishedRoad", [ground_mesh(colour.ASPHALT)], [
        obj("Edge" + side, [ground_mesh(colour.LINE)], position=(0, 0.002, dz / 12), scale=(1, 1, 0.25 / 12))
        for side, dz in (("North", 5.3), ("South", -5.3))
    ], position=(middle, 0.034, NEW_ROAD_Z), scale=(length, 1, 12))


def sensor(name, z, *components, tag=None):
    """A trigger across the lane on a working machine, `z` ahead of its centre."""
    return obj(name, [box_collider(SENSOR_SIZE, (0, 0.5, 0), trigger=True), *components], tag=tag,
               position=(0, 0, z))


def counted(counter_type):
    """The task bar for a sensor that counts its tiles: put it on the sensor's object. The machine's panel
    shows the bar (RollerControls, the panel of every counted strip the driving keys work)."""
    return comp("TaskCounterProgress", progress="asset:Progress_Main", counter=".", counterType=counter_type)


# The channel whose panel is the driving pad with the task bar: a machine driven over a counted strip.
COUNTED_DRIVING = "asset:Input_Roller"


def with_last_ring(via, to=STRIP_START):
    """The route: the rings `via`, then one halfway from the last of them to `to`. Once the ring before
    the last is passed the arrow points at `to`, so the last ring lies on that way."""
    (x, _, z), _ = via[-1]
    return [*via, ((round((x + to[0]) / 2, 2), 0, round((z + to[2]) / 2, 2)), heading((x, 0, z), to))]


def show_final_parking():
    return [set_active(FINAL, True)]


def final_shot(stop, words, name="FinalCam"):
    """The last shot: from past the far end of the road, high, back along the stretch just built with the
    parked machine in front, saying `words`."""
    return camera(name, (stop[0] - 24, 15, stop[2] + 12), ((STRIP_EAST + STRIP_WEST) / 2 + 6, 0, NEW_ROAD_Z),
                  active=False, words=words)


def whole_road_shot(stop, words, name="FinalCam"):
    """The road mode's last shot: high over Avenue 1 at the road's west end, the whole new road to Avenue 2."""
    return camera(name, (0, 50, NEW_ROAD_Z), (66, 0, NEW_ROAD_Z), active=False, words=words)


def strip_task(machine, *children, words, parking_shown=False, last_shot=final_shot):
    """The task on the strip and the final parking past its end, whose shot says `words`."""
    return [
        *children,
        last_shot(FINAL_PARKING, words),
        final_parking("FinalParking", FINAL_PARKING, WEST, machine.half_length, None, At("SubLevel2/FinalCam"),
                      active=parking_shown),
    ]


# --- unloading a tipper on the new road ---------------------------------------------------------------------------

UNLOAD_YAW = -103 % 360      # the tipping body turns to this heading, so the truck stands so
UNLOAD_STOP = (80, 0, NEW_ROAD_Z)

# From Avenue 2 into the new road, ending on the heading the truck tips at.
TO_THE_UNLOAD_SPOT = [
    ((110, 0, 52), 0),
    ((106, 0, 70), 320),
    (ahead(UNLOAD_STOP, UNLOAD_YAW, -15), UNLOAD_YAW),
]
# On from the unload spot to the parking at the far end of the new road.
TO_THE_SITE_PARKING = [
    ((62, 0, 71), 265),
    ((46, 0, 72.5), 275),
]


def ground_heap(name, position, yaw, color, size, texture=None):
    """A heap poured on the ground: it grows from nearly nothing to its full size."""
    return obj(name, children=[
        part("Mound", "Sphere", color, (0, size[1] * 0.3, 0), size, texture=texture),
    ], position=position, rotation=(0, yaw, 0), scale=(0.05, 0.05, 0.05))


def unload_spot():
    """Where the truck stops on the new road; arriving swaps its step for the next one, the unload
    set-up, and shows the final parking it goes on to."""
    return stop_zone("UnloadSpot", UNLOAD_STOP, UNLOAD_YAW, TIPPER_SIZE[2] / 2, [
        comp("DumperUnload", UnloadObjects=NEXT, Part_1Objects=STEP, nextParkingPoint=FINAL),
    ])


def unload_setup(truck, load_color, texture, heap_size, words):
    """The step after the unload spot: the truck with its tipping body and load, the heap it pours, a
    camera from the side while it pours, and the way on to the final parking."""
    stop, yaw = UNLOAD_STOP, UNLOAD_YAW
    heap_at = ahead(stop, yaw, -6.5)
    tipper = drive(truck, stop, yaw, FINAL, rings="../Checkpoints", overrides=in_the_bed(
        full_load("Load", load_color, texture)), components=[comp(
            "DumperController", LoadOut="Body", dustLoadOut=["Body/Load"], dustOnGround=["../Heap"],
            dustScaleOut=[1, 0.02, 1], dustScaleIn=[1, 1, 1], dustParticles="Dust",
            actionEvent=[set_active("../UnloadCam", False)],
            dumpercontrolls="asset:Input_DumperUnload", CarControll="asset:Input_Car", Moving="MovingSound")],
        children=[particles("Dust", load_color, (0, 1.5, -4.5), 60),
                  sound("MovingSound", "Sound_Hydraulic", loop=True, active=False)])
    return [
        tipper,
        ground_heap("Heap", heap_at, yaw, load_color, heap_size, texture),
        camera("UnloadCam", at_height(ahead(stop, yaw, -3, side=-16), 7), at_height(ahead(stop, yaw, -3.5), 1.5)),
        route(TO_THE_SITE_PARKING),
        final_shot(SITE_PARKING, words),
    ]


def site_parking(setup, truck):
    """The final parking at the far end of the new road, shown once the truck stands at the unload spot."""
    return final_parking("SiteParking", SITE_PARKING, 270, truck.half_length, At(setup) / truck.name / "Arrow",
                         At(setup) / "FinalCam", active=False)


# --- loading at the warehouse ------------------------------------------------------------------------------------

def loading_camera(name, bed):
    return camera(name, (bed[0] - 7, 7, bed[2] - 13), (bed[0] + 1, 3, bed[2]))


