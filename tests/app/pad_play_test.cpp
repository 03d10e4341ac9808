// What a gamepad does on each screen: which step keys its buttons press and which glyph a caption shows
// for a key, how the highlight moves over the buttons in reach, and what the screen is to the pad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/pad_play.h"
#include "parkingjam/player_control.h"
#include "platform/engine/engine.h"
#include "platform/input/touch_button.h"
#include "platform/physics/collider.h"
#include "platform/ui/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "support/ui_screen.h"

namespace {

using app::PadButton;
using platform::SceneObject;
using platform::Vec2;

// Looks up each button and expects its exact list of step keys. A carries four keys and the other
// face and shoulder buttons one each, while Start and Up must give an empty list rather than a
// fallback key.
TEST(PadBindings, FaceButtonsAndShouldersPressTheStepKeysOfTheTable) {
  struct Case {
    PadButton button;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {PadButton::A, {"M", "U", "F", "P"}}, {PadButton::B, {"N"}},  {PadButton::X, {"B"}},
      {PadButton::Y, {"V"}},                {PadButton::LeftShoulder, {"C"}}, {PadButton::RightShoulder, {"X"}},
      {PadButton::Start, {}},               {PadButton::Up, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.button));
    // The result is copied into a vector, so order counts as well as content: A must give M, U, F,
    // P in that sequence.
    const auto keys = app::padStepKeys(c.button);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.end()), c.keys);
  }
}

