#!/usr/bin/env python3
"""Writes the gameplay scenes and the first road level from one description.

    tools/gen_gameplay_content.py            # rewrites the files below
    tools/gen_gameplay_content.py --check    # exit 1 when a committed file differs from what it would write

  content/scenes/city__.json              the road and bridge gameplay scene
  content/scenes/city_TransportMode.json  the transport mode's, the same scene for now
  content/resources/Levels/Level_1.json   road level index 0: take the dumper to the soil location
  content/assets/Sound_*.json             the sounds the HUD and the level name

The game loads the JSON; this script is only how it is kept. Edit here, run it, commit both.
"""

import json
import random
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"


# --------------------------------------------------------------------------------------------------------
# building blocks
# --------------------------------------------------------------------------------------------------------

def obj(name, components=(), children=(), active=True, tag=None, position=None, rotation=None, scale=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    transform = {}
    if position is not None:
        transform["position"] = list(position)
    if rotation is not None:
        transform["rotation"] = list(rotation)
    if scale is not None:
        transform["scale"] = list(scale)
    if transform:
        o["transform"] = transform
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(type_, enabled=True, **fields):
    c = {"type": type_}
    if not enabled:
        c["enabled"] = False
    c["fields"] = fields
    return c


def call(target, component, method, arg=None):
    r = {"target": target, "component": component, "method": method}
    if arg is not None:
        r["arg"] = arg
    return r


def hud_call(method, arg=None):
    return call("/GameHUD", "GameHudController", method, arg)


def mesh(primitive, color):
    return comp("MeshRenderer", primitive=primitive, color=list(color))


def ground_mesh(color):
    # A flat thing lying on the ground: nothing is below it to take its shadow, and leaving it out of the
    # sun's shadow maps spares the renderer filling the whole map with the ground's depth.
    return comp("MeshRenderer", primitive="Plane", color=list(color), castShadows=False)


def box_collider(size, center=(0, 0, 0), trigger=False):
    fields = {"size": list(size), "center": list(center)}
    if trigger:
        fields["isTrigger"] = True
    return comp("BoxCollider", **fields)


# --- UI, in the 1920 x 1080 reference screen, origin bottom left -------------------------------------------

def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    return comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor_max or anchor),
                pivot=list(pivot or anchor), anchoredPosition=list(pos), sizeDelta=list(size))


def stretch(inset=0):
    return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5],
                anchoredPosition=[0, 0], sizeDelta=[-2 * inset, -2 * inset])


def image(color):
    return comp("Image", color=list(color))


def text(value, size=48, color=(1, 1, 1), align="Center"):
    return comp("Text", text=value, fontSize=size, color=list(color), alignment=align)


def label(name, value, placement, size=48, color=(1, 1, 1), active=True):
    return obj(name, [placement, text(value, size, color)], active=active)


def panel(name, placement, color, children=(), active=False, extra=()):
    return obj(name, [placement, image(color), *extra], children, active=active)


def button(name, caption, on_click, placement, color=(0.96, 0.72, 0.16), caption_size=52, active=True,
           children=()):
    return obj(name, [placement, image(color), comp("Button", onClick=list(on_click))],
               [obj("Label", [stretch(), text(caption, caption_size, (0.1, 0.1, 0.12))]), *children], active=active)


def touch_button(name, key, caption, placement):
    return obj(name, [placement, comp("TouchButton", key=key, label=caption)])


# --------------------------------------------------------------------------------------------------------
# sounds
# --------------------------------------------------------------------------------------------------------

SOUNDS = {
    "Sound_Click": ("click", 0.1),
    "Sound_Win": ("fanfare", 2.5),
    "Sound_Fail": ("fail", 2.0),
    "Sound_GameplayLoop": ("engine_loop", 8.0),
    "Sound_Typing": ("typing", 0.5),
    "Sound_Checkpoint": ("beep", 0.3),
    "Sound_Success1": ("voice_well_done", 1.5),
    "Sound_Success2": ("voice_great_job", 1.5),
    "Sound_Success3": ("voice_excellent", 1.5),
    "Sound_Encourage1": ("voice_keep_going", 1.2),
    "Sound_Encourage2": ("voice_nice", 1.2),
    "Sound_Encourage3": ("voice_go_on", 1.2),
}


def sound_asset(synth, length):
    return {"type": "AudioClip", "fields": {"synth": synth, "length": length}}


