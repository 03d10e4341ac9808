// Panel timing and the small UI helpers screens and machines share.
#include <gtest/gtest.h>

#include "core/general_selection.h"
#include "core/panel_delay.h"
#include "core/progress.h"
#include "core/strip_look_progress.h"
#include "core/task_counter_progress.h"
#include "core/self_hiding_bar.h"
#include "core/ui_fadeing.h"
#include "core/ui_slide_in.h"
#include "platform/engine/app.h"
#include "platform/input/input.h"
#include "platform/input/touch_button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/render.h"
#include "platform/ui/widgets.h"

using namespace platform;
using namespace core;

namespace {

class UiHelpersTest : public ::testing::Test {
 protected:
  // A task bar on `progress` with its fill and its label, awake.
  ProgressBarHandler* progressBar(Progress* progress, const std::string& doneText = "") {
    SceneObject* o = engine.createObject("ProgressBar");
    // The bar wakes when the helper returns, with its progress, filler and label in place.
    Engine::WakeBatch batch(engine);
    auto* bar = o->addComponent<ProgressBarHandler>();
    bar->progress = progress;
    bar->filler = o->addComponent<Image>();
    bar->text = engine.createObject("Label", o)->addComponent<Text>();
    bar->doneText = doneText;
    return bar;
  }

  Engine engine;
};

// The countdown lasts 1.5 s: 0.75 s gives half a bar and another 0.75 s fills it. The hide delay
// is then bracketed, with the panel still there after 0.85 s and gone after 1 s.
TEST_F(UiHelpersTest, DelayPanelCountsDownInRealTimeAndHidesItselfASecondLater) {
  SceneObject* panel = engine.createObject("DelayPanel");
  // Hidden while it is put together, so the countdown starts at setActive(true), when Bar is
  // already assigned.
  panel->setActive(false);
  auto* bar = engine.createObject("Bar", panel)->addComponent<Slider>();
  auto* delay = panel->addComponent<panelDelay>();
  delay->Bar = bar;
  engine.tick();
  engine.setTimeScale(0);  // paused: the countdown still runs
  panel->setActive(true);
  EXPECT_GT(bar->value(), 0.0f) << "the first step runs at once";
  engine.runFor(0.75);
  EXPECT_NEAR(bar->value(), 0.5f, 0.02f);
  engine.runFor(0.75 + 1.0 / 60);  // a frame of slack for the float sum of frame times
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);
  EXPECT_TRUE(panel->activeSelf());
  engine.runFor(0.85);
  EXPECT_TRUE(panel->activeSelf());
  engine.runFor(0.15);
  EXPECT_FALSE(panel->activeSelf()) << "hidden 1 s after the countdown, in real time";
}

TEST_F(UiHelpersTest, SelfHidingBarsFillOverTheirTimeScaledOrNot) {
  struct Case {
    bool unscaled;
    float timeScale;
    bool hidesAfterOneSecond;
  };
  // The middle case is the telling one: a scaled bar at time scale 0 makes no headway and stays
  // open, while the unscaled bar in the third closes on time at the same scale.
  for (const Case& c : {Case{false, 1, true}, Case{false, 0, false}, Case{true, 0, true}}) {
    SceneObject* panel = engine.createObject("Bar");
    panel->setActive(false);
    auto* image = panel->addComponent<Image>();
    // The two branches create different classes, so one is cast to the shared base to give the
    // conditional a common type.
    SelfHidingBar* bar = c.unscaled ? static_cast<SelfHidingBar*>(panel->addComponent<panelDelayUNSCALE>())
                                    : panel->addComponent<panelDelay2>();
    bar->Bar = image;
    bar->TimeDelay = 1;
    engine.setTimeScale(c.timeScale);
    panel->setActive(true);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
    // Slightly more than TimeDelay, so that rounding in the frame times cannot leave the bar a
    // frame short.
    engine.runFor(1.05);
    EXPECT_EQ(!panel->activeSelf(), c.hidesAfterOneSecond) << "unscaled=" << c.unscaled << " scale=" << c.timeScale;
    EXPECT_EQ(bar->check, c.hidesAfterOneSecond);
    engine.destroy(panel);
  }
}

