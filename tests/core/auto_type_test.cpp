// The mission statement's typed briefing and its level thumbnail.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "core/auto_type.h"
#include "core/progress_keys.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"
#include "platform/store/kv_store.h"
#include "platform/ui/audio.h"
#include "platform/ui/widgets.h"

using namespace platform;
using namespace core;

namespace {

// The mission statement panel as the HUD shows it: hidden until opened, the label with its typing sound
// and the typer, the two thumbnails and the play button.
struct MissionStatement {
  // The panel goes inactive before it has children, so nothing wired below starts typing until
  // open() turns the panel on. By then the typer's buttons, images and thumbnail lists are in
  // place.
  explicit MissionStatement(Engine& engine) : engine(engine) {
    panel = engine.createObject("MissionStatement");
    panel->setActive(false);
    thumb1 = engine.createObject("Thumbnail", panel)->addComponent<Image>();
    thumb2 = engine.createObject("BridgeThumbnail", panel)->addComponent<Image>();
    thumb1->setSprite("none");
    thumb2->setSprite("none");
    play = engine.createObject("PlayButton", panel);
    play->setActive(false);
    skip = engine.createObject("Skip", panel);
    skip->setActive(false);
    SceneObject* text = engine.createObject("Briefing", panel);
    label = text->addComponent<Text>();
    typing = text->addComponent<AudioSource>();
    typing->setEnabled(false);
    typer = text->addComponent<AutoType>();
    typer->PlayButton = play;
    typer->SkipButton = skip;
    typer->CurrImageMode1 = thumb1;
    typer->CurrImageMode2 = thumb2;
    // An entry's number is its index, so road_3 on an image tells both the list and the level it
    // came from. Level 11 is the first past the end.
    for (int i = 0; i < 11; ++i) {  // a thumbnail for each of a mode's eleven levels
      typer->ThambnailsAllMode1.push_back("road_" + std::to_string(i));
      typer->Mode2ThambnailsAll.push_back("bridge_" + std::to_string(i));
    }
  }
  // The mode and level must be in the store before the panel goes active, because the typer reads
  // them as it is enabled. The first letter and the thumbnail are in place when this returns.
  void open(GameMode mode, int level) {
    prefs().setInt(keys::SelectedMode, static_cast<int>(mode));
    prefs().setInt(keys::CurrentLevel, level);
    panel->setActive(true);
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) engine.tick();
  }
  // Typed without pauses, to the end.
  std::string typedFully(GameMode mode, int level) {
    // Set before open(), which starts the typing. At a letter a frame, 400 frames are enough for
    // the longest briefing counted here, 261 letters.
    typer->letterPause = 0;
    open(mode, level);
    ticks(400);
    return label->text;
  }

  // Held by reference, with bare pointers to objects made by that engine, so the engine must be
  // declared first and outlive this struct.
  Engine& engine;
  SceneObject* panel;
  Image* thumb1;
  Image* thumb2;
  SceneObject* play;
  SceneObject* skip;
  Text* label;
  AudioSource* typing;
  AutoType* typer;
};

