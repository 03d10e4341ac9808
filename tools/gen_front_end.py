#!/usr/bin/env python3
"""Writes the front end's scenes: the splash screen, the main menu and the level selection.

    tools/gen_front_end.py            # rewrites the files below
    tools/gen_front_end.py --check    # exit 1 when a committed file differs from what it would write

  content/scenes/Startup.json         the splash: a loading bar on a fixed time, the version, then the menu
  content/scenes/MainMenu.json        the menu and its panels, the mode selection, the play reminder
  content/scenes/LevelSelection.json  the eleven level buttons of each of road, bridge and transport

Every button names its action in capitals with the key that presses it under it, as the play view's do.
The splash, the menu and the level selection stand over the game's own town, drawn by the same renderer:
a camera circles the new road slowly while a roller works along it.
"""

from toolkit import palette as colour
from toolkit.blocks import audio, call, comp, instance, obj, set_active
from toolkit.hud import TOP_ROW
from toolkit.machines import ROLLER
from toolkit.output import main, scene
from toolkit.town import NEW_ROAD_EAST, NEW_ROAD_WEST, NEW_ROAD_Z, new_road, town
from toolkit.ui import button, keyed, label, panel, rect, stretch, text

SKY = (0.13, 0.2, 0.3, 1)
CARD = (0.07, 0.09, 0.13, 0.94)
# The exit question and the settings: opaque, and lighter than the dimmed menu under them.
DIALOG = (0.2, 0.25, 0.34, 1)
LOCKED = (0.35, 0.37, 0.4, 1)
LEVELS = 11
# The keys of the level buttons, in level order.
LEVEL_KEYS = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "L"]

# The ad places stay free of every button and counter, as in the play view: the top row hangs at TOP_ROW,
# under the small banners in the top corners, and nothing reaches below ABOVE_MREC where the medium
# rectangle takes the bottom left corner (the client's ad places: 450 x 375, 12 from the edges).
ABOVE_MREC = 400

REMINDERS = [
    "Your crew is waiting on site. Come back and build!",
    "The road won't pave itself: your machines are ready.",
    "A new job is waiting in town. Hop in the cab!",
]


def pulse(enabled=True):
    # The highlight: the attention clip the play view's step buttons use.
    return comp("Animator", enabled=enabled, clips=["asset:Clip_StepButtonPulse"])


# --- the world behind the menus ----------------------------------------------------------------------------

# The point the menus' camera circles: the middle of the new road, a round in two minutes, from above the
# roofs. It looks at a point over the road, so the road and its roller sit low in the picture, under the
# buttons.
FLYOVER = dict(center=[(NEW_ROAD_EAST + NEW_ROAD_WEST) / 2, 0, NEW_ROAD_Z], radius=70, height=50, lookHeight=32,
               degreesPerSecond=3)
ROLLER_SPEED = 3  # walking pace, as a roller presses


def working_roller():
    """The roller pressing the new road's bed: up one half and back down the other, on a kinematic body
    so its drums and fans turn with the distance it goes."""
    x0, x1 = NEW_ROAD_WEST + 10, NEW_ROAD_EAST - 10
    lanes = (NEW_ROAD_Z - 2.5, NEW_ROAD_Z + 2.5)
    corners = [(x0, lanes[0]), (x1, lanes[0]), (x1, lanes[1]), (x0, lanes[1])]
    return obj("Site", children=[
        instance(ROLLER.looks, "Roller", components=[
            comp("Rigidbody", isKinematic=True),
            comp("PathMover", waypointRoot="../Route", speed=ROLLER_SPEED, loop=True, turnSpeed=45),
        ], position=(x0, 0, lanes[0]), rotation=(0, 90, 0)),
        obj("Route", children=[obj("Point%d" % (i + 1), position=(x, 0, z)) for i, (x, z) in enumerate(corners)]),
    ])


def world(start_angle):
    """The town under a slow camera, its new road and the roller at work on it."""
    return [
        obj("Sun", [comp("Light", intensity=1.1)], rotation=(50, -30, 0)),
        obj("MainCamera", [comp("Camera", backgroundColor=list(SKY), farClipPlane=600),
                           comp("MenuFlyover", startAngle=start_angle, **FLYOVER)]),
        town(),
        new_road(),
        working_roller(),
    ]


def click_sound():
    return obj("ClickSound", [audio("Sound_Click")])


