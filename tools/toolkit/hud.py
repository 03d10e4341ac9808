"""The gameplay scenes' HUD: the top bar, the mission statement, the result and pause panels, the
loading and ad-break panels, the screen wipe, and the input switcher with one panel per machine.

A mode adds its control panel with one `Panel` entry in PANELS (the switcher field that holds it, the
object, and any inner parts the switcher holds too) and its input channel in CHANNELS.
"""

from . import palette as colour
from .blocks import audio, call, comp, obj
from .ui import button, hud_call, keyed, label, panel, rect, stretch, text


class Panel:
    """One of the input switcher's panels: the switcher field `field` holds the object `name`, built by
    `make()` (or the template UI/`name` when `make` is None); `inner` maps more switcher fields to parts
    inside it."""

    def __init__(self, field, name, make=None, inner=None):
        self.field, self.name, self.make, self.inner = field, name, make, inner or {}

    def build(self):
        if self.make:
            return self.make()
        # A machine's own panel, kept under content/resources/UI/ by the name the switcher knows it by.
        return {"template": "UI/" + self.name, "name": self.name, "active": False}


def driving_controls():
    # The driving pad every machine drives with (toolkit/panels.py).
    return {"template": "UI/MachineDrivePad", "name": "CarControls", "active": False}


def empty_panel(name):
    # Filled by the machine that uses it.
    return lambda: obj(name, [stretch()], active=False)


PANELS = [
    Panel("carControlls", "CarControls", driving_controls),
    Panel("excavatorControlls", "ExcavatorControls"),
    Panel("dumperControlls", "DumperControls"),
    Panel("levelerControlls", "LevelerControls"),
    Panel("DumperStoneControlls", "DumperStoneControls", empty_panel("DumperStoneControls")),
    Panel("RollerControlls", "RollerControls"),
    # Truck loading and water-tank filling share this panel, each with its own inner part.
    Panel("DumperLoadControlls", "DumperLoadControls", inner={
        "DumperLoadSubControls": "DumperLoadSubControls", "WaterTankFillControlls": "WaterTankFillControls"}),
    Panel("AsphaltMixturesUnloadControlls", "AsphaltMixturesUnloadControls"),
    Panel("WaterSprayControlls", "WaterSprayControls"),
    Panel("CraneControlls", "CraneControls"),
]

# The switcher's channel fields and the input-channel assets they listen to.
CHANNELS = {
    "carLevel": "Input_Car",
    "excavator": "Input_Excavator",
    "disablecontrolls": "Input_Disable",
    "dumper": "Input_DumperUnload",
    "dumperLoad": "Input_DumperLoad",
    "leveler": "Input_Leveler",
    "Roller": "Input_Roller",
    "AsphaltMixturesUnload": "Input_AsphaltMixturesUnload",
    "WaterSpray": "Input_WaterSpray",
    "FillWaterTank": "Input_FillWaterTank",
    "Crane": "Input_Crane",
}


def input_switcher(panels=PANELS):
    fields = {}
    for p in panels:
        fields[p.field] = p.name
        for field, part_name in p.inner.items():
            fields[field] = p.name + "/" + part_name
    for field, channel in CHANNELS.items():
        fields[field] = "asset:" + channel
    fields["GameHudControllerOBJ"] = "/GameHUD"
    return obj("Controls", [stretch(), comp("InputControllerManager", **fields)], [p.build() for p in panels])


# --- the panels --------------------------------------------------------------------------------------------

ROAD_THUMBS = ["thumb_road_%02d" % (i + 1) for i in range(11)]
BRIDGE_THUMBS = ["thumb_bridge_%02d" % (i + 1) for i in range(11)]


def mission_statement():
    play_place = lambda: rect((0.5, 0), (180, 50), (420, 160), (0.5, 0))
    typing = obj("Briefing", [
        rect((0.5, 0.5), (230, 40), (980, 560)),
        text("", 40, colour.WHITE, "Left"),
        audio("Sound_Typing", 0.6, loop=True, play_on_enable=True),
        comp("AutoType", PlayButton="../PlayButton", letterPause=0.2, CurrImageMode1="../Thumbnail1",
             CurrImageMode2="../Thumbnail2", ThambnailsAllMode1=ROAD_THUMBS, Mode2ThambnailsAll=BRIDGE_THUMBS,
             SkipButton="../ShowAll"),
    ], active=True)
    # While the letters come, a press anywhere on the card (or P, the key PLAY takes after it) shows the
    # whole briefing and then PLAY; its caption waits where PLAY will come.
    show_all = obj("ShowAll", [stretch(), comp("Image", color=[0, 0, 0, 0]),
                               comp("Button", onClick=[call("../Briefing", "AutoType", "ShowWholeText")])], [
        obj("Label", [play_place(), text(keyed("SHOW ALL", "P"), 44, colour.GOLD)]),
    ], active=False)
    return panel("MissionStatement", stretch(), colour.DIM, active=False, children=[
        panel("Card", rect((0.5, 0.5), (0, 0), (1600, 860)), colour.PANEL_BG, active=True, children=[
            label("Title", "MISSION", rect((0.5, 1), (0, -50), (800, 100), (0.5, 1)), 72, colour.GOLD),
            # The level's picture (content/assets/thumb_road_NN.png, thumb_bridge_NN.png), in its own colours.
            panel("Thumbnail1", rect((0, 0.5), (80, 40), (440, 440), (0, 0.5)), colour.WHITE, active=True),
            panel("Thumbnail2", rect((0, 0.5), (80, 40), (440, 440), (0, 0.5)), colour.WHITE),
            typing,
            show_all,
            button("PlayButton", keyed("PLAY", "P"), [hud_call("StartGame")], play_place(), colour.GREEN, 56,
                   active=False),
        ]),
    ])