// With f frames a letter, letter k lands (k - 1) * f frames after opening, and the play button
// comes at n * f for n letters. Bridge 0 has 122 letters at 12 frames, so its last letter lands at
// frame 1452 and the button at 1464, 24.4 s in.
TEST(AutoTypeTest, LettersComeAPauseApartThenThePlayButtonAPauseAfterTheLast) {
  struct Case {
    const char* name;
    GameMode mode;
    int level;
    size_t letters;
    int framesPerLetter;  // 1: a letter a frame; 12: the 0.2 s pause at 60 frames a second
  };
  const Case cases[] = {
      {"road 4", GameMode::Road, 4, 225, 1},
      {"road 5", GameMode::Road, 5, 195, 1},
      {"road 8", GameMode::Road, 8, 261, 1},
      {"transport 4", GameMode::Transport, 4, 225, 1},
      {"road 0", GameMode::Road, 0, 159, 12},
      {"bridge 0", GameMode::Bridge, 0, 122, 12},
      {"bridge 4, no quick typing in bridge mode", GameMode::Bridge, 4, 126, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    MissionStatement m(engine);
    const double opened = engine.time().time;
    m.open(c.mode, c.level);
    EXPECT_EQ(m.label->text.size(), 1u) << "the first letter at once";
    EXPECT_TRUE(m.typing->enabled()) << "the typing sound while letters appear";
    m.ticks(c.framesPerLetter);
    EXPECT_EQ(m.label->text.size(), 2u);
    // Two letters are in already, hence the - 2: road 0 has 157 left, which take 157 * 12 = 1884
    // frames.
    m.ticks((static_cast<int>(c.letters) - 2) * c.framesPerLetter);
    EXPECT_EQ(m.label->text.size(), c.letters);
    EXPECT_TRUE(m.typing->enabled());
    // One frame short of the pause. At a letter a frame this runs no frame at all, so the button
    // is checked in the very frame that brought the last letter.
    m.ticks(c.framesPerLetter - 1);
    EXPECT_FALSE(m.play->activeSelf());
    m.ticks(1);
    EXPECT_TRUE(m.play->activeSelf()) << "a pause after the last letter";
    EXPECT_FALSE(m.typing->enabled());
    EXPECT_NEAR(engine.time().time - opened, c.letters * c.framesPerLetter / 60.0, 1e-3);
    m.ticks(60);
    EXPECT_EQ(m.label->text.size(), c.letters);
  }
}

// A press on the briefing puts the rest of the text in at once and ends the typing as its last letter
// would; a press once it has ended changes nothing.
TEST(AutoTypeTest, APressShowsTheWholeTextAndThenThePlayButton) {
  struct Case {
    const char* name;
    int framesBefore;  // typing before the press, at 12 frames a letter
  };
  const std::string whole =
      "Helo, \n\nThis is Your First Task, \n Lets Get Started, First You Have to Take Cran and Load it On Ship. Now "
      "Hurry up And Go.";
  // Bridge 0 has 122 letters and the first needs no wait, so 61 * 12 frames leave 62 letters on
  // the label, and 121 * 12 put the last one there with the button still a pause away. The final
  // row presses five frames after the button came up.
  for (const Case c : {Case{"at the first letter", 0}, Case{"halfway", 61 * 12}, Case{"at the last letter", 121 * 12},
                       Case{"after the end", 122 * 12 + 5}}) {
    SCOPED_TRACE(c.name);
    Engine engine;
    MissionStatement m(engine);
    m.open(GameMode::Bridge, 0);
    EXPECT_TRUE(m.skip->activeSelf()) << "the press area while letters are to come";
    m.ticks(c.framesBefore);
    m.typer->ShowWholeText();
    EXPECT_EQ(m.label->text, whole);
    EXPECT_TRUE(m.play->activeSelf());
    EXPECT_FALSE(m.skip->activeSelf());
    EXPECT_FALSE(m.typing->enabled()) << "the typing sound stops";
    // Time for 24 more letters at 12 frames each, so a typing that outlived the press would show
    // up as extra text.
    m.ticks(24 * 12);
    m.typer->ShowWholeText();
    EXPECT_EQ(m.label->text, whole) << "no letter twice";
  }
}

// Shown again after a press, the briefing types again from its first letter.
TEST(AutoTypeTest, ABriefingShownAgainAfterAPressTypesAgain) {
  Engine engine;
  MissionStatement m(engine);
  m.open(GameMode::Road, 1);
  m.ticks(10 * 12);
  m.panel->setActive(false);  // its typing stops with it
  // Emptied by hand, because a new typing appends to what the label holds and would otherwise
  // leave the old letters in front.
  m.label->text.clear();
  m.play->setActive(false);
  m.panel->setActive(true);
  m.ticks(1);
  EXPECT_EQ(m.label->text, "W");
  m.typer->ShowWholeText();
  // The whole briefing is 137 letters. A larger count would mean that the first typing still ran
  // or that the press added the W a second time.
  EXPECT_EQ(m.label->text.size(), 137u) << "nothing of the stopped typing";
  EXPECT_EQ(m.label->text.rfind("Welcome Back", 0), 0u);
}

// A row is checked in one of three ways by its text: a string is compared exactly, an empty string
// expects no briefing, and null compares with the briefing of sameAsMode and sameAsLevel.
TEST(AutoTypeTest, BriefingByModeAndLevel) {
  struct Case {
    const char* name;
    GameMode mode;
    int level;
    GameMode sameAsMode;  // the briefing of another level, or the text below when that is empty
    int sameAsLevel;
    const char* text;
  };
  const Case cases[] = {
      {"bridge 0", GameMode::Bridge, 0, {}, -1,
       "Helo, \n\nThis is Your First Task, \n Lets Get Started, First You Have to Take Cran and Load it On Ship. Now "
       "Hurry up And Go."},
      {"road 4 keeps its double spaces", GameMode::Road, 4, {}, -1,
       "Now This is a Difficult Task, You Have To Take WaterTank to WaterPlant.\n There Fill WaterTank With Water.  "
       "\n  Then Take WaterTank To Road Constuction Site. \n At the Construction Site You Have to Water Full "
       "Road.\nNow Good Luck"},
      {"transport 0 loads the trailer", GameMode::Transport, 0, {}, -1,
       "Helo, \n\nThis is Your First Task, \n Load Dumpper Truck on Trailer"},
      {"transport 1 is road 1", GameMode::Transport, 1, GameMode::Road, 1, nullptr},
      {"transport 10 is road 10", GameMode::Transport, 10, GameMode::Road, 10, nullptr},
      {"road 11 is road 9", GameMode::Road, 11, GameMode::Road, 9, nullptr},
      {"bridge 11 is bridge 10", GameMode::Bridge, 11, GameMode::Bridge, 10, nullptr},
      {"road 12 has none", GameMode::Road, 12, {}, -1, ""},
      {"a negative level has none", GameMode::Bridge, -1, {}, -1, ""},
      {"the parking jam has none", GameMode::ParkingJam, 0, {}, -1, ""},
  };
  // Builds a new engine on each call, so two briefings never run together in one label. The button
  // check works both ways: a mode or level without a briefing must leave the play button hidden.
  auto typed = [](GameMode mode, int level) {
    Engine engine;
    MissionStatement m(engine);
    std::string text = m.typedFully(mode, level);
    EXPECT_EQ(m.play->activeSelf(), !text.empty()) << "the play button comes with a briefing";
    return text;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = typed(c.mode, c.level);
    if (c.text) {
      EXPECT_EQ(text, c.text);
    } else {
      // Checked first, since two missing briefings would compare equal.
      EXPECT_FALSE(text.empty());
      EXPECT_EQ(text, typed(c.sameAsMode, c.sameAsLevel));
    }
  }
  // These pairs must differ, or the rows above would prove less: if road 9 and road 10 read alike,
  // road 11 could not be told to follow road 9.
  EXPECT_NE(typed(GameMode::Transport, 0), typed(GameMode::Road, 0));
  EXPECT_NE(typed(GameMode::Road, 9), typed(GameMode::Road, 10));
}

TEST(AutoTypeTest, ThumbnailByModeAndLevel) {
  struct Case {
    const char* name;
    GameMode mode;
    int level;
    bool thumb1Shown, thumb2Shown;
    const char* sprite1;
    const char* sprite2;
  };
  const Case cases[] = {
      {"road", GameMode::Road, 3, true, false, "road_3", "none"},
      {"transport shares the road thumbnails", GameMode::Transport, 3, true, false, "road_3", "none"},
      {"bridge", GameMode::Bridge, 3, false, true, "none", "bridge_3"},
      {"a level past the list keeps the sprite", GameMode::Road, 11, true, false, "none", "none"},
      {"the parking jam leaves them as they are", GameMode::ParkingJam, 3, true, true, "none", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    MissionStatement m(engine);
    m.open(c.mode, c.level);
    EXPECT_EQ(m.thumb1->object().activeSelf(), c.thumb1Shown);
    EXPECT_EQ(m.thumb2->object().activeSelf(), c.thumb2Shown);
    EXPECT_EQ(m.thumb1->sprite, c.sprite1);
    EXPECT_EQ(m.thumb2->sprite, c.sprite2);
    EXPECT_EQ(m.typer->Levelno, c.level);
  }
}

TEST(AutoTypeTest, OpeningTwiceTypesTheBriefingTwiceIntoTheSameLabel) {
  Engine engine;
  MissionStatement m(engine);
  m.typer->letterPause = 0.05f;  // 3 frames a letter
  m.open(GameMode::Road, 1);
  m.ticks(137 * 3 + 1);
  const std::string once = m.label->text;
  ASSERT_EQ(once.size(), 137u);

  // Shown again: a new typing appends to what the label shows.
  m.panel->setActive(false);
  m.play->setActive(false);
  m.panel->setActive(true);
  m.ticks(137 * 3 + 1);
  EXPECT_EQ(m.label->text, once + once);
  EXPECT_TRUE(m.play->activeSelf());

  // Enabled again while typing: the first typing goes on beside the second, each with its own letters.
  m.label->text.clear();
  // Toggling the component starts a typing but, unlike hiding the panel, doesn't stop one under
  // way. The first toggle starts one and the second, 30 frames later, adds another, so the label
  // ends with 2 * 137 = 274 letters, mixed together once both run.
  m.typer->setEnabled(false);
  m.typer->setEnabled(true);
  m.ticks(30);
  m.typer->setEnabled(false);
  m.typer->setEnabled(true);
  m.ticks(137 * 3 + 1);
  EXPECT_EQ(m.label->text.size(), 2 * once.size());
  EXPECT_EQ(m.label->text.substr(0, 10), "Welcome Ba") << "ten letters before the second typing began";
}

TEST(AutoTypeTest, SceneFileSetsUpTheTyperAndNeedsItsButtonAndThumbnails) {
  Engine engine;
  registerPlatformTypes(engine.registry());
  app::registerGameTypes(engine.registry());
  prefs().setInt(keys::CurrentLevel, 1);
  // Object fields are paths from the Briefing object, so ../Play is its sibling. SkipButton and
  // Mode2ThambnailsAll are left out and the reading still reports no error, which makes them
  // optional.
  const char* scene = R"({"objects": [{"name": "MissionStatement", "children": [
      {"name": "Thumb", "components": [{"type": "Image"}]},
      {"name": "BridgeThumb", "components": [{"type": "Image"}]},
      {"name": "Play", "active": false},
      {"name": "Briefing", "components": [{"type": "Text"}, {"type": "AudioSource"}, {"type": "AutoType", "fields": {
          "PlayButton": "../Play", "CurrImageMode1": "../Thumb", "CurrImageMode2": "../BridgeThumb",
          "ThambnailsAllMode1": ["road_0", "road_1"], "letterPause": 0}}]}]}]})";
  // Reading returns a builder and gathers errors; the scene is built when the builder is run. The
  // check between them ends the test before a faulty scene is built.
  std::vector<std::string> errors;
  auto build = scenefile::readScene(engine, scene, "mission.json", errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  build(engine);
  EXPECT_EQ(engine.findObject("MissionStatement/Thumb")->getComponent<Image>()->sprite, "road_1");
  for (int i = 0; i < 200; ++i) engine.tick();
  EXPECT_EQ(engine.findObject("MissionStatement/Briefing")->getComponent<Text>()->text.rfind("Welcome Back", 0), 0u);
  EXPECT_TRUE(engine.findObject("MissionStatement/Play"));

  errors.clear();
  scenefile::readScene(engine, R"({"objects": [{"name": "Briefing", "components": [{"type": "AutoType"}]}]})",
                       "bare.json", errors);
  // One reading must report all three missing fields, not stop at the first. The builder is
  // dropped, as this part looks at the errors alone.
  for (const char* field : {"PlayButton", "CurrImageMode1", "CurrImageMode2"}) {
    const std::string expected = std::string("required field '") + field + "' of AutoType";
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [&](const std::string& e) { return e.find(expected) != std::string::npos; }))
        << field;
  }
}

}  // namespace