def title(words, size=72, width=1100):
    # Between the corner buttons of the top row: gold on the HUD's dark card, as its MISSION and LEVEL
    # COMPLETE are, so it reads over the town.
    return panel("Title", rect((0.5, 1), (0, TOP_ROW), (width, 120), (0.5, 1)), colour.PANEL_BG, active=True, children=[
        label("Label", words, stretch(), size, colour.GOLD)])


def corner_button(name, caption, on_click, right, color, active=True):
    # EXIT and BACK: in the top row's corners, under the banners.
    anchor, x = ((1, 1), -40) if right else ((0, 1), 40)
    return button(name, caption, on_click, rect(anchor, (x, TOP_ROW), (260, 120), anchor), color, 40, active=active)


def loading(name, caption="LOADING...", hide_after=None, portrait=False):
    # With a time to hide after, the bar fills over it, on its track; without one nothing would fill it,
    # and the caption stands alone.
    children = [label("Caption", caption, rect((0.5, 0.5), (0, 60), (1000 if portrait else 1400, 140)),
                      60 if portrait else 72)]
    extra = []
    if hide_after:
        extra = [comp("panelDelay2", Bar="Bar", TimeDelay=hide_after)]
        children += [
            obj("Track", [rect((0.5, 0.5), (0, -60), (712, 48)), comp("Image", color=list(CARD))]),
            obj("Bar", [rect((0.5, 0.5), (0, -60), (700, 36)), comp("Image", color=list(colour.GOLD), kind="Filled",
                                                                  fillMethod="Horizontal", fillAmount=0)]),
        ]
    return panel(name, stretch(), (0.04, 0.05, 0.07, 1), extra=extra, children=children)


def delay_panel():
    # Counts down before an interstitial; its bar empties in real time.
    return panel("DelayPanel", stretch(), colour.DIM, extra=[comp("panelDelay", Bar="Card/Bar", TimeDelay=2)], children=[
        panel("Card", rect((0.5, 0.5), (0, 0), (800, 300)), colour.PANEL_BG, active=True, children=[
            label("Caption", "AD IN A MOMENT", rect((0.5, 1), (0, -40), (700, 100), (0.5, 1)), 52),
            obj("Bar", [rect((0.5, 0), (0, 60), (600, 40), (0.5, 0)), comp("Slider", interactable=False, value=1)]),
        ]),
    ])


# --- the splash ----------------------------------------------------------------------------------------------

def startup():
    splash = comp("SplashController", progressSlider="Canvas/Bar/Fill", progressText="Canvas/Percent",
                  versionText="Canvas/Version", nextSceneName="MainMenu", fakeLoadingTime=5, maxAdWaitTime=10)
    canvas = obj("Canvas", [stretch()], [
        # The HUD's dark card behind the title, the bar and the percentage, the town round it.
        panel("Card", rect((0.5, 0.5), (0, 40), (1240, 560)), colour.PANEL_BG, active=True),
        panel("VersionCard", rect((1, 0), (-24, 20), (260, 80), (1, 0)), colour.PANEL_BG, active=True),
        label("Title", "ROAD CREW", rect((0.5, 0.5), (0, 200), (1400, 200)), 150, colour.GOLD),
        label("Tagline", "BUILD THE TOWN'S NEW ROAD", rect((0.5, 0.5), (0, 60), (1400, 80)), 52),
        panel("Bar", rect((0.5, 0.5), (0, -110), (960, 50)), CARD, active=True, children=[
            obj("Fill", [stretch(6), comp("Image", color=list(colour.GOLD), kind="Filled", fillMethod="Horizontal",
                                          fillAmount=0)]),
        ]),
        label("Percent", "0%", rect((0.5, 0.5), (0, -190), (400, 80)), 48),
        obj("Version", [rect((1, 0), (-40, 30), (400, 60), (1, 0)), text("v", 36, colour.WHITE, "Right")]),
    ])
    # The round starts a quarter before the menu's, which takes it up from there.
    return {"objects": [*world(-90), obj("Splash", [splash], [canvas])]}


# --- the main menu -----------------------------------------------------------------------------------------

def menu_call(method, arg=None):
    return call("/Menu", "MainMenu", method, arg)


