"""The control panels, written as the templates UI/NAME the input switcher holds, in one vocabulary:

- every button names its action in capitals and, under it, the key that presses it: "GO (W)", "UNLOAD (U)";
- the same action has the same name and place on every panel: the driving pad is one layout everywhere
  (steering bottom left, BRAKE, BACK and a tall GO bottom right); a machine's step buttons stand where the
  pedals stand, the first step left of the next; the excavator's six steps are one bar along the bottom;
- driving buttons are plain, a machine's step buttons amber; the step to press next pulses;
- a panel whose task is counted holds the task bar (UI/TaskProgressBar) at the top.

A new machine's panel is one function here and one entry in PANEL_TEMPLATES (and one `Panel` in hud.py).
"""

from .blocks import comp, obj
from .ui import rect, stretch

STEP = (0.95, 0.62, 0.1, 0.9)    # a machine's step button
FILL = (1, 0.75, 0.1, 0.45)      # how far a held step has gone
BUTTON = 220                     # a button's side, in the 1920 x 1080 reference screen
MARGIN = 60
GAP = 40

# The keyboard key that presses each virtual key (platform/input: arrows or WASD, space), as a button shows it.
KEY_NAMES = {"Up": "W", "Down": "S", "Left": "A", "Right": "D", "Brake": "SPACE"}


def caption(action, key):
    return "%s\n(%s)" % (action.upper(), KEY_NAMES.get(key, key))


def pulse():
    return comp("Animator", clips=["asset:Clip_StepButtonPulse"])


def fill_circle(active=True):
    return obj("FillCircle", [stretch(), comp("Image", color=list(FILL), kind="Filled", fillMethod="Radial360",
                                              fillAmount=0)], active=active)


def corner(slot, size=(BUTTON, BUTTON)):
    """Bottom right, `slot` buttons in from the edge (0: where GO stands)."""
    return rect((1, 0), (-MARGIN - slot * (BUTTON + GAP), MARGIN), size)


def drive_button(name, key, action, placement):
    return obj(name, [placement, comp("TouchButton", key=key, label=caption(action, key))])


def step_button(name, key, action, placement, children=(), pressed_by_key=True, pulsing=True):
    fields = dict(key=key, label=caption(action, key))
    if not pressed_by_key:
        fields["pressBindingEnabled"] = False
    animator = pulse()
    if not pulsing:
        animator["enabled"] = False
    return obj(name, [placement, comp("Image", color=list(STEP)), comp("TouchButton", **fields), animator], children)


def progress_bar():
    return {"template": "UI/TaskProgressBar", "name": "ProgressBar"}


def drive_pad(name="DrivePad", active=True):
    """The driving keys, the same on every panel that drives."""
    return obj(name, [stretch()], [
        drive_button("Left", "Left", "Left", rect((0, 0), (MARGIN, MARGIN), (BUTTON, BUTTON))),
        drive_button("Right", "Right", "Right", rect((0, 0), (MARGIN + BUTTON + GAP, MARGIN), (BUTTON, BUTTON))),
        drive_button("Brake", "Brake", "Brake", corner(2)),
        drive_button("Down", "Down", "Back", corner(1)),
        drive_button("Up", "Up", "Go", corner(0, (BUTTON, BUTTON + 60))),
    ], active=active)


def task_progress_bar():
    return obj("ProgressBar", [
        rect((0.5, 1), (0, -40), (640, 48)),
        comp("Image", color=[0.08, 0.1, 0.14, 0.75]),
        # A task that ends shows DONE before the next task's bar starts over.
        comp("ProgressBarHandler", progress="asset:Progress_Main", filler="Fill", text="Percent", doneText="DONE!"),
    ], [
        obj("Fill", [stretch(4), comp("Image", color=[0.2, 0.85, 0.3, 1], kind="Filled", fillMethod="Horizontal",
                                      fillAmount=0)]),
        obj("Percent", [stretch(), comp("Text", text="0%", fontSize=32)]),
    ])


def machine_panel(name, components=(), children=()):
    return obj(name, [stretch(), *components], children, active=False)


def driving_panel(name, counted):
    """A machine driven along a strip: the driving pad, and the task bar when the strip is counted."""
    return machine_panel(name, children=[{"template": "UI/MachineDrivePad", "name": "DrivePad"},
                                         *([progress_bar()] if counted else [])])