def audio(clip=None, volume=1.0, loop=False, play_on_enable=False):
    fields = {"volume": volume}
    if clip:
        fields["clip"] = "asset:" + clip
    if loop:
        fields["loop"] = True
    if play_on_enable:
        fields["playOnEnable"] = True
    return comp("AudioSource", **fields)


# --------------------------------------------------------------------------------------------------------
# the HUD
# --------------------------------------------------------------------------------------------------------

PANEL_BG = (0.07, 0.09, 0.13, 0.9)
DIM = (0, 0, 0, 0.55)
GREEN = (0.3, 0.78, 0.35)
RED = (0.86, 0.26, 0.22)
WHITE = (1, 1, 1)
GOLD = (1, 0.82, 0.25)

ROAD_THUMBS = ["thumb_road_%02d" % (i + 1) for i in range(11)]
BRIDGE_THUMBS = ["thumb_bridge_%02d" % (i + 1) for i in range(11)]


def mission_statement():
    typing = obj("Briefing", [
        rect((0.5, 0.5), (230, 40), (980, 560)),
        text("", 40, WHITE, "Left"),
        audio("Sound_Typing", 0.6, loop=True, play_on_enable=True),
        comp("AutoType", PlayButton="../PlayButton", letterPause=0.2, CurrImageMode1="../Thumbnail1",
             CurrImageMode2="../Thumbnail2", ThambnailsAllMode1=ROAD_THUMBS, Mode2ThambnailsAll=BRIDGE_THUMBS),
    ], active=True)
    return panel("MissionStatement", stretch(), DIM, active=False, children=[
        panel("Card", rect((0.5, 0.5), (0, 0), (1600, 860)), PANEL_BG, active=True, children=[
            label("Title", "MISSION", rect((0.5, 1), (0, -50), (800, 100), (0.5, 1)), 72, GOLD),
            panel("Thumbnail1", rect((0, 0.5), (80, 40), (440, 440), (0, 0.5)), (0.55, 0.42, 0.25), active=True),
            panel("Thumbnail2", rect((0, 0.5), (80, 40), (440, 440), (0, 0.5)), (0.25, 0.45, 0.65)),
            typing,
            button("PlayButton", "PLAY", [hud_call("StartGame")], rect((0.5, 0), (180, 60), (420, 130), (0.5, 0)),
                   GREEN, 64, active=False),
        ]),
    ])


def result_panel(name, title, title_color, rows, buttons):
    return panel(name, stretch(), DIM, children=[
        panel("Card", rect((0.5, 0.5), (0, 0), (1100, 820)), PANEL_BG, active=True, children=[
            label("Title", title, rect((0.5, 1), (0, -50), (1000, 120), (0.5, 1)), 84, title_color),
            *rows,
            *buttons,
        ]),
    ])


def win_panel():
    rows = [
        label("RewardCaption", "LEVEL REWARD", rect((0.5, 1), (-200, -220), (500, 70), (0.5, 1)), 44),
        label("LevelReward", "0", rect((0.5, 1), (250, -220), (360, 70), (0.5, 1)), 56, GOLD),
        label("TotalCaption", "TOTAL COINS", rect((0.5, 1), (-200, -310), (500, 70), (0.5, 1)), 44),
        label("TotalCoins", "0", rect((0.5, 1), (250, -310), (360, 70), (0.5, 1)), 56, GOLD),
        # Filled in once the win video has paid out.
        label("VideoCaption", "VIDEO BONUS", rect((0.5, 1), (-200, -400), (500, 70), (0.5, 1)), 40),
        label("RewardvideoCoins", "", rect((0.5, 1), (250, -400), (360, 70), (0.5, 1)), 52, GOLD),
    ]
    buttons = [
        button("DoubleReward", "GET 0 COINS", [hud_call("ShowRewardvideo2x", True)],
               rect((0.5, 0), (0, 230), (640, 120), (0.5, 0)), GOLD, 48),
        button("Home", "HOME", [hud_call("ShowStringHome", "Win"), hud_call("homeButton")],
               rect((0.5, 0), (-330, 60), (300, 120), (0.5, 0))),
        button("Restart", "RESTART", [hud_call("ShowStringRestart", "Win"), hud_call("restartButton")],
               rect((0.5, 0), (0, 60), (300, 120), (0.5, 0))),
        button("Next", "NEXT", [hud_call("NexLevelBtn")], rect((0.5, 0), (330, 60), (300, 120), (0.5, 0)), GREEN),
    ]
    return result_panel("WinPanel", "LEVEL COMPLETE", GOLD, rows, buttons)