# Each mode's picture on its card: the game's own screenshots (tools/render_mission_pictures.py).
MODE_PICTURES = {0: "mode_road", 1: "mode_bridge", 2: "mode_parking_jam", 4: "mode_transport"}
MODE_PICTURE = (372, 170)
# How tools/render_mission_pictures.py takes them: the picture's name -> mode, level, game time, the centre
# of the cut from the 1280 x 720 window and its size (the parking jam's portrait picture is 405 wide).
MODE_SHOTS = {
    "mode_road": (0, 1, 75, (640, 330), (744, 340)),
    "mode_bridge": (1, 2, 40, (640, 330), (744, 340)),
    "mode_transport": (4, 2, 48, (620, 330), (744, 340)),
    "mode_parking_jam": (2, 3, 6, (640, 290), (400, 183)),
}


def mode_lock(badge_name, value, key, opens):
    """What a locked card shows, all of it inside the video badge the menu hides when the mode opens: a lock
    over the picture saying what opens the mode, and the button offering the video."""
    width, height = MODE_PICTURE
    return obj(badge_name, [stretch()], [
        panel("Lock", rect((0.5, 1), (0, -14), MODE_PICTURE, (0.5, 1)), (0.04, 0.05, 0.07, 0.72), active=True,
              children=[
                  obj("Icon", [rect((0.5, 1), (0, -12), (76, 76), (0.5, 1)),
                               comp("Image", color=list(colour.WHITE), sprite="Icons/Lock")]),
                  label("Opens", opens, rect((0.5, 0), (0, 8), (width - 20, height - 100), (0.5, 0)), 28,
                        colour.GOLD),
              ]),
        button("Watch", keyed("UNLOCK: WATCH VIDEO", key), [menu_call("WatchRewardVideoToUnlockMode", value)],
               rect((0.5, 0), (0, 12), (376, 100), (0.5, 0)), colour.PANEL_BG, 30, ink=colour.GOLD),
    ])


def mode_card(name, caption, mode, x, pressable, lock=None):
    children = [
        obj("Picture", [rect((0.5, 1), (0, -14), MODE_PICTURE, (0.5, 1)),
                        comp("Image", color=list(colour.WHITE), sprite=MODE_PICTURES[mode])]),
        label("Caption", caption, rect((0.5, 1), (0, -190), (380, 84), (0.5, 1)), 36, colour.INK),
    ]
    if lock:
        children.append(mode_lock(*lock))
    return obj(name, [rect((0, 0.5), (x, 0), MODE_CARD, (0, 0.5)), comp("Image", color=list(colour.BUTTON)),
                      comp("Button", interactable=pressable, onClick=[menu_call("SelectMode", mode)]), pulse()],
               children)


def side_button(name, caption, method, right, y):
    # The links and the settings, two on each side of the play button, above the medium rectangle.
    anchor, x = ((1, 0), -60) if right else ((0, 0), 60)
    return button(name, caption, [menu_call(method)], rect(anchor, (x, y), (380, 140), anchor), colour.BUTTON, 44)


def main_panel():
    low, high = ABOVE_MREC + 20, ABOVE_MREC + 180
    return obj("MainMenuPanel", [stretch()], [
        title("ROAD CREW", 110, 860),
        button("Play", keyed("PLAY", "P"), [menu_call("OnPlay")], rect((0.5, 0.5), (0, 40), (560, 220)), colour.GREEN,
               80),
        obj("Gift", [rect((0.5, 0.5), (0, -190), (560, 170)), comp("Image", color=list(colour.PANEL_BG)),
                     comp("Button", onClick=[menu_call("ShowRewardvideo2x")])], [
            obj("Label", [rect((0.5, 1), (0, -10), (540, 100), (0.5, 1)),
                          text(keyed("FREE COINS: WATCH VIDEO", "G"), 38, colour.GOLD)]),
            label("Amount", "400 Coins", rect((0.5, 0), (0, 10), (540, 50), (0.5, 0)), 38, colour.GOLD),
        ]),
        side_button("Settings", keyed("SETTINGS", "S"), "OpenSettings", False, high),
        side_button("Rate", keyed("RATE US", "R"), "Rateuslink", False, low),
        side_button("MoreGames", keyed("MORE GAMES", "M"), "moreApps", True, high),
        side_button("Privacy", keyed("PRIVACY", "V"), "PrivacyPolicy", True, low),
        panel("CoinBar", rect((0, 1), (40, TOP_ROW), (420, 110)), colour.PANEL_BG, active=True, children=[
            label("Icon", "COINS", rect((0, 0.5), (20, 0), (140, 80), (0, 0.5)), 36, colour.GOLD),
            label("Amount", "0", rect((1, 0.5), (-20, 0), (240, 80), (1, 0.5)), 56, colour.GOLD),
        ]),
    ])