def result_panel(name, title, title_color, rows, buttons):
    return panel(name, stretch(), colour.DIM, children=[
        panel("Card", rect((0.5, 0.5), (0, 0), (1100, 820)), colour.PANEL_BG, active=True, children=[
            label("Title", title, rect((0.5, 1), (0, -50), (1000, 120), (0.5, 1)), 84, title_color),
            *rows,
            *buttons,
        ]),
    ])


def win_panel():
    def caption(name, value, y, size):
        return label(name, value, rect((0.5, 1), (-200, y), (500, 70), (0.5, 1)), size)

    def amount(name, y, size, value="0"):
        return label(name, value, rect((0.5, 1), (250, y), (360, 70), (0.5, 1)), size, colour.GOLD)

    rows = [
        caption("RewardCaption", "LEVEL REWARD", -200, 44),
        amount("LevelReward", -200, 56),
        caption("TotalCaption", "TOTAL COINS", -280, 44),
        amount("TotalCoins", -280, 56),
        # Shown once the win video has paid out, with what it paid.
        obj("VideoBonus", [stretch()], [
            caption("VideoCaption", "VIDEO BONUS", -360, 40),
            amount("RewardvideoCoins", -360, 52, ""),
        ], active=False),
    ]
    buttons = [
        # The caption says the amount, written by the controller; the key has a line of its own below it.
        button("DoubleReward", "GET 0 COINS", [hud_call("ShowRewardvideo2x", True)],
               rect((0.5, 0), (0, 215), (640, 160), (0.5, 0)), colour.GOLD, 48, children=[
                   label("Key", "(G)", rect((0.5, 0), (0, 6), (300, 50), (0.5, 0)), 36, colour.INK)]),
        button("Home", keyed("HOME", "H"), [hud_call("ShowStringHome", "Win"), hud_call("homeButton")],
               rect((0.5, 0), (-330, 50), (300, 140), (0.5, 0)), caption_size=48),
        button("Restart", keyed("RESTART", "R"), [hud_call("ShowStringRestart", "Win"), hud_call("restartButton")],
               rect((0.5, 0), (0, 50), (300, 140), (0.5, 0)), caption_size=48),
        button("Next", keyed("NEXT", "N"), [hud_call("NexLevelBtn")], rect((0.5, 0), (330, 50), (300, 140), (0.5, 0)),
               colour.GREEN, 48),
    ]
    return result_panel("WinPanel", "LEVEL COMPLETE", colour.GOLD, rows, buttons)


def fail_panel():
    buttons = [
        button("Home", keyed("HOME", "H"), [hud_call("ShowStringHome", "Fail"), hud_call("homeButton")],
               rect((0.5, 0), (-330, 50), (300, 140), (0.5, 0)), caption_size=48),
        button("Restart", keyed("RESTART", "R"), [hud_call("ShowStringRestart", "Fail"), hud_call("restartButton")],
               rect((0.5, 0), (0, 50), (300, 140), (0.5, 0)), caption_size=48),
        button("Continue", keyed("CONTINUE", "C"), [hud_call("ContinueAfterFail")],
               rect((0.5, 0), (330, 50), (300, 140), (0.5, 0)), colour.GREEN, 48),
    ]
    rows = [
        label("Hint", "THE MISSION WAS NOT COMPLETED", rect((0.5, 0.5), (0, 110), (1000, 100)), 44),
        label("ContinueHint", "CONTINUE GOES BACK TO THE LAST CHECKPOINT", rect((0.5, 0.5), (0, 10), (1000, 80)), 34),
    ]
    return result_panel("FailPanel", "LEVEL FAILED", colour.FAIL_RED, rows, buttons)


def pause_panel():
    buttons = [
        button("Resume", keyed("RESUME", "ESC"), [hud_call("resumeButton")], rect((0.5, 0.5), (0, 100), (460, 150)),
               colour.GREEN),
        button("Restart", keyed("RESTART", "R"), [hud_call("ShowStringRestart", "Pause"), hud_call("restartButton")],
               rect((0.5, 0.5), (0, -70), (460, 150))),
        button("Home", keyed("HOME", "H"), [hud_call("ShowStringHome", "Pause"), hud_call("homeButton")],
               rect((0.5, 0.5), (0, -240), (460, 150))),
    ]
    return result_panel("PausePanel", "PAUSED", colour.WHITE, [], buttons)