def fail_panel():
    buttons = [
        button("Home", "HOME", [hud_call("ShowStringHome", "Fail"), hud_call("homeButton")],
               rect((0.5, 0), (-200, 120), (340, 130), (0.5, 0))),
        button("Restart", "RESTART", [hud_call("ShowStringRestart", "Fail"), hud_call("restartButton")],
               rect((0.5, 0), (200, 120), (340, 130), (0.5, 0)), GREEN),
    ]
    rows = [label("Hint", "THE MISSION WAS NOT COMPLETED", rect((0.5, 0.5), (0, 60), (1000, 100)), 44)]
    return result_panel("FailPanel", "LEVEL FAILED", RED, rows, buttons)


def pause_panel():
    buttons = [
        button("Resume", "RESUME", [hud_call("resumeButton")], rect((0.5, 0.5), (0, 90), (460, 130)), GREEN),
        button("Restart", "RESTART", [hud_call("ShowStringRestart", "Pause"), hud_call("restartButton")],
               rect((0.5, 0.5), (0, -70), (460, 130))),
        button("Home", "HOME", [hud_call("ShowStringHome", "Pause"), hud_call("homeButton")],
               rect((0.5, 0.5), (0, -230), (460, 130))),
    ]
    return result_panel("PausePanel", "PAUSED", WHITE, [], buttons)


def continue_panel():
    return panel("ContinuePanel", stretch(), DIM, children=[
        panel("Card", rect((0.5, 0.5), (0, 0), (900, 480)), PANEL_BG, active=True, children=[
            label("Title", "WELL DONE", rect((0.5, 1), (0, -50), (800, 110), (0.5, 1)), 72, GOLD),
            button("Continue", "CONTINUE", [hud_call("ContinueButtom")], rect((0.5, 0), (0, 70), (460, 130), (0.5, 0)),
                   GREEN),
        ]),
    ])


def loading_panel():
    return panel("LoadingPanel", stretch(), (0.04, 0.05, 0.07, 1), children=[
        label("Caption", "LOADING...", rect((0.5, 0.5), (0, 0), (900, 140)), 72),
    ])


def delay_panel():
    # Counts down before an interstitial; its bar empties in real time.
    return panel("DelayPanel", stretch(), DIM, extra=[comp("panelDelay", Bar="Card/Bar", TimeDelay=2)], children=[
        panel("Card", rect((0.5, 0.5), (0, 0), (800, 300)), PANEL_BG, active=True, children=[
            label("Caption", "AD IN A MOMENT", rect((0.5, 1), (0, -40), (700, 100), (0.5, 1)), 52),
            obj("Bar", [rect((0.5, 0), (0, 60), (600, 40), (0.5, 0)), comp("Slider", interactable=False, value=1)]),
        ]),
    ])


def top_bar():
    return [
        panel("CoinBar", rect((0, 1), (30, -30), (360, 110)), PANEL_BG, active=False, children=[
            label("Icon", "COINS", rect((0, 0.5), (20, 0), (140, 80), (0, 0.5)), 36, GOLD),
            label("Amount", "0", rect((1, 0.5), (-20, 0), (190, 80), (1, 0.5)), 52, WHITE),
        ]),
        button("Pausebutton", "II", [hud_call("pauseFun")], rect((1, 1), (-30, -30), (130, 130)), WHITE, 60,
               active=False),
        button("RewardGift", "FREE", [hud_call("ShowRewardvideo2x", False)], rect((1, 1), (-190, -30), (300, 130)),
               GOLD, 40, active=False, children=[
                   label("Amount", "400 Coins", rect((0.5, 0), (0, -50), (300, 50), (0.5, 0)), 34, WHITE),
               ]),
    ]


def driving_controls():
    # Steering on the left thumb, pedals on the right, as on a phone held sideways.
    return obj("CarControls", [stretch()], active=False, children=[
        touch_button("Left", "Left", "<", rect((0, 0), (60, 60), (220, 220))),
        touch_button("Right", "Right", ">", rect((0, 0), (320, 60), (220, 220))),
        touch_button("Brake", "Brake", "BRAKE", rect((1, 0), (-560, 60), (220, 220))),
        touch_button("Down", "Down", "REV", rect((1, 0), (-320, 60), (220, 220))),
        touch_button("Up", "Up", "GO", rect((1, 0), (-60, 60), (220, 280))),
    ])