# The lists sit between the top row and ABOVE_MREC: the bar under them, the list, then the title.
LIST_BOTTOM = ABOVE_MREC + 40
LIST_HEIGHT = 400
MODE_CARD = (400, 380)


def scrolling_list(content_width, view_width, items):
    """The list of cards or level buttons that scrolls sideways under the title, and its scrollbar."""
    return [
        obj("List", [rect((0.5, 0), (0, LIST_BOTTOM), (view_width, LIST_HEIGHT), (0.5, 0)),
                     comp("Image", color=[0, 0, 0, 0.25]),
                     comp("ScrollView", content="Content", horizontal=True, vertical=False,
                          horizontalScrollbar="../Scroll")], [
            obj("Content", [rect((0, 0.5), (0, 0), (content_width, LIST_HEIGHT - 10), (0, 0.5))], items),
        ]),
        obj("Scroll", [rect((0.5, 0), (0, ABOVE_MREC + 5), (view_width, 26), (0.5, 0)),
                       comp("Image", color=list(colour.PANEL_BG)),
                       comp("Scrollbar", size=min(1, view_width / content_width))]),
    ]


def mode_selection():
    # The four cards fit side by side, so each mode's key reaches its card whatever the scroll says.
    gap = MODE_CARD[0] + 24
    cards = [
        mode_card("Mode1", keyed("ROAD", "1"), 0, 24, True),
        # The bridge opens once the road's ninth level is won (the tenth open), at the menu's next start.
        mode_card("Mode2", keyed("BRIDGE", "2"), 1, 24 + gap, False,
                  ("WatchVideoMode2", 1, "U", "OPENS WHEN YOU WIN\nROAD LEVEL 9")),
        # The parking jam opens by the bridge's ninth level only while the road's is not yet won, so what
        # opens it for every player is the video.
        mode_card("Mode3", keyed("PARKING JAM", "3"), 2, 24 + 2 * gap, False,
                  ("WatchVideoMode3", 2, "J", "WATCH A VIDEO\nTO OPEN IT")),
        mode_card("Mode4", keyed("TRANSPORT", "4"), 4, 24 + 3 * gap, True),
    ]
    width = 24 + 4 * gap
    return obj("ModeSelection", [stretch()], [title("CHOOSE A MODE"), *scrolling_list(width, width, cards)],
               active=False)


def exit_panel():
    return panel("ExitPanel", stretch(), colour.DIM, children=[
        panel("Card", rect((0.5, 0.5), (0, 0), (900, 460)), DIALOG, active=True, children=[
            label("Question", "LEAVE THE GAME?", rect((0.5, 1), (0, -50), (800, 110), (0.5, 1)), 64),
            button("Yes", keyed("YES", "Y"), [menu_call("yesButton")], rect((0.5, 0), (-200, 60), (320, 160), (0.5, 0)),
                   colour.FAIL_RED, 52),
            button("No", keyed("NO", "N"), [menu_call("noButton")], rect((0.5, 0), (200, 60), (320, 160), (0.5, 0)),
                   colour.GREEN, 52),
        ]),
    ])


# The picture quality the settings offer: the game's own choice first, then the levels lowest first.
QUALITY_CHOICES = [("AUTOMATIC", "A", -1), ("LOW", "L", 0), ("MEDIUM", "M", 1), ("HIGH", "H", 2), ("ULTRA", "U", 3)]