# The step bar's buttons are wide enough for the longest caption ("LOWER", "SWING") on one line.
STEP_WIDTH = 200
STEP_PITCH = 215
STEP_PAD = 25
MAIN_BAR_LEFT = 465
MAIN_BAR_WIDTH = 2 * STEP_PAD + 5 * STEP_PITCH + STEP_WIDTH

EXCAVATOR_STEPS = [("Swing", "M", "Swing"), ("Lower", "N", "Lower"), ("Curl", "B", "Dig"), ("Lift", "V", "Lift"),
                   ("Turn", "C", "Turn"), ("Dump", "X", "Dump")]


def excavator_controls(bar="ExcavatorBtn"):
    # The six steps in dig order; the bar lights the one to press and fills it while it is held. The
    # transport mode's panel is the same with that mode's bar.
    names = ["MainBar/" + n for n, _, _ in EXCAVATOR_STEPS]
    buttons = [step_button(n, key, action, rect((0, 0.5), (STEP_PAD + STEP_PITCH * i, 0), (STEP_WIDTH, 160)),
                           [fill_circle(False)], pressed_by_key=False, pulsing=False)
               for i, (n, key, action) in enumerate(EXCAVATOR_STEPS)]
    return machine_panel("ExcavatorControls", [comp(bar, inputBtns=names,
                                                    fillcircles=[n + "/FillCircle" for n in names], MainBar="MainBar")], [
        # Its left edge clears the medium ad rectangle in the bottom left corner (450 wide, 12 in); the
        # backing holds all six buttons with the same margin at both ends.
        obj("MainBar", [rect((0, 0), (MAIN_BAR_LEFT, 40), (MAIN_BAR_WIDTH, 180)), comp("Image", color=[0, 0, 0, 0.35])],
            buttons, active=False),
        progress_bar(),
    ])


def dumper_controls():
    return machine_panel("DumperControls", [comp("Dumperbtntween", Dumperbtn="Unload", fillImage="Unload/FillCircle")], [
        step_button("Unload", "U", "Unload", corner(0), [fill_circle()]),
    ])


def dumper_load_controls():
    # Truck loading and water-tank filling share the panel; the switcher shows one part at a time.
    return machine_panel("DumperLoadControls", [comp("disableanimfillingbtn", watterfillbtn="WaterTankFillControls/FillWater",
                                                     dumperfillbtn="DumperLoadSubControls/Load")], [
        obj("DumperLoadSubControls", [stretch()], [step_button("Load", "F", "Load", corner(0))]),
        obj("WaterTankFillControls", [stretch()], [step_button("FillWater", "F", "Fill", corner(0))], active=False),
        progress_bar(),
    ])


def two_steps(name, first, second, fill_circles):
    """A two-step task: the first step's button left of the second's."""
    (n1, k1, a1), (n2, k2, a2) = first, second
    fields = dict(pipeUpButton=n1, SetAndUnload=n2, progressbar="ProgressBar")
    if fill_circles:
        fields.update(fillcircles1=n1 + "/FillCircle", fillcircles2=n2 + "/FillCircle")
    circle = [fill_circle()] if fill_circles else []
    return machine_panel(name, [comp("UnloadbtnSequence", **fields)], [
        progress_bar(),
        step_button(n1, k1, a1, corner(1), circle),
        step_button(n2, k2, a2, corner(0), [fill_circle()] if fill_circles else []),
    ])


PANEL_TEMPLATES = {
    "UI/MachineDrivePad": drive_pad,
    "UI/TaskProgressBar": task_progress_bar,
    "UI/ExcavatorControls": excavator_controls,
    "UI/ExcavatorControlsTransportMode": lambda: excavator_controls("ExcavatorBtnTransportMode"),
    "UI/DumperControls": dumper_controls,
    "UI/DumperLoadControls": dumper_load_controls,
    "UI/LevelerControls": lambda: driving_panel("LevelerControls", counted=True),
    # The roller's and the paver's strip and the water tank's spray: driven, each tile counted.
    "UI/RollerControls": lambda: driving_panel("RollerControls", counted=True),
    "UI/WaterSprayControls": lambda: two_steps("WaterSprayControls", ("PipeUp", "P", "Pipes up"),
                                               ("OpenValves", "V", "Spray"), False),
    "UI/AsphaltMixturesUnloadControls": lambda: two_steps("AsphaltMixturesUnloadControls",
                                                          ("SwingPipe", "M", "Pipe out"), ("TiltPipe", "N", "Pour"), True),
}


def templates():
    return {path: make() for path, make in PANEL_TEMPLATES.items()}