def machine_panel(name, children=()):
    # Filled by the machine that uses it.
    return obj(name, [stretch()], children, active=False)


def machine_panel_from_template(name):
    # A machine's own panel, kept under content/resources/UI/ by the name the switcher knows it by.
    return {"template": "UI/" + name, "name": name, "active": False}


def input_switcher():
    panels = [
        driving_controls(),
        machine_panel_from_template("ExcavatorControls"),
        machine_panel_from_template("DumperControls"),
        machine_panel_from_template("LevelerControls"),
        machine_panel("DumperStoneControls"),
        machine_panel_from_template("RollerControls"),
        # Truck loading and water-tank filling share this panel, each with its own inner part.
        machine_panel_from_template("DumperLoadControls"),
        machine_panel_from_template("AsphaltMixturesUnloadControls"),
        machine_panel_from_template("WaterSprayControls"),
        machine_panel("CraneControls"),
    ]
    return obj("Controls", [stretch(), comp(
        "InputControllerManager",
        DumperLoadSubControls="DumperLoadControls/DumperLoadSubControls",
        carControlls="CarControls",
        excavatorControlls="ExcavatorControls",
        dumperControlls="DumperControls",
        levelerControlls="LevelerControls",
        DumperStoneControlls="DumperStoneControls",
        RollerControlls="RollerControls",
        DumperLoadControlls="DumperLoadControls",
        AsphaltMixturesUnloadControlls="AsphaltMixturesUnloadControls",
        WaterTankFillControlls="DumperLoadControls/WaterTankFillControls",
        WaterSprayControlls="WaterSprayControls",
        CraneControlls="CraneControls",
        carLevel="asset:Input_Car",
        excavator="asset:Input_Excavator",
        disablecontrolls="asset:Input_Disable",
        dumper="asset:Input_DumperUnload",
        dumperLoad="asset:Input_DumperLoad",
        leveler="asset:Input_Leveler",
        Roller="asset:Input_Roller",
        AsphaltMixturesUnload="asset:Input_AsphaltMixturesUnload",
        WaterSpray="asset:Input_WaterSpray",
        FillWaterTank="asset:Input_FillWaterTank",
        Crane="asset:Input_Crane",
        GameHudControllerOBJ="/GameHUD",
    )], panels)


def hud():
    win = "Canvas/WinPanel/Card/"
    controller = comp(
        "GameHudController",
        ClickSound="Sounds/Click",
        WinSound="Sounds/Win",
        FailSound="Sounds/Fail",
        SuccessSoundVoice="Sounds/Voice",
        GameplaySound="Sounds/Gameplay",
        levelcompletd="Canvas/WinPanel",
        failPanel="Canvas/FailPanel",
        pausePanel="Canvas/PausePanel",
        Pausebutton="Canvas/Pausebutton",
        LoadingPanel="Canvas/LoadingPanel",
        MissionStatement="Canvas/MissionStatement",
        cuntinuePanel="Canvas/ContinuePanel",
        CoinBar="Canvas/CoinBar",
        RewardGift="Canvas/RewardGift",
        levelcontainer="/LevelContainer",
        Inputs="Canvas/Controls",
        SuccessSounds=["asset:Sound_Success1", "asset:Sound_Success2", "asset:Sound_Success3"],
        EncourageSounds=["asset:Sound_Encourage1", "asset:Sound_Encourage2", "asset:Sound_Encourage3"],
        LevelReward=win + "LevelReward",
        RewardvideoCoins=win + "RewardvideoCoins",
        TotalCoins=win + "TotalCoins",
        TotalConsGamePlay="Canvas/CoinBar/Amount",
        rewardGift1="Canvas/RewardGift/Amount",
        SuccessReward=win + "DoubleReward/Label",
        panelDelay="Canvas/DelayPanel",
    )
    sounds = obj("Sounds", children=[
        obj("Click", [audio("Sound_Click")]),
        obj("Win", [audio("Sound_Win")]),
        obj("Fail", [audio("Sound_Fail")]),
        obj("Voice", [audio()]),
        obj("Gameplay", [audio("Sound_GameplayLoop", 0.7, loop=True, play_on_enable=True)]),
    ])
    listener = obj("LevelListener", [comp(
        "GameEventListeners", Event="asset:LevelCompleted_Main", SubLevelEvent="asset:SubLevelCompleted_Main",
        reponse=[hud_call("OnLevelCompleted")])])
    # The wipe between sub-levels covers the town, under the controls and panels: an empty wipe must
    # not take the presses meant for them.
    wipe = obj("ScreenWipe", [
        stretch(),
        comp("Image", color=[0.04, 0.05, 0.07, 1], kind="Filled", fillMethod="Horizontal", fillAmount=0),
        comp("UIFadeing", enabled=False, image="."),
    ])
    canvas = obj("Canvas", [stretch()], [
        wipe,
        input_switcher(),
        *top_bar(),
        mission_statement(),
        continue_panel(),
        pause_panel(),
        win_panel(),
        fail_panel(),
        delay_panel(),
        loading_panel(),
    ])
    return obj("GameHUD", [controller], [sounds, listener, canvas])


