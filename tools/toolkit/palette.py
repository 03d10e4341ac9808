"""The colours every generated file draws with: one name, one value."""

# machines
YELLOW = (0.96, 0.74, 0.12)        # the road machines' paint
DUMPER_BED = (0.85, 0.62, 0.1)
TRUCK_BED = (0.45, 0.47, 0.5)
BLUE = (0.2, 0.42, 0.75)           # the stone truck, the warehouse's gantry
TRUCK_RED = (0.78, 0.16, 0.14)     # the asphalt truck
TRACTOR_RED = (0.72, 0.14, 0.12)   # the low-loader's tractor
DECK = (0.35, 0.33, 0.3)           # the low-loader's deck
RAMP_STEEL = (0.45, 0.45, 0.47)    # its ramp tracks
DARK = (0.2, 0.2, 0.22)            # chassis, tracks, counterweights
TYRE = (0.08, 0.08, 0.08)
GLASS = (0.25, 0.4, 0.55)
STEEL = (0.55, 0.58, 0.62)
PIPE = (0.78, 0.8, 0.84)
TANK_SHELL = (0.85, 0.88, 0.92)
VALVE_RED = (0.85, 0.15, 0.12)
GUIDE_GREEN = (0.2, 0.9, 0.3)      # the guidance arrow and the parking marks
RING_ORANGE = (1, 0.55, 0.1)       # the checkpoint hoops
SPARKLE = (0.85, 1, 0.85)         # a ring passed: a light burst, not a flame
CONFETTI = (0.9, 1, 0.95)          # a task done: a light burst high over the machine

# materials
SOIL = (0.62, 0.44, 0.27)       # under the "dirt" pattern, which darkens it
SOIL_DARK = (0.55, 0.39, 0.23)
EARTH_PATCH = (0.52, 0.38, 0.22)
EARTH_ROAD = (0.66, 0.5, 0.33)
EARTH_TINT = (0.62, 0.48, 0.34)    # the tint over the "dirt" pattern of the earth tiles
STONE = (0.58, 0.58, 0.6)
GRAVEL_TINT = (0.62, 0.62, 0.6)    # the tint over the "gravel" pattern of the stone tiles
MIX = (0.1, 0.1, 0.11)             # hot asphalt mix
WATER = (0.55, 0.75, 1.0)
WATER_BLUE = (0.25, 0.55, 0.95)
CONCRETE = (0.72, 0.7, 0.66)

# the town
ASPHALT = (0.22, 0.22, 0.24)
LINE = (0.92, 0.92, 0.85)
GRASS = (0.36, 0.55, 0.3)
PAVEMENT = (0.62, 0.6, 0.57)
ORANGE = (1, 0.55, 0.1)
AMBER = (1, 0.72, 0.08)            # the warning beacons on the site barriers
RED = (0.85, 0.12, 0.1)
WHITE = (1, 1, 1)
ROOF = (0.45, 0.48, 0.52)
TRENCH_DARK = (0.2, 0.14, 0.09)    # the bottom of an open trench, in shadow
YARD_GRAVEL = (0.86, 0.8, 0.7)     # the machine depot's yard: light, dusty gravel
CONTAINER_GREEN = (0.3, 0.55, 0.35)
# The transport mode's part of town: works and warehouses in brick, ochre and steel.
WORKS_BUILDINGS = [(0.66, 0.36, 0.28), (0.78, 0.6, 0.36), (0.42, 0.46, 0.52), (0.58, 0.3, 0.26), (0.7, 0.68, 0.62)]
WORKS_PAVEMENT = (0.56, 0.52, 0.47)
BUILDINGS = [(0.78, 0.72, 0.62), (0.62, 0.66, 0.72), (0.72, 0.52, 0.42), (0.85, 0.82, 0.75), (0.5, 0.56, 0.6)]

# the HUD
PANEL_BG = (0.07, 0.09, 0.13, 0.9)
DIM = (0, 0, 0, 0.55)
GREEN = (0.3, 0.78, 0.35)
FAIL_RED = (0.86, 0.26, 0.22)
GOLD = (1, 0.82, 0.25)
BUTTON = (0.96, 0.72, 0.16)
INK = (0.1, 0.1, 0.12)
WIPE = (0.04, 0.05, 0.07, 1)