// The position held at activation is the target, and the panel starts one full screen away from
// it. On a screen of width W, FromRight starts at (100 + W, 50) and comes back to (100, 50).
TEST_F(UiHelpersTest, SlideInStartsOffScreenAndClosesOnItsTarget) {
  struct Case {
    SlideType type;
    Vec2 offset;
  };
  const Vec2 screen = app().screenSize();
  for (const Case& c : {Case{SlideType::FromBottom, {0, -screen.y}}, Case{SlideType::FromTop, {0, screen.y}},
                        Case{SlideType::FromLeft, {-screen.x, 0}}, Case{SlideType::FromRight, {screen.x, 0}}}) {
    SceneObject* o = engine.createObject("Panel");
    o->setActive(false);
    auto* rect = o->addComponent<RectTransform>();
    // Must be set before activation, since the slide takes its target from here.
    rect->anchoredPosition = {100, 50};
    auto* slide = o->addComponent<UI_SlideIn>();
    slide->slideType = c.type;
    slide->smooth = 0.2f;
    o->setActive(true);
    EXPECT_EQ(rect->anchoredPosition, Vec2(100, 50) + c.offset);
    engine.runFor(3);
    // Compared within half a unit, because a smoothed approach need not land exactly on the
    // target.
    EXPECT_NEAR(rect->anchoredPosition.x, 100, 0.5f);
    EXPECT_NEAR(rect->anchoredPosition.y, 50, 0.5f);
    engine.destroy(o);
  }
}

TEST_F(UiHelpersTest, SlideInWithWaitOpensAfterItsTimeEvenWhilePaused) {
  SceneObject* o = engine.createObject("Panel");
  o->setActive(false);
  auto* rect = o->addComponent<RectTransform>();
  auto* slide = o->addComponent<UI_SlideIn>();
  slide->slideType = SlideType::FromRight;
  // With ifWait set, activation leaves the panel where it is and the slide begins after Time. The
  // checks at 0.45 s and 0.55 s bracket the 0.5 s, and time scale 0 proves that the wait runs in
  // real time.
  slide->ifWait = true;
  slide->Time = 0.5f;
  engine.setTimeScale(0);
  o->setActive(true);
  EXPECT_EQ(rect->anchoredPosition, Vec2(0, 0));
  engine.runFor(0.45);
  EXPECT_EQ(rect->anchoredPosition, Vec2(0, 0));
  engine.runFor(0.1);
  // Half a screen is enough to tell: the panel may already have slid part of the way back by the
  // time it is checked.
  EXPECT_GT(rect->anchoredPosition.x, app().screenSize().x * 0.5f) << "opened: placed off screen to the right";
}

TEST_F(UiHelpersTest, ScreenWipeEmptiesOverThreeSecondsThenTurnsItselfOff) {
  SceneObject* o = engine.createObject("Wipe");
  UIFadeing* wipe;
  Image* image;
  {
    Engine::WakeBatch batch(engine);
    image = o->addComponent<Image>();
    wipe = o->addComponent<UIFadeing>();
    wipe->image = image;
  }
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
  EXPECT_TRUE(engine.log().contains("as"));
  // Half of the 3 s, so the fill must be strictly between full and empty; the next 1.55 s carry it
  // just past the end.
  engine.runFor(1.5);
  EXPECT_GT(image->fillAmount(), 0.0f);
  EXPECT_LT(image->fillAmount(), 1.0f);
  engine.runFor(1.55);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
  EXPECT_FALSE(wipe->enabled());
  wipe->setEnabled(true);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f) << "enabling plays it again";
}

// The wipe suppresses held keys without forgetting them: "Up" is pressed once and never released,
// yet isHeld turns false and true again as the wipe comes and goes. The three ways a wipe can end
// are finishing, being hidden and being destroyed, and each must lift the suppression.
TEST_F(UiHelpersTest, NoKeyCountsAsHeldWhileTheWipePlays) {
  SceneObject* pad = engine.createObject("GoButton");
  pad->addComponent<RectTransform>();
  pad->addComponent<TouchButton>()->key = "Up";
  SceneObject* o = engine.createObject("Wipe");
  o->setActive(false);
  auto* image = o->addComponent<Image>();
  o->addComponent<UIFadeing>()->image = image;
  auto& keys = engine.module<InputModule>();
  keys.pressKey("Up");
  EXPECT_TRUE(keys.isHeld("Up"));
  o->setActive(true);
  EXPECT_FALSE(keys.isHeld("Up")) << "the picture is covered: nobody drives";
  // The two runs add up to 3.1 s, putting one check on each side of the wipe's 3 s end.
  engine.runFor(2.9);
  EXPECT_FALSE(keys.isHeld("Up"));
  engine.runFor(0.2);
  EXPECT_TRUE(keys.isHeld("Up")) << "the key held through the wipe counts again once it is over";
  o->setActive(true);
  // The object stayed active when the wipe finished; only the component had turned itself off, so
  // it takes setEnabled to play it again.
  o->getComponent<UIFadeing>()->setEnabled(true);
  o->setActive(false);
  EXPECT_TRUE(keys.isHeld("Up")) << "a wipe hidden part way lets go of the keys";
  o->setActive(true);
  EXPECT_FALSE(keys.isHeld("Up"));
  engine.destroy(o);
  // The check waits for a tick, so that the removal of the object has gone through.
  engine.tick();
  EXPECT_TRUE(keys.isHeld("Up")) << "a wipe gone with its scene part way lets go of the keys";
}