def continue_panel():
    return panel("ContinuePanel", stretch(), colour.DIM, children=[
        panel("Card", rect((0.5, 0.5), (0, 0), (900, 480)), colour.PANEL_BG, active=True, children=[
            label("Title", "WELL DONE", rect((0.5, 1), (0, -50), (800, 110), (0.5, 1)), 72, colour.GOLD),
            button("Continue", keyed("CONTINUE", "C"), [hud_call("ContinueButtom")],
                   rect((0.5, 0), (0, 60), (460, 150), (0.5, 0)), colour.GREEN),
        ]),
    ])


def loading_panel():
    return panel("LoadingPanel", stretch(), (0.04, 0.05, 0.07, 1), children=[
        label("Caption", "LOADING...", rect((0.5, 0.5), (0, 0), (900, 140)), 72),
    ])


def delay_panel():
    # Counts down before an interstitial; its bar empties in real time.
    return panel("DelayPanel", stretch(), colour.DIM, extra=[comp("panelDelay", Bar="Card/Bar", TimeDelay=2)], children=[
        panel("Card", rect((0.5, 0.5), (0, 0), (800, 300)), colour.PANEL_BG, active=True, children=[
            label("Caption", "AD IN A MOMENT", rect((0.5, 1), (0, -40), (700, 100), (0.5, 1)), 52),
            obj("Bar", [rect((0.5, 0), (0, 60), (600, 40), (0.5, 0)), comp("Slider", interactable=False, value=1)]),
        ]),
    ])


# The top row hangs this far below the screen's top edge, under the strip the two small banners take in
# the top corners (the client's ad places: 75 tall, 12 from the edge).
TOP_ROW = -105


def top_bar():
    return [
        panel("CoinBar", rect((0, 1), (30, TOP_ROW), (360, 110)), colour.PANEL_BG, active=False, children=[
            label("Icon", "COINS", rect((0, 0.5), (20, 0), (140, 80), (0, 0.5)), 36, colour.GOLD),
            label("Amount", "0", rect((1, 0.5), (-20, 0), (190, 80), (1, 0.5)), 52, colour.WHITE),
        ]),
        button("Pausebutton", keyed("II", "ESC"), [hud_call("pauseFun")], rect((1, 1), (-30, TOP_ROW), (130, 130)),
               colour.WHITE, 36,
               active=False),
        # The gift: a video for coins, said as a phone game says it; quieter than the controls.
        button("RewardGift", keyed("WATCH VIDEO", "G"), [hud_call("ShowRewardvideo2x", False)],
               rect((1, 1), (-190, TOP_ROW), (300, 130)), colour.PANEL_BG, 36, active=False, ink=colour.GOLD, children=[
                   label("Amount", "400 Coins", rect((0.5, 0), (0, -50), (300, 50), (0.5, 0)), 34, colour.GOLD),
               ]),
    ]


def screen_wipe():
    # The wipe between sub-levels covers the play view and every panel of it (the controls, the task bar,
    # the coins and the pause button): while it plays no key counts as held, and an empty wipe takes no
    # press. The dialogs stay above it, the ad break's notice and loading panel among them.
    return obj("ScreenWipe", [
        stretch(),
        comp("Image", color=list(colour.WIPE), kind="Filled", fillMethod="Horizontal", fillAmount=0),
        comp("UIFadeing", enabled=False, image="."),
    ])


def hud(panels=PANELS):
    win = "Canvas/WinPanel/Card/"
    controller = comp(
        "GameHudController",
        ClickSound="Sounds/Click", WinSound="Sounds/Win", FailSound="Sounds/Fail", SuccessSoundVoice="Sounds/Voice",
        GameplaySound="Sounds/Gameplay", levelcompletd="Canvas/WinPanel", failPanel="Canvas/FailPanel",
        pausePanel="Canvas/PausePanel", Pausebutton="Canvas/Pausebutton", LoadingPanel="Canvas/LoadingPanel",
        MissionStatement="Canvas/MissionStatement", cuntinuePanel="Canvas/ContinuePanel", CoinBar="Canvas/CoinBar",
        RewardGift="Canvas/RewardGift", levelcontainer="/LevelContainer", Inputs="Canvas/Controls",
        SuccessSounds=["asset:Sound_Success1", "asset:Sound_Success2", "asset:Sound_Success3"],
        EncourageSounds=["asset:Sound_Encourage1", "asset:Sound_Encourage2", "asset:Sound_Encourage3"],
        LevelReward=win + "LevelReward", RewardvideoCoins=win + "VideoBonus/RewardvideoCoins", VideoBonus=win + "VideoBonus", TotalCoins=win + "TotalCoins",
        TotalConsGamePlay="Canvas/CoinBar/Amount", rewardGift1="Canvas/RewardGift/Amount",
        SuccessReward=win + "DoubleReward/Label", panelDelay="Canvas/DelayPanel",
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
    canvas = obj("Canvas", [stretch()], [
        input_switcher(panels),
        *top_bar(),
        screen_wipe(),
        mission_statement(),
        continue_panel(),
        pause_panel(),
        win_panel(),
        fail_panel(),
        delay_panel(),
        loading_panel(),
    ])
    return obj("GameHUD", [controller], [sounds, listener, canvas])