def setting_panel():
    # The card stays right of the medium rectangle's corner: AUTOMATIC on its own row, the levels under it. The
    # sound switch is the largest, so a pad's highlight starts there.
    def quality_button(caption, key, level, placement):
        return button("Quality" + caption.title(), keyed(caption, key),
                      [call("/Menu/Canvas/SettingPanel", "SettingsPanel", "ChooseQuality", level)], placement,
                      colour.WHITE, 40)

    (auto_caption, auto_key, auto_level), levels = QUALITY_CHOICES[0], QUALITY_CHOICES[1:]
    level_width, level_step = 215, 231
    quality = [quality_button(auto_caption, auto_key, auto_level, rect((0.5, 0.5), (0, -15), (360, 100)))]
    quality += [quality_button(caption, key, level,
                               rect((0.5, 0.5), ((i - (len(levels) - 1) / 2) * level_step, -135), (level_width, 100)))
                for i, (caption, key, level) in enumerate(levels)]
    switch = comp("SettingsPanel", SoundOn="Card/SoundOn", SoundOff="Card/SoundOff",
                  QualityButtons=["Card/" + q["name"] for q in quality], chosenColor=list(colour.GREEN) + [1],
                  idleColor=list(colour.WHITE) + [1])
    return panel("SettingPanel", stretch(), colour.DIM, extra=[switch], children=[
        panel("Card", rect((0.5, 0.5), (0, 0), (980, 780)), DIALOG, active=True, children=[
            label("Heading", "SETTINGS", rect((0.5, 1), (0, -25), (800, 90), (0.5, 1)), 64),
            label("Sound", "SOUND", rect((0.5, 0.5), (0, 235), (600, 50)), 40, colour.GOLD),
            button("SoundOn", keyed("SOUND ON", "O"), [menu_call("AudioONOff", False)],
                   rect((0.5, 0.5), (-190, 150), (340, 110)), colour.GREEN, 44),
            button("SoundOff", keyed("SOUND OFF", "F"), [menu_call("AudioONOff", True)],
                   rect((0.5, 0.5), (190, 150), (340, 110)), colour.WHITE, 44),
            label("Picture", "PICTURE QUALITY", rect((0.5, 0.5), (0, 65), (800, 50)), 40, colour.GOLD),
            *quality,
            button("Close", keyed("CLOSE", "C"), [set_active("/Menu/Canvas/SettingPanel", False)],
                   rect((0.5, 0), (0, 25), (340, 100), (0.5, 0)), colour.BUTTON, 44),
        ]),
    ])


def main_menu():
    controller = comp(
        "MainMenu", ClickSound="ClickSound", MainMenuPanel="Canvas/MainMenuPanel", LoadingPanel="Canvas/LoadingPanel",
        exitPanel="Canvas/ExitPanel", ModeSelection="Canvas/ModeSelection", SettingPanel="Canvas/SettingPanel",
        LoadingPortrait="Canvas/LoadingPortrait", ExitBtn="Canvas/ExitBtn", BackModeSelection="Canvas/BackModeSelection",
        Mode1="Canvas/ModeSelection/List/Content/Mode1", Mode2="Canvas/ModeSelection/List/Content/Mode2",
        Mode3="Canvas/ModeSelection/List/Content/Mode3", Mode4="Canvas/ModeSelection/List/Content/Mode4",
        ModeSelectionScroll="Canvas/ModeSelection/Scroll", TotalCoins="Canvas/MainMenuPanel/CoinBar/Amount",
        rewardGift1="Canvas/MainMenuPanel/Gift/Amount",
        WatchVideoMode2="Canvas/ModeSelection/List/Content/Mode2/WatchVideoMode2",
        WatchVideoMode3="Canvas/ModeSelection/List/Content/Mode3/WatchVideoMode3", panelDelay="Canvas/DelayPanel",
    )
    canvas = obj("Canvas", [stretch()], [
        main_panel(),
        mode_selection(),
        corner_button("ExitBtn", keyed("EXIT", "X"), [menu_call("exitButton")], True, colour.FAIL_RED),
        corner_button("BackModeSelection", keyed("BACK", "B"), [menu_call("BacktoMenu")], False, colour.WHITE,
                      active=False),
        exit_panel(),
        setting_panel(),
        delay_panel(),
        loading("LoadingPanel", hide_after=1.5),
        loading("LoadingPortrait", "LOADING THE PARKING JAM...", portrait=True),
    ])
    reminder = obj("Notifications", [comp("NotificationManager", messages=REMINDERS, Icons=[])])
    return {"objects": [*world(0), obj("Menu", [controller], [click_sound(), canvas]), reminder]}


# --- the level selection -------------------------------------------------------------------------------------

def selection_call(method, arg=None):
    return call("/LevelSelection", "LevelSelection", method, arg)


LEVEL_BUTTON = (280, 370)