TEST_F(UiHelpersTest, ProgressLabelRoundsCapsAndIsNotRewrittenWhileUnchanged) {
  auto* progress = engine.assets().create<Progress>("Progress");
  ProgressBarHandler* bar = progressBar(progress);
  engine.tick();
  struct Case {
    float value;
    const char* label;
  };
  // 0.456 is 45.6 percent and rounds up to 46%. 1.2 is capped to 100% in the label and to 1 in the
  // fill, and the last case shows that the bar can also go back down.
  for (const Case& c : {Case{0.456f, "46%"}, Case{1.2f, "100%"}, Case{1.0f, "100%"}, Case{0.0f, "0%"}}) {
    progress->progressvalue = c.value;
    engine.tick();
    EXPECT_EQ(bar->text->text, c.label) << c.value;
    EXPECT_FLOAT_EQ(bar->filler->fillAmount(), std::min(c.value, 1.0f));
  }
  // A marker no progress value could produce: if the bar rewrote its label each frame, it would be
  // gone after the tick.
  bar->text->text = "touched";
  engine.tick();
  EXPECT_EQ(bar->text->text, "touched") << "same value: the label is left alone";
}

// A task that ends (the leveler's first pass) shows DONE before the next task's bar starts over.
TEST_F(UiHelpersTest, ACompletedTaskHoldsDoneBeforeTheNextTaskBarRestarts) {
  auto* progress = engine.assets().create<Progress>("Progress");
  ProgressBarHandler* bar = progressBar(progress, "DONE!");
  // The new task's 0.05 arrives during this hold. After 1.4 s the bar still shows the finished
  // task, and at 1.6 s the hold is over and 5% appears.
  bar->doneSeconds = 1.5f;
  progress->progressvalue = 0.95f;
  engine.tick();
  EXPECT_EQ(bar->text->text, "95%");
  progress->progressvalue = 1.0f;
  engine.tick();
  EXPECT_EQ(bar->text->text, "DONE!") << "complete";
  progress->progressvalue = 0.05f;  // the next task starts
  engine.runFor(1.4);
  EXPECT_EQ(bar->text->text, "DONE!") << "held while the player sees it";
  EXPECT_FLOAT_EQ(bar->filler->fillAmount(), 1.0f);
  engine.runFor(0.2);
  EXPECT_EQ(bar->text->text, "5%") << "then the new task's bar";
  EXPECT_FLOAT_EQ(bar->filler->fillAmount(), 0.05f);
  progress->progressvalue = 0.5f;
  engine.tick();
  EXPECT_EQ(bar->text->text, "50%") << "a value that only grows is followed at once";
}

// Progress is an asset and outlives the bar's object, so a value left in it would show up in the
// next bar. Hiding, showing and destroying the object must each set it back to 0.
TEST_F(UiHelpersTest, ProgressResetsWheneverTheBarIsShownOrHidden) {
  auto* progress = engine.assets().create<Progress>("Progress");
  SceneObject* o = engine.createObject("ProgressBar");
  auto* bar = o->addComponent<ProgressBarHandler>();
  bar->progress = progress;
  progress->progressvalue = 0.7f;
  o->setActive(false);
  EXPECT_FLOAT_EQ(progress->progressvalue, 0.0f);
  progress->progressvalue = 0.3f;
  o->setActive(true);
  EXPECT_FLOAT_EQ(progress->progressvalue, 0.0f);
  progress->progressvalue = 0.3f;
  engine.destroy(o);
  engine.tick();
  EXPECT_FLOAT_EQ(progress->progressvalue, 0.0f);
}

TEST_F(UiHelpersTest, GeneralSelectionWrapsBothWays) {
  SceneObject* o = engine.createObject("Selection");
  auto* sel = o->addComponent<GeneralSelection>();
  std::vector<SceneObject*> items;
  for (int i = 0; i < 3; ++i) items.push_back(engine.createObject("item" + std::to_string(i), o));
  for (SceneObject* item : items) sel->items.emplace_back(item);
  engine.tick();
  EXPECT_TRUE(items[0]->activeSelf());
  EXPECT_FALSE(items[1]->activeSelf());
  // Set directly, which places the selection on the last of three items: Next then wraps from 2 to
  // 0, and Previous from 0 back to 2.
  sel->currentIndex = 2;
  sel->Next();
  EXPECT_EQ(sel->currentIndex, 0);
  sel->Previous();
  EXPECT_EQ(sel->currentIndex, 2);
  EXPECT_TRUE(items[2]->activeSelf());
  EXPECT_FALSE(items[0]->activeSelf());
}

}  // namespace

