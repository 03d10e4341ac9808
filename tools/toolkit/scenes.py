"""The gameplay scenes: the town, its camera, its light and quality tuning, the level container and
the HUD. A mode's own scene is one `Scene` entry in SCENES, with the objects it adds to the common ones
(the transport mode's trailer, say) and the panels its switcher holds.
"""

from .ambience import ambience
from .blocks import comp, obj
from .hud import PANELS, hud
from .town import town
from .transport import TRANSPORT_PANELS, ambience_of_the_site, depot, town_of_the_site


class Scene:
    def __init__(self, name, extra=(), panels=PANELS, place=town, people=ambience):
        self.name, self.extra, self.panels = name, extra, panels
        self.place, self.people = place, people

    def build(self):
        return {"objects": [
            obj("Sun", [comp("Light", intensity=1.1)], rotation=(50, -30, 0)),
            # The device's quality tuning: the memory rule on the first run, the measured frame rate after.
            obj("QualitySettings", [comp("SystemCompatability"), comp("SetQuality", checkFPS=True),
                                    comp("MyQualitySettings", Directional_light="/Sun")]),
            # Culls the town's people and traffic (render layers 8 and 9) when they are far off.
            obj("VehicleCamera", [comp("Camera", farClipPlane=600), comp("VehicleCamera", distance=13, height=6,
                                                                             lookHeight=1.5, followSharpness=6),
                                  comp("layermasking")],
                position=(0, 8, -90)),
            self.place(),
            self.people(),
            *[make() for make in self.extra],
            obj("LevelContainer"),
            hud(self.panels),
        ]}


SCENES = [
    # The road and bridge modes.
    Scene("city__"),
    # The transport mode's: its own part of town, the machine depot, and the panels of the channels this
    # mode hears.
    Scene("city_TransportMode", extra=[depot], panels=TRANSPORT_PANELS, place=town_of_the_site,
          people=ambience_of_the_site),
]
