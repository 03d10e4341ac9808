"""A level: its intro shots, its sub-levels chained one to the next, the rings, parking points and
cameras in them.

A level entry reads like its brief:

    chain("Level_3", intro=Intro(over_the_dumper, over_the_road), scenery=[town.new_road()], steps=[
        Step("Approach", [dumper, route(rings), unload_spot(setup=NEXT, parking=FINAL)]),
        Step("UnloadSetup", [...]),
    ], after=[final_parking("SiteParking", ...)])

Inside a step, three names stand for places `chain` knows and writes as relative paths:
  NEXT   the step after this one (a sub-level parking point's "nextLevel")
  STEP   this step (what a parking point hides when it is reached)
  FINAL  the level's final parking point, wherever it sits
and `At("Step/Object")` names anything else by its place from the level's root.

Still written out by hand, on purpose: the paths a machine's own controller uses inside its template
("Body/Boom/Curl") and to neighbours in its own step ("../Checkpoints", "../FinalCam"). They are fixed
by the template and the step's layout, and read as what they name; a typo in one fails the content
check with its file and JSON path.
"""

from . import palette as colour
from .blocks import box_collider, comp, look_at, obj, particles
from .paths import At, each_value, name_of, resolve


class _Token(At):
    def __init__(self, word):
        super().__init__("")
        self.word = word

    def __repr__(self):
        return self.word


NEXT = _Token("NEXT")
STEP = _Token("STEP")
FINAL = _Token("FINAL")


# --- rings and routes ---------------------------------------------------------------------------------------

# The hoops' two looks, one picked at random for each ring as the level starts (assets written by
# tools/gen_gameplay_scenes.py).
RING_LOOKS = {
    "Material_RingPlain": (colour.RING_ORANGE, None),
    "Material_RingChecker": (colour.RING_ORANGE, "checker"),
}


def checkpoint(name, position, yaw):
    # A hoop standing across the road; the trigger spans the carriageway.
    return obj(name, [box_collider((11, 5, 2.5), (0, 2.5, 0), trigger=True), comp("CheckPoint"),
                      comp("CheckPointsImages", CheckPointSprite="Hoop",
                           Materials=["asset:" + look for look in RING_LOOKS])],
               [obj("Hoop", [comp("MeshRenderer", primitive="Ring", color=list(colour.RING_ORANGE))],
                    position=(0, 3, 0), rotation=(90, 0, 0), scale=(10, 1, 6))],
               tag="checkpoint", position=position, rotation=(0, yaw, 0))


def route(rings):
    """The rings a driver passes in order: (position, yaw) pairs."""
    return obj("Checkpoints", children=[checkpoint("Checkpoint%d" % (i + 1), p, yaw)
                                        for i, (p, yaw) in enumerate(rings)])


# --- parking ------------------------------------------------------------------------------------------------

def stop_zone(name, stop, yaw, half_length, components=(), tag="parking", children=(), marker=(5, 1, 8),
              active=True):
    """A marked spot where a vehicle of this half length stops dead, centred on the marker.

    The trigger lies across the far end of the marker: a vehicle freezes the moment it touches a
    "parking" trigger, so its nose meets the trigger just as its middle reaches the spot."""
    return obj(name, [box_collider((5, 3, 1), (0, 1.5, half_length + 0.5), trigger=True), *components], [
        obj("Marker", [comp("MeshRenderer", primitive="Ring", color=list(colour.GUIDE_GREEN))], position=(0, 0.06, 0),
            scale=marker),
        *children,
    ], tag=tag, position=stop, rotation=(0, yaw, 0), active=active)


def confetti():
    return particles("Confetti", colour.CONFETTI, (0, 7, 0), 80, loop=False, duration=4)


def final_parking(name, stop, yaw, half_length, arrow, final_cam, active=True, marker=(5, 1, 8)):
    """Where the level ends: the controls go, `arrow` hides, the camera `final_cam` takes the last shot."""
    return stop_zone(name, stop, yaw, half_length, [
        comp("ParkingPoint", confetti="Confetti", isfinalparking=True, gameEvent="asset:LevelCompleted_Main",
             disablecontrolls="asset:Input_Disable", OffFinalArrow=arrow, FinalCameRotate=final_cam),
    ], children=[confetti()], active=active, marker=marker)