// The lookup in the other direction, from key to glyph. Several keys may share one glyph, as M, U,
// F and P all show A, and the driving keys show triggers or arrows. Q has no pad button, so it
// gives an empty string.
TEST(PadBindings, EachKeyTheControlsHoldHasTheGlyphOfItsPadButton) {
  struct Case {
    const char* key;
    const char* glyph;
  };
  const Case cases[] = {
      {"Up", "RT"}, {"Brake", "LT"}, {"Down", "\u25BC"}, {"Left", "\u25C0"}, {"Right", "\u25B6"},
      {"M", "A"},   {"U", "A"},      {"F", "A"},        {"P", "A"},        {"N", "B"},
      {"B", "X"},   {"V", "Y"},      {"C", "LB"},       {"X", "RB"},       {"Q", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(app::padGlyphForKey(c.key), c.glyph);
  }
}

using Screen = testing_support::UiScreen;

// The menu as the pad sees it: PLAY large in the middle, a column on each side, EXIT top right.
struct Menu : Screen {
  // Positions are offsets from the middle of the screen with y upwards. Only PLAY is given a size,
  // 500 by 200, and the first highlight depends on it being the largest.
  platform::Button* play = button("Play", "PLAY\n(P)", {0, 0}, {500, 200});
  platform::Button* settings = button("Settings", "SETTINGS\n(S)", {-700, 100});
  platform::Button* rate = button("Rate", "RATE US\n(R)", {-700, -100});
  platform::Button* more = button("More", "MORE GAMES\n(M)", {700, 100});
  platform::Button* exit = button("Exit", "EXIT\n(X)", {800, 450});
  platform::Button* gift = button("Gift", "FREE COINS\n(G)", {0, -250});
};

TEST(PadHighlight, StartsOnTheLargestButtonAndMovesToTheNearestInLineEachWay) {
  Menu m;
  EXPECT_EQ(app::firstHighlight(m.engine), m.play);
  struct Case {
    const char* name;
    platform::Button* from;
    PadButton way;
    platform::Button* to;
  };
  // The positions make these choices matter. SETTINGS and RATE US both lie 700 left of PLAY, one
  // 100 above and one 100 below, so moving left also settles a tie in favour of SETTINGS. To the
  // right, MORE GAMES at (700, 100) wins over EXIT at (800, 450), which is farther away and
  // farther out of line.
  const Case cases[] = {
      {"left of play", m.play, PadButton::Left, m.settings},
      {"right of play", m.play, PadButton::Right, m.more},
      {"under play", m.play, PadButton::Down, m.gift},
      {"under settings", m.settings, PadButton::Down, m.rate},
      {"above more games", m.more, PadButton::Up, m.exit},
      {"nothing left of settings: it stays", m.settings, PadButton::Left, m.settings},
      {"not a direction", m.play, PadButton::A, m.play},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The result is a button even when there is no move to make: the starting button comes back
    // for a direction with nothing in it and for a pad button that is not a direction.
    EXPECT_EQ(app::nextHighlight(m.engine, *c.from, c.way), c.to);
  }
}

// A dialog over the menu: the buttons under it are out of reach, and B goes back through its own.
TEST(PadHighlight, KeepsToTheButtonsInReachAndBPressesTheWayBack) {
  Menu m;
  // The plain menu has no button that counts as a way back, so the answer is null and a caller has
  // to allow for that.
  EXPECT_EQ(app::backButton(m.engine), nullptr);
  // The image spans the whole 1920 by 1080 screen and is created after the menu's buttons but
  // before the dialog's, so it covers the former and leaves YES and NO in reach.
  m.widget("Dim", {0, 0}, {1920, 1080})->addComponent<platform::Image>();
  platform::Button* yes = m.button("Yes", "YES\n(Y)", {-200, 0});
  platform::Button* no = m.button("No", "NO\n(N)", {200, 0});
  platform::Button* locked = m.button("Locked", "LOCKED\n(L)", {0, -300});
  // LOCKED lies above the dim image, so being not interactable is what keeps it out of the list.
  locked->interactable = false;
  EXPECT_EQ(app::buttonsInReach(m.engine), (std::vector<platform::Button*>{yes, no}));
  EXPECT_EQ(app::nextHighlight(m.engine, *yes, PadButton::Right), no);
  // GIFT and LOCKED both lie lower than YES, one covered and the other disabled, so the highlight
  // has to stay where it is.
  EXPECT_EQ(app::nextHighlight(m.engine, *yes, PadButton::Down), yes);
  EXPECT_EQ(app::backButton(m.engine), no);
}

TEST(PadCaptions, ShowThePadsGlyphWhileThePadIsInUse) {
  Screen s;
  platform::TouchButton* go = s.touch("Go", "Up", "GO\n(W)", {-600, -300});
  platform::TouchButton* swing = s.touch("Swing", "M", "SWING\n(M)", {-300, -300});
  // This button's own caption is empty. Its key is drawn by a child object as a bare N without
  // brackets, a form the caption code must also recognise.
  platform::TouchButton* step = s.touch("Step0", "N", "", {0, -300});
  SceneObject* stepKey = s.widget("Key", {0, 0}, {160, 160}, &step->object());
  platform::Button* play = s.button("Play", "PLAY\n(P)", {0, 0});
  platform::Button* pause = s.button("Pause", "II\n(ESC)", {800, 400});
  platform::Button* home = s.button("Home", "HOME\n(H)", {0, 300});
  SceneObject* title = s.widget("Title", {0, 450}, {600, 100});
  // A button's caption sits on the first child of its transform, so the cases pass that child,
  // whereas the touch buttons are passed as the object itself. The caption code must find the
  // owning button from either.
  auto label = [](platform::Button* b) -> SceneObject& { return b->object().transform().children()[0]->object(); };

  app::PadLook pad;
  pad.glyphs = true;
  pad.highlighted = play;
  pad.pauseButton = pause;
  struct Case {
    const char* name;
    const char* text;
    const SceneObject* on;
    const char* shown;
  };
  // The bracketed key is swapped for a glyph according to the owner: W becomes RT because the GO
  // button holds Up, not because of the letter shown. A button that is neither highlighted nor the
  // pause button loses the whole bracketed line, so HOME stands alone. The title keeps its (1),
  // since it belongs to no button.
  const Case cases[] = {
      {"a drive pad's label", "GO\n(W)", &go->object(), "GO\n(RT)"},
      {"a step button's label", "SWING\n(M)", &swing->object(), "SWING\n(A)"},
      {"a step button's bare key", "N", stepKey, "B"},
      {"the highlighted button", "PLAY\n(P)", &label(play), "PLAY\n(A)"},
      {"the pause button", "II\n(ESC)", &label(pause), "II\n(\u2630)"},
      {"any other button: no mark", "HOME\n(H)", &label(home), "HOME"},
      {"a text of no button", "LEVEL (1)", title, "LEVEL (1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(app::shownCaption(c.text, *c.on, pad), c.shown);
  }
  // The keyboard used last: every caption as written.
  pad.glyphs = false;
  // The highlighted and pause buttons are still set in the look, so the glyph flag alone decides
  // whether captions change.
  EXPECT_EQ(app::shownCaption("SWING\n(M)", swing->object(), pad), "SWING\n(M)");
  EXPECT_EQ(app::shownCaption("HOME\n(H)", label(home), pad), "HOME\n(H)");
}

TEST(PadScreens, ControlsInReachDriveAVehicleInSightIsPickedAnythingElseIsAMenu) {
  {
    Screen s;
    s.button("Pause", "II\n(ESC)", {800, 400});
    platform::TouchButton* go = s.touch("Go", "Up", "GO\n(W)", {600, -300});
    // The pause button is in reach as well, so a touch control takes precedence over a plain
    // button when the screen is classified.
    EXPECT_EQ(app::padScreenOf(s.engine), app::PadScreen::Controls);
    // The pause panel over the controls: they are out of reach.
    s.widget("PausePanel", {0, 0}, {1920, 1080})->addComponent<platform::Image>();
    EXPECT_EQ(app::padScreenOf(s.engine), app::PadScreen::Menu);
    (void)go;
  }
  {
    Screen s;
    SceneObject* camera = s.engine.createObject("Camera");
    camera->transform().setPosition({0, 20, 0});
    // Pitched 90 degrees from 20 units up, the camera looks straight down at the origin, where the
    // vehicle is left by default. It therefore projects to the middle of the screen, 960 by 540.
    camera->transform().setEulerAngles({90, 0, 0});
    camera->addComponent<platform::Camera>();
    SceneObject* vehicle = s.engine.createObject("Vehicle");
    vehicle->setTag("Player");
    vehicle->addComponent<platform::BoxCollider>()->setSize({0.6f, 0.8f, 1.4f});
    vehicle->addComponent<parkingjam::PlayerControl>();
    s.button("Pause", "II\n(ESC)", {800, 400});
    const std::vector<app::PadVehicle> lot = app::vehiclesInReach(s.engine);
    // An assertion that ends the test on failure, because the lines after it index the first
    // element and would read past the end of an empty list.
    ASSERT_EQ(lot.size(), 1u);
    EXPECT_EQ(lot[0].object.get(), vehicle);
    EXPECT_NEAR(lot[0].at.x, 960, 1);
    EXPECT_NEAR(lot[0].at.y, 540, 1);
    // A vehicle in reach outranks the pause button, just as the touch control did above.
    EXPECT_EQ(app::padScreenOf(s.engine), app::PadScreen::Lot);
    // The result panel over the lot: its buttons are the menu now.
    s.widget("Success", {0, 0}, {1920, 1080})->addComponent<platform::Image>();
    EXPECT_EQ(app::padScreenOf(s.engine), app::PadScreen::Menu);
  }
}

}  // namespace