def level_button(i, x):
    return obj("Level%d" % (i + 1), [
        rect((0, 0.5), (x, 0), LEVEL_BUTTON, (0, 0.5)), comp("Image", color=list(colour.BUTTON)),
        comp("Button", interactable=False, onClick=[selection_call("Leveling", i)]), pulse(False),
    ], [
        # Child 0 the lock, child 2 the glow: the level selection finds them by their place.
        obj("Lock", [rect((0.5, 0), (0, 20), (240, 90), (0.5, 0)), comp("Image", color=list(LOCKED))], [
            obj("Icon", [rect((0, 0.5), (8, 0), (60, 60), (0, 0.5)),
                         comp("Image", color=list(colour.WHITE), sprite="Icons/Lock")]),
            obj("Label", [rect((1, 0.5), (-8, 0), (160, 80), (1, 0.5)), text("LOCKED", 36, colour.WHITE)]),
        ]),
        obj("Label", [rect((0.5, 1), (0, -24), (260, 200), (0.5, 1)),
                      text(keyed("LEVEL\n%d" % (i + 1), LEVEL_KEYS[i]), 54, colour.INK)]),
        obj("Glow", [rect((0.5, 0), (0, 20), (240, 90), (0.5, 0)), comp("Image", color=list(colour.GREEN))], [
            obj("Label", [stretch(), text("PLAY NEXT", 38, colour.INK)]),
        ], active=False),
        # Shown by the level selection on a level already won: a tick and WON between the number and the
        # PLAY NEXT glow, which the first level shows too once every level is open.
        obj("Won", [rect((0.5, 0), (0, 116), (240, 48), (0.5, 0)), comp("Image", color=list(colour.PANEL_BG))], [
            obj("Tick", [rect((0, 0.5), (10, 0), (40, 40), (0, 0.5)),
                         comp("Image", color=list(colour.GREEN), sprite="Icons/Check")]),
            obj("Label", [rect((1, 0.5), (-10, 0), (170, 44), (1, 0.5)), text("WON", 32, colour.GREEN)]),
        ], active=False),
    ])


def level_list(name, heading):
    # The room at both ends lets the scroll positions the level selection sets show the highlighted
    # button whole, the first one too.
    gap, ends = LEVEL_BUTTON[0] + 30, 130
    width = 2 * ends + (LEVELS - 1) * gap + LEVEL_BUTTON[0]
    buttons = [level_button(i, ends + i * gap) for i in range(LEVELS)]
    return obj(name, [stretch()], [title(heading), *scrolling_list(width, 1720, buttons)], active=False)


def level_selection():
    lists = "Canvas/%s/List/Content/Level%d"
    controller = comp(
        "LevelSelection", ClickSound="ClickSound", loadingPannel="Canvas/LoadingPanel",
        Mode1LevelPanel="Canvas/Mode1LevelPanel", Mode2LevelPanel="Canvas/Mode2LevelPanel",
        Mode4LevelPanel="Canvas/Mode4LevelPanel", BackLoading="Canvas/BackLoading",
        Levels=[lists % ("Mode1LevelPanel", i + 1) for i in range(LEVELS)],
        Mode2Levels=[lists % ("Mode2LevelPanel", i + 1) for i in range(LEVELS)],
        Mode4Levels=[lists % ("Mode4LevelPanel", i + 1) for i in range(LEVELS)],
        Mode1LevelSlider="Canvas/Mode1LevelPanel/Scroll", Mode2LevelSlider="Canvas/Mode2LevelPanel/Scroll",
        Mode4LevelSlider="Canvas/Mode4LevelPanel/Scroll", panelDelay="Canvas/DelayPanel",
    )
    canvas = obj("Canvas", [stretch()], [
        level_list("Mode1LevelPanel", "ROAD: CHOOSE A LEVEL"),
        level_list("Mode2LevelPanel", "BRIDGE: CHOOSE A LEVEL"),
        level_list("Mode4LevelPanel", "TRANSPORT: CHOOSE A LEVEL"),
        corner_button("Back", keyed("BACK", "B"), [selection_call("back")], False, colour.WHITE),
        delay_panel(),
        loading("LoadingPanel"),
        loading("BackLoading", "BACK TO THE MENU..."),
    ])
    # The camera takes up the round a quarter on from where the menu starts it.
    return {"objects": [*world(90), obj("LevelSelection", [controller], [click_sound(), canvas])]}


def outputs():
    return {scene("Startup"): startup(), scene("MainMenu"): main_menu(), scene("LevelSelection"): level_selection()}


if __name__ == "__main__":
    main(outputs, "tools/gen_front_end.py")