// A sensor that counts its tiles but writes no progress: the bar reads its count over its limit by name.
struct TileCounter : Component {
  ROADCREW_TYPE(TileCounter)
 public:
  int tilesCounter = 0;
  int tilesLimit = 132;
  // Exists to be the wrong type: the test names it as the limit to see a field that is not an int
  // refused.
  float notAnInt = 0;
  // Publishes the fields under the names by which TaskCounterProgress looks them up, so a renamed
  // string here breaks that lookup and not the build.
  static void reflect(TypeBuilder<TileCounter>& t) {
    t.field("tilesCounter", &TileCounter::tilesCounter).field("tilesLimit", &TileCounter::tilesLimit)
        .field("notAnInt", &TileCounter::notAnInt);
  }
};

TEST_F(UiHelpersTest, TaskCounterProgressIsTheCountOverTheLimitOfTheNamedCounter) {
  // The type has to be registered before the bar can find the counter by its name "TileCounter".
  engine.registry().add<TileCounter>();
  auto* progress = engine.assets().create<Progress>("Progress");
  SceneObject* sensor = engine.createObject("PressSensor");
  TileCounter* counter;
  TaskCounterProgress* bar;
  {
    Engine::WakeBatch batch(engine);
    counter = sensor->addComponent<TileCounter>();
    bar = sensor->addComponent<TaskCounterProgress>();
    bar->progress = progress;
    bar->counter = sensor;
    bar->counterType = "TileCounter";
  }
  struct Case {
    int count;
    float share;
  };
  // With the limit of 132, a count of 33 gives 33 / 132 = 0.25. A count of 133 overshoots and is
  // capped at 1.
  for (const Case& c : {Case{0, 0.0f}, Case{33, 0.25f}, Case{132, 1.0f}, Case{133, 1.0f}}) {
    counter->tilesCounter = c.count;
    engine.tick();
    EXPECT_FLOAT_EQ(progress->progressvalue, c.share) << c.count;
  }
  // A zero limit must give 0 and not a division by zero.
  counter->tilesLimit = 0;
  engine.tick();
  EXPECT_FLOAT_EQ(progress->progressvalue, 0.0f) << "no limit: nothing done";

  // A counter named wrongly, or a field that is no int, writes nothing and says so.
  SceneObject* other = engine.createObject("Other");
  other->addComponent<TileCounter>();
  auto* wrong = other->addComponent<TaskCounterProgress>();
  wrong->progress = progress;
  wrong->counter = other;
  wrong->counterType = "TileCounter";
  wrong->limitField = "notAnInt";
  progress->progressvalue = 0.4f;
  // The first bar writes to the same Progress and would overwrite the 0.4 with its own share, so
  // it has to go before the faulty one is observed.
  engine.destroy(sensor);
  engine.tick();
  engine.tick();
  EXPECT_FLOAT_EQ(progress->progressvalue, 0.4f);
  // The message names the object, the type and both fields, which lets a mistake in the content be
  // found from the log alone.
  EXPECT_TRUE(engine.log().contains("TaskCounterProgress: Other has no TileCounter with int fields tilesCounter and notAnInt"));
}

TEST_F(UiHelpersTest, StripLookProgressIsTheShareOfTilesWhoseLookChanged) {
  auto* progress = engine.assets().create<Progress>("Progress");
  SceneObject* strip = engine.createObject("Strip");
  std::vector<MeshRenderer*> tiles;
  for (int i = 0; i < 4; ++i) {
    auto* r = engine.createObject("Tile" + std::to_string(i), strip)->addComponent<MeshRenderer>();
    r->texture = "asphalt";
    tiles.push_back(r);
  }
  engine.createObject("Marker", strip);  // not a tile: no renderer
  auto* bar = engine.createObject("Roller")->addComponent<StripLookProgress>();
  bar->progress = progress;
  bar->strip = strip;
  // The first tick records how each tile looks at the start; later shares are measured against
  // that, so the textures have to be set before it.
  engine.tick();
  EXPECT_FLOAT_EQ(progress->progressvalue, 0.0f) << "the look the strip starts with is work not done";
  tiles[0]->setMetallic(0.9f);  // the roller darkens it
  engine.tick();
  // One tile of four. The marker without a renderer is left out of the total; counting it would
  // give 1 / 5 = 0.2.
  EXPECT_FLOAT_EQ(progress->progressvalue, 0.25f);
  tiles[1]->setMainTexture("compacted");
  tiles[2]->setMetallic(0.9f);
  tiles[2]->setMainTexture("compacted");
  engine.tick();
  EXPECT_FLOAT_EQ(progress->progressvalue, 0.75f) << "a tile changed twice counts once";
  // The total stays at the four tiles recorded at the start. Dropping the destroyed one would turn
  // 3 / 4 into 3 / 3 and report the work as finished.
  engine.destroy(&tiles[3]->object());
  engine.tick();
  EXPECT_FLOAT_EQ(progress->progressvalue, 0.75f) << "a tile gone counts as not done";
}