def sub_level_parking(name, stop, yaw, half_length, arrow, marker=(5, 1, 8), ad_break=False):
    """Where a sub-level ends: the wipe covers the swap to the next step."""
    fields = dict(confetti="Confetti", isfinalparking=False, disablecontrolls="asset:Input_Disable",
                  subLevelEvent="asset:SubLevelCompleted_Main", nextLevel=NEXT, HideCurrentLevel=STEP,
                  IsTocallUIfading=True, OffFinalArrow=arrow)
    if ad_break:
        # The ad break between the sub-levels.
        fields["ifShowAd"] = True
    return stop_zone(name, stop, yaw, half_length, [comp("ParkingPoint", **fields)], children=[confetti()],
                     marker=marker)


# --- cameras ------------------------------------------------------------------------------------------------

def camera(name, eye, target, active=True, words=None):
    """A camera at `eye` looking at `target`; with `words`, a banner that says them while it films (a
    level's final shot says what the level achieved). Its `lay` culls the town's far people and cars."""
    return obj(name, [comp("Camera"), comp("lay")], [banner(words)] if words else [], position=eye,
               rotation=look_at(eye, target), active=active)


def banner(words):
    # Drawn with the HUD while its camera is on, under the HUD's own panels and clear of its top row.
    from .ui import label, panel, rect, stretch
    return panel("Banner", rect((0.5, 1), (0, -300), (1920, 160), (0.5, 1)), (0, 0, 0, 0.45), active=True, children=[
        label("Words", words, stretch(), 80, colour.GOLD),
    ])


class Intro:
    """The two intro shots (eye, target): the first over the machine, the second at where the task is.
    Without a second shot the first shows both, and the controls come when it ends; `wait` is how long
    the first shot lasts."""

    def __init__(self, first, second=None, wait=5):
        self.first, self.second, self.wait = first, second, wait


class Step:
    """A sub-level: its objects, shown one after the other."""

    def __init__(self, name, children):
        self.name, self.children = name, list(children)


# --- the level ----------------------------------------------------------------------------------------------

def chain(name, intro, steps, scenery=(), after=(), controls="Input_Car"):
    """The level template: the intro shots, the `scenery` that stands all level, the `steps` (the first
    shown at the start, the rest hidden until the one before hands over) and objects `after` them (a
    final parking point shown by the last task, say). NEXT, STEP and FINAL in them are wired here."""
    step_objects = [obj(s.name, children=s.children, active=(i == 0)) for i, s in enumerate(steps)]
    shots = {"secondCam": "IntroTask"} if intro.second else {}
    root = obj(name, [comp("Level", waitTimeToStart=intro.wait, StartPoint="IntroOverview", **shots,
                           thingsToHide=["IntroOverview"], inputScritable="asset:" + controls)], [
        camera("IntroOverview", *intro.first),
        *([camera("IntroTask", *intro.second, active=False)] if intro.second else []),
        *scenery,
        *step_objects,
        *after,
    ])
    final = _final_parking_path(root)
    names = [s.name for s in steps]

    def wire(value, holder):
        if not isinstance(value, _Token):
            return value
        step = holder[1] if len(holder) > 1 and holder[1] in names else None
        if value is FINAL:
            if final is None:
                raise ValueError("%s: FINAL used but the level has no final parking point" % name)
            return At("/".join(final))
        if step is None:
            raise ValueError("%s: %s used outside a step" % (name, value))
        if value is STEP:
            return At(step)
        i = names.index(step)
        if i + 1 == len(names):
            raise ValueError("%s: NEXT used in the last step %s" % (name, step))
        return At(names[i + 1])

    return resolve(each_value(root, wire))


def _final_parking_path(root):
    found = []

    def walk(o, path):
        for c in o.get("components", ()):
            if c["type"] == "ParkingPoint" and c["fields"].get("isfinalparking"):
                found.append(path)
        for ch in o.get("children", ()):
            walk(ch, [*path, name_of(ch)])
    walk(root, [])
    return found[0] if found else None