# --------------------------------------------------------------------------------------------------------
# the town
# --------------------------------------------------------------------------------------------------------

ROAD_WIDTH = 14
# Avenues run north (+z) at these x; streets run east (+x) at these z. The levels sit on them.
AVENUES = [0, 110]
STREETS = [-110, 20, 130]
TOWN_MIN, TOWN_MAX = -170, 200

ASPHALT = (0.22, 0.22, 0.24)
LINE = (0.92, 0.92, 0.85)
GRASS = (0.36, 0.55, 0.3)
PAVEMENT = (0.62, 0.6, 0.57)


def roads():
    out = []
    length = TOWN_MAX - TOWN_MIN
    middle = (TOWN_MAX + TOWN_MIN) / 2
    for i, x in enumerate(AVENUES):
        out.append(obj("Avenue%d" % (i + 1), [ground_mesh(ASPHALT)], position=(x, 0.02, middle),
                       scale=(ROAD_WIDTH, 1, length)))
        out.append(obj("Avenue%dLine" % (i + 1), [ground_mesh(LINE)], position=(x, 0.03, middle),
                       scale=(0.3, 1, length)))
    for i, z in enumerate(STREETS):
        out.append(obj("Street%d" % (i + 1), [ground_mesh(ASPHALT)], position=(middle, 0.025, z),
                       scale=(length, 1, ROAD_WIDTH)))
        out.append(obj("Street%dLine" % (i + 1), [ground_mesh(LINE)], position=(middle, 0.035, z),
                       scale=(length, 1, 0.3)))
    return out


def spans(cuts):
    # The stretches of ground between the roads, kerb to kerb.
    edges = [TOWN_MIN] + [c for cut in cuts for c in (cut - ROAD_WIDTH / 2, cut + ROAD_WIDTH / 2)] + [TOWN_MAX]
    return [(edges[i], edges[i + 1]) for i in range(0, len(edges), 2)]


# Ground the levels keep clear of buildings: (x0, z0, x1, z1).
KEEP_CLEAR = [
    (60, 26, 100, 50),  # the soil location beside Street 2
    (7, 62, 103, 86),   # the new road the road levels build, from Avenue 2 west along z = 74
    (130, 27, 170, 55),  # the warehouse where trucks load stones, north of Street 2
    (40, -10, 88, 7),    # the water plant where the water tank fills, south of Street 2
]


def blocks():
    rng = random.Random(7)
    palette = [(0.78, 0.72, 0.62), (0.62, 0.66, 0.72), (0.72, 0.52, 0.42), (0.85, 0.82, 0.75), (0.5, 0.56, 0.6)]
    out = []
    set_back = 6  # pavement between the kerb and the buildings
    n = 0
    for x0, x1 in spans(AVENUES):
        for z0, z1 in spans(STREETS):
            cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
            out.append(obj("Pavement_%d_%d" % (round(cx), round(cz)), [ground_mesh(PAVEMENT)],
                           position=(cx, 0.01, cz), scale=(x1 - x0, 1, z1 - z0)))
            bx0, bx1, bz0, bz1 = x0 + set_back, x1 - set_back, z0 + set_back, z1 - set_back
            lot = 26
            x = bx0
            while x + 12 <= bx1:
                w = min(lot - 4, bx1 - x)
                z = bz0
                while z + 12 <= bz1:
                    d = min(lot - 4, bz1 - z)
                    if not any(x < kx1 and x + w > kx0 and z < kz1 and z + d > kz0 for kx0, kz0, kx1, kz1 in KEEP_CLEAR):
                        n += 1
                        h = rng.choice([6, 9, 12, 16, 22, 30])
                        out.append(obj("Building%d" % n, [box_collider((w, h, d), (0, h / 2, 0))],
                                       [obj("Body", [mesh("Box", rng.choice(palette))], position=(0, h / 2, 0),
                                            scale=(w, h, d))],
                                       position=(x + w / 2, 0, z + d / 2)))
                    z += lot
                x += lot
    return out


def town():
    return obj("Town", children=[
        obj("Ground", [ground_mesh(GRASS)], position=(15, 0, 15), scale=(600, 1, 600)),
        obj("Roads", children=roads()),
        obj("Blocks", children=blocks()),
    ])


def gameplay_scene():
    return {"objects": [
        obj("Sun", [comp("Light", intensity=1.1)], rotation=(50, -30, 0)),
        # The device's quality tuning: the memory rule on the first run, the measured frame rate after.
        obj("QualitySettings", [comp("SystemCompatability"), comp("SetQuality", checkFPS=True),
                                comp("MyQualitySettings", Directional_light="/Sun")]),
        obj("VehicleCamera", [comp("Camera", farClipPlane=600), comp("VehicleCamera", distance=13, height=6,
                                                                         lookHeight=1.5, followSharpness=6)],
            position=(0, 8, -90)),
        town(),
        obj("LevelContainer"),
        hud(),
    ]}


# --------------------------------------------------------------------------------------------------------
# road level index 0: take the dumper to the soil location
# --------------------------------------------------------------------------------------------------------

YELLOW = (0.96, 0.74, 0.12)
SOIL = (0.45, 0.3, 0.16)


def checkpoint(name, position, yaw):
    # A hoop standing across the road; the trigger spans the carriageway.
    return obj(name, [box_collider((11, 5, 2.5), (0, 2.5, 0), trigger=True), comp("CheckPoint")],
               [obj("Hoop", [mesh("Ring", (1, 0.55, 0.1))], position=(0, 3, 0), rotation=(90, 0, 0),
                    scale=(10, 1, 6))],
               tag="checkpoint", position=position, rotation=(0, yaw, 0))


def dumper(name, position, yaw):
    return obj(name, [
        comp("Rigidbody"),
        box_collider((2.6, 2.4, 6), (0, 1.2, 0)),
        comp("VehicleController", maxSpeed=12),
        comp("VehicleHandler", startPosition="../StartPosition", pointTarget="Arrow",
             destination="../SoilLocation", CheckPointsParent="../Checkpoints", CheckPointSound="asset:Sound_Checkpoint",
             Partical="CheckpointSparkle", EnableControls=False),
    ], [
        obj("Chassis", [mesh("Box", (0.2, 0.2, 0.22))], position=(0, 0.6, 0), scale=(2.5, 0.6, 6)),
        obj("Cab", [mesh("Box", YELLOW)], position=(0, 1.9, 2.1), scale=(2.4, 2, 1.7)),
        obj("Bed", [mesh("Box", (0.85, 0.62, 0.1))], position=(0, 1.8, -0.9), scale=(2.5, 1.6, 3.8)),
        obj("WheelFL", [mesh("Cylinder", (0.08, 0.08, 0.08))], position=(-1.3, 0.55, 2), rotation=(0, 0, 90),
            scale=(1.1, 0.5, 1.1)),
        obj("WheelFR", [mesh("Cylinder", (0.08, 0.08, 0.08))], position=(1.3, 0.55, 2), rotation=(0, 0, 90),
            scale=(1.1, 0.5, 1.1)),
        obj("WheelRL", [mesh("Cylinder", (0.08, 0.08, 0.08))], position=(-1.3, 0.55, -2), rotation=(0, 0, 90),
            scale=(1.1, 0.5, 1.1)),
        obj("WheelRR", [mesh("Cylinder", (0.08, 0.08, 0.08))], position=(1.3, 0.55, -2), rotation=(0, 0, 90),
            scale=(1.1, 0.5, 1.1)),
        obj("Arrow", position=(0, 4.4, 0), children=[
            obj("Shape", [mesh("Arrow", (0.2, 0.9, 0.3))], scale=(2, 0.3, 3.2)),
        ]),
        obj("CheckpointSparkle", [comp("ParticleSystem", loop=False, duration=2.5, emissionRate=40,
                                       color=[1, 0.85, 0.3])], position=(0, 3, 0), active=False),
    ], tag="Player", position=position, rotation=(0, yaw, 0))


def level_1():
    start = (0, 0, -75)
    # Up Avenue 1, round the corner into Street 2, along it to the soil tip.
    rings = [
        ("Checkpoint1", (0, 0, -48), 0),
        ("Checkpoint2", (0, 0, -18), 0),
        ("Checkpoint3", (4, 0, 12), 35),
        ("Checkpoint4", (30, 0, 20), 90),
        ("Checkpoint5", (56, 0, 20), 90),
    ]
    soil = (80, 0, 20)
    sub_level = obj("SubLevel1", children=[
        obj("StartPosition", position=start),
        dumper("Dumper", start, 0),
        obj("Checkpoints", children=[checkpoint(n, p, yaw) for n, p, yaw in rings]),
        obj("SoilLocation", [
            # Across the far half of the marker: the vehicle stops dead on touching it, so well inside.
            box_collider((5, 3, 1), (0, 1.5, 1.5), trigger=True),
            comp("ParkingPoint", confetti="Confetti", isfinalparking=True, gameEvent="asset:LevelCompleted_Main",
                 disablecontrolls="asset:Input_Disable", OffFinalArrow="../Dumper/Arrow",
                 FinalCameRotate="../FinalCam"),
        ], [
            obj("Marker", [mesh("Ring", (0.2, 0.9, 0.3))], position=(0, 0.06, 0), scale=(7, 1, 9)),
            obj("Confetti", [comp("ParticleSystem", loop=False, duration=4, emissionRate=80, color=[1, 0.9, 0.2])],
                position=(0, 4, 0), active=False),
        ], tag="parking", position=soil, rotation=(0, 90, 0)),
        obj("SoilHeap", [box_collider((12, 4, 9), (0, 2, 0))], [
            obj("Earth", [mesh("Sphere", SOIL)], position=(0, 0.5, 0), scale=(12, 7, 9)),
            obj("Patch", [ground_mesh((0.52, 0.38, 0.22))], position=(0, 0.04, -2), scale=(22, 1, 18)),
        ], position=(82, 0, 37)),
        obj("FinalCam", [comp("Camera")], position=(60, 16, 2), rotation=(30, 50, 0), active=False),
    ])
    return obj("Level_1", [comp(
        "Level", waitTimeToStart=5, StartPoint="IntroOverview", secondCam="IntroSoilLocation",
        thingsToHide=["IntroOverview"], inputScritable="asset:Input_Car")], [
        # The first shot looks up the avenue over the dumper, the second at where the soil goes.
        obj("IntroOverview", [comp("Camera")], position=(-14, 22, -100), rotation=(22, 20, 0)),
        obj("IntroSoilLocation", [comp("Camera")], position=(40, 20, -6), rotation=(25, 55, 0), active=False),
        sub_level,
    ])


# --------------------------------------------------------------------------------------------------------

def render(value, indent=0):
    # One line where it fits, else one member a line: short enough to read, long enough to diff.
    flat = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    if len(flat) + indent <= 116 or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + render(v, indent + 2) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + render(v, indent + 2) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def outputs():
    files = {
        CONTENT / "scenes" / "city__.json": gameplay_scene(),
        CONTENT / "scenes" / "city_TransportMode.json": gameplay_scene(),
        CONTENT / "resources" / "Levels" / "Level_1.json": level_1(),
    }
    for name, (synth, length) in SOUNDS.items():
        files[CONTENT / "assets" / (name + ".json")] = sound_asset(synth, length)
    return {path: render(value) + "\n" for path, value in files.items()}


def write_or_check(files, argv, script):
    """Writes each file's content; with --check only says which committed files differ (exit status 1)."""
    check = "--check" in argv
    stale = []
    for path, content in files.items():
        if check:
            if not path.exists() or path.read_text() != content:
                stale.append(path.relative_to(ROOT))
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(content)
    for path in stale:
        print("out of date: %s (run %s)" % (path, script))
    return 1 if stale else 0


def main(argv):
    return write_or_check(outputs(), argv, "tools/gen_gameplay_content.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
