// The UI widget model, animators, audio, cameras, materials and render settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/platform_types.h"
#include "platform/ui/animator.h"
#include "platform/ui/animator_pose.h"
#include "platform/ui/audio.h"
#include "platform/ui/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/render.h"
#include "platform/ui/screen_transition.h"
#include "platform/ui/widgets.h"

using namespace platform;

namespace {

// Records the operations animation events and response lists call on it.
class Receiver : public Component {
  ROADCREW_TYPE(Receiver)
 public:
  // Borrowed from the test that owns the vector. While it is null, calls are dropped silently, so
  // a test that forgets to set it sees an empty log rather than a crash.
  std::vector<std::string>* log = nullptr;
  // Goes in front of each entry, so that two receivers writing to one log can be told apart: with
  // "2:" a Ping is logged as "2:Ping".
  std::string tag;

  // Events and response lists reach these methods by the strings given here, so a renamed string
  // breaks the tests that use it, not the build. The parameter types matter too: an event's
  // argument is written as text and arrives as a string for Named and as an int for Count.
  static void reflect(TypeBuilder<Receiver>& t) {
    t.method("Ping", &Receiver::Ping)
        .method("Named", &Receiver::Named)
        .method("Count", &Receiver::Count)
        .method("HideSelf", &Receiver::HideSelf);
  }
  void Ping() { note("Ping"); }
  void Named(const std::string& s) { note("Named " + s); }
  void Count(int n) { note("Count " + std::to_string(n)); }
  void HideSelf() {
    // Logged before hiding, so the entry is there whatever the deactivation sets off. When an
    // animation event makes this call, the object goes inactive while its animator is still
    // working through the frame.
    note("HideSelf");
    object().setActive(false);
  }

 private:
  void note(const std::string& s) {
    if (log) log->push_back(tag + s);
  }
};

// Writes a float field the way the scene loader does: straight into the member, by its registered name.
void writeField(Component& c, const char* name, float v) {
  const FieldInfo* f = c.type().findField(name);
  // ASSERT leaves this helper alone, not the test that called it: a misspelled name is reported
  // and the caller carries on with the field unwritten. The cast below checks nothing, so the
  // named field has to be a float.
  ASSERT_NE(f, nullptr) << name;
  *static_cast<float*>(f->address(c)) = v;
}

// --- widgets ---------------------------------------------------------------------------------------

TEST(Widgets, ValuesStayWithinZeroToOne) {
  Engine e;
  SceneObject* o = e.createObject("bars");
  auto* slider = o->addComponent<Slider>();
  auto* bar = o->addComponent<Scrollbar>();
  auto* image = o->addComponent<Image>();
  struct Row {
    float written, read;
  };
  // One value below the range, one inside, one above and one on the upper bound. Both routes,
  // setter and raw field, must read back the same result.
  for (const Row r : {Row{-0.5f, 0}, Row{0.3f, 0.3f}, Row{1.2f, 1}, Row{1, 1}}) {
    slider->setValue(r.written);
    bar->setValue(r.written);
    image->setFillAmount(r.written);
    EXPECT_FLOAT_EQ(slider->value(), r.read) << r.written;
    EXPECT_FLOAT_EQ(bar->value(), r.read) << r.written;
    EXPECT_FLOAT_EQ(image->fillAmount(), r.read) << r.written;
    // A scene file sets the member directly; the value still reads clamped.
    writeField(*slider, "value", r.written);
    // No setter runs on this route, so the clamp has to happen on reading: with 1.2 stored in the
    // member, value() still gives 1.
    writeField(*bar, "value", r.written);
    writeField(*image, "fillAmount", r.written);
    EXPECT_FLOAT_EQ(slider->value(), r.read) << r.written;
    EXPECT_FLOAT_EQ(bar->value(), r.read) << r.written;
    EXPECT_FLOAT_EQ(image->fillAmount(), r.read) << r.written;
  }
}

// The first row has all three conditions met and clicks once; each later row takes away a single
// condition, so a failure points at the one that was ignored.
TEST(Widgets, ButtonClicksOnlyWhenInteractableAndShown) {
  struct Row {
    bool interactable, enabled, panelShown;
    int clicks;
  };
  for (const Row r : {Row{true, true, true, 1}, Row{false, true, true, 0}, Row{true, false, true, 0},
                      Row{true, true, false, 0}}) {
    Engine e;
    SceneObject* panel = e.createObject("panel");
    // Kept outside the panel on purpose: hiding the panel leaves the receiver's object active, so
    // a missing click can be put down to the button and not to its target.
    SceneObject* target = e.createObject("target");
    auto* rec = target->addComponent<Receiver>();
    std::vector<std::string> log;
    rec->log = &log;
    auto* b = e.createObject("play", panel)->addComponent<Button>();
    ASSERT_TRUE(b->onClick.add(rec, "Ping"));
    int listened = 0;
    // A click has two audiences, the reflected onClick list and plain callbacks. Both are counted,
    // since they must be held back together.
    b->addListener([&] { ++listened; });

    b->interactable = r.interactable;
    b->setEnabled(r.enabled);
    // Hides the button through its parent; the button's own object is never switched off.
    panel->setActive(r.panelShown);
    b->click();
    EXPECT_EQ(static_cast<int>(log.size()), r.clicks);
    EXPECT_EQ(listened, r.clicks);
  }
}

TEST(Widgets, ScreenSizeFollowsTheOrientationAtOnce) {
  Engine e;
  AppModule& a = e.module<AppModule>();
  SceneObject* canvas = e.createObject("Canvas");
  auto* full = canvas->addComponent<RectTransform>();
  full->anchorMin = {0, 0};
  full->anchorMax = {1, 1};
  full->sizeDelta = {0, 0};
  auto* panel = e.createObject("Panel", canvas)->addComponent<RectTransform>();
  // Both anchors on one point make sizeDelta the plain size. The canvas above has its anchors at
  // opposite corners, so with a zero sizeDelta it takes the size of the screen.
  panel->anchorMin = panel->anchorMax = {1, 0};  // bottom right corner
  panel->pivot = {1, 0};
  panel->sizeDelta = {200, 100};
  panel->setAnchoredPosition({-10, 20});

  EXPECT_EQ(a.screenSize(), Vec2(1920, 1080));
  // The right edge is 10 left of the screen's: 1920 - 10 - 200 = 1710. The bottom edge is 20 up.
  EXPECT_EQ(panel->screenRect().min, Vec2(1710, 20));
  // No tick follows before the checks: size and layout must be right in the same frame. The
  // panel's left edge becomes 1080 - 10 - 200 = 870, so it covers x 870 to 1070 and y 20 to 120,
  // which takes in the point (900, 50).
  a.setOrientation(ScreenOrientation::Portrait);
  EXPECT_EQ(a.screenSize(), Vec2(1080, 1920));
  EXPECT_EQ(panel->screenRect().min, Vec2(870, 20));
  EXPECT_TRUE(panel->containsScreenPoint({900, 50}));
  EXPECT_EQ(panel->anchoredPosition, Vec2(-10, 20));  // read back as written
  a.setOrientation(ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(a.screenHeight(), 1080);
}

TEST(Widgets, SpriteAnimatorCyclesFramesFromItsEnabling) {
  Engine e;
  SceneObject* o = e.createObject("icon");
  SpriteAnimator* s = nullptr;
  {
    // Holds back the enabling until the block closes, so the component wakes with its frames and
    // rate already set. Without the batch it would be enabled inside addComponent, before these
    // fields have values.
    Engine::WakeBatch batch(e);
    s = o->addComponent<SpriteAnimator>();
    s->frames = {"a", "b", "c"};
    s->framesPerSecond = 10;
  }
  EXPECT_EQ(s->currentSprite(), "a");
  // At 10 frames a second, 0.1 s is one frame on. After 0.35 s three whole frames have passed, and
  // 3 modulo 3 is the first sprite again.
  e.tickFor(0.1);
  EXPECT_EQ(s->currentSprite(), "b");
  e.tickFor(0.25);
  EXPECT_EQ(s->currentSprite(), "a");  // 0.35 s: looped round
  s->setSprite("lock");
  EXPECT_EQ(s->currentSprite(), "lock");
}

// --- animators -------------------------------------------------------------------------------------

struct AnimatorFixture : ::testing::Test {
  Engine e;
  std::vector<std::string> log;
  SceneObject* obj = nullptr;
  Animator* anim = nullptr;

  // Makes the clip without events. Tests add those before build(), so that they are in place when
  // the animator starts, an event at time 0 included.
  AnimationClip* clip(const char* name, float length, bool loop = false) {
    auto* c = e.assets().create<AnimationClip>(name);
    c->length = length;
    c->loop = loop;
    return c;
  }
  // An object with a receiver and an animator playing `c`, enabled at once.
  void build(AnimationClip* c, float speed = 1, bool unscaled = false) {
    // Clip list, speed and clock have to be set before the animator is enabled, because enabling
    // is what starts the clip. The batch ends with this function, so callers get an animator that
    // is already playing.
    Engine::WakeBatch batch(e);
    obj = e.createObject("pipe");
    obj->addComponent<Receiver>()->log = &log;
    anim = obj->addComponent<Animator>();
    anim->clips = {Ref<AnimationClip>(c)};
    anim->speed = speed;
    anim->unscaledTime = unscaled;
  }
  void run(double seconds, double step) {
    // The small slack absorbs rounding in the sum. Ten additions of 0.1 give slightly less than 1,
    // so run(1, 0.1) would tick an eleventh time without it.
    for (double t = 0; t < seconds - 1e-9; t += step) e.tickFor(step);
  }
};

TEST_F(AnimatorFixture, EventFiresOnceWhenCrossed) {
  AnimationClip* c = clip("Rise", 1);
  c->addEvent(0.5f, "Ping");
  // Added after the later event, yet expected first in the log: events fire by their time, not in
  // the order they were added.
  c->addEvent(0, "Named", "begin");
  build(c);
  // Runs for three times the clip's length, to show that a clip that doesn't loop stops, holds its
  // time at 1 and doesn't fire its events again.
  run(3, 1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"Named begin", "Ping"}));
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(anim->clipTime(), 1);
}

TEST_F(AnimatorFixture, EndEventFiresWhenAFrameOvershoots) {
  AnimationClip* c = clip("Rise", 1);
  c->addEvent(1, "Named", "main");
  build(c);
  e.tickFor(0.3);
  e.tickFor(0.3);
  // The clip stands at 0.9 s here, short of the event at 1. The next frame jumps to 1.2 s, so the
  // event must fire from being passed; no frame lands on it.
  e.tickFor(0.3);
  EXPECT_TRUE(log.empty());
  e.tickFor(0.3);  // 1.2 s: past the end
  EXPECT_EQ(log, (std::vector<std::string>{"Named main"}));
  e.tickFor(0.3);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(AnimatorFixture, EnablingRestartsTheClip) {
  AnimationClip* c = clip("Pulse", 0.5f);
  c->addEvent(0.4f, "Ping");
  build(c);
  // Twice the clip's length: it has fired once and stopped before the animator is switched off and
  // on.
  run(1, 0.1);
  ASSERT_EQ(log.size(), 1u);
  anim->setEnabled(false);
  anim->setEnabled(true);
  // Checked without a tick: the restart happens in setEnabled itself. The event can then be
  // crossed a second time.
  EXPECT_FLOAT_EQ(anim->clipTime(), 0);
  EXPECT_TRUE(anim->isPlaying());
  run(1, 0.1);
  EXPECT_EQ(log.size(), 2u);
}

// Looping for 1.6 s starts the clip at 0, 0.5, 1 and 1.5, so 4 starts, and passes 0.25, 0.75 and
// 1.25, so 3 middles. At speed 2 that is 3.2 s of clip: 7 starts, up to 3.0, and 6 middles, up to
// 2.75. The paused and frozen rows expect no start event either: it fires when the clip begins to
// move, not on enabling.
TEST_F(AnimatorFixture, ClockScaleSpeedAndLoop) {
  struct Row {
    const char* name;
    float speed;
    bool unscaled, loop;
    float timeScale;
    size_t midFires, startFires;  // in 1.6 s of real time, events at 0.25 and 0 of a 0.5 s clip
  };
  for (const Row r : {Row{"scaled", 1, false, false, 1, 1, 1}, Row{"paused", 1, false, false, 0, 0, 0},
                      Row{"unscaled while paused", 1, true, false, 0, 1, 1}, Row{"frozen", 0, false, false, 1, 0, 0},
                      Row{"looping", 1, false, true, 1, 3, 4}, Row{"looping fast", 2, false, true, 1, 6, 7}}) {
    SCOPED_TRACE(r.name);
    log.clear();
    AnimationClip* c = clip(r.name, 0.5f, r.loop);
    c->addEvent(0.25f, "Ping");
    c->addEvent(0, "Count", "0");
    build(c, r.speed, r.unscaled);
    e.setTimeScale(r.timeScale);
    run(1.6, 0.05);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Ping"), static_cast<long>(r.midFires));
    EXPECT_EQ(std::count(log.begin(), log.end(), "Count 0"), static_cast<long>(r.startFires));
    // Takes this row's animator out of the engine, which the rows share, so that it can't add to
    // the next row's counts. The time scale is put back for the same reason.
    e.destroy(obj);
    e.setTimeScale(1);
  }
}

TEST_F(AnimatorFixture, EventCallsEveryComponentWithItsKindOfArgument) {
  AnimationClip* c = clip("Pipes", 1);
  c->addEvent(0.1f, "Named", "mid");
  c->addEvent(0.2f, "Count", "3");
  build(c);
  // Added after build(), so it comes after the first receiver on the object. The expected log
  // follows that order, and an event reaches both receivers before the next event fires.
  auto* second = obj->addComponent<Receiver>();
  second->log = &log;
  second->tag = "2:";
  second->setEnabled(false);  // disabled receivers hear events too
  run(0.5, 0.05);
  EXPECT_EQ(log, (std::vector<std::string>{"Named mid", "2:Named mid", "Count 3", "2:Count 3"}));
}

TEST_F(AnimatorFixture, AnEventThatHidesTheObjectEndsTheFrame) {
  AnimationClip* c = clip("Close", 1);
  c->addEvent(0.1f, "HideSelf");
  c->addEvent(0.2f, "Ping");
  build(c);
  // The second event is already due when the first one runs, so the animator has to look again at
  // whether it is still active before going on to Ping.
  e.tickFor(0.5);  // both events lie in this frame; the first one hides the animator
  EXPECT_EQ(log, (std::vector<std::string>{"HideSelf"}));
  obj->setActive(true);  // shown again: the clip starts over
  // From a fresh start 0.15 s passes the event at 0.1 but not the one at 0.2. Had the clip resumed
  // at 0.5 s, HideSelf would not have been logged again.
  e.tickFor(0.15);
  EXPECT_EQ(log, (std::vector<std::string>{"HideSelf", "HideSelf"}));
}

TEST_F(AnimatorFixture, PlaySwitchesClips) {
  AnimationClip* idle = clip("Idle", 1, true);
  AnimationClip* wave = clip("Wave", 1);
  wave->addEvent(0.5f, "Named", "wave");
  build(idle);
  // Joins the list after the animator has started; play() looks the name up when it is called, so
  // a late clip can still be found.
  anim->clips.push_back(Ref<AnimationClip>(wave));
  e.tickFor(0.7);
  anim->play("Wave");
  EXPECT_EQ(anim->currentClip(), wave);
  EXPECT_FLOAT_EQ(anim->clipTime(), 0);
  // Crosses 0.5 only because Wave began at 0. Had it taken over Idle's 0.7 s, its event would
  // already lie behind it.
  e.tickFor(0.6);
  EXPECT_EQ(log, (std::vector<std::string>{"Named wave"}));
  // An unknown name leaves the current clip in place and writes a log line naming the object and
  // the clip.
  anim->play("Missing");
  EXPECT_EQ(anim->currentClip(), wave);
  EXPECT_TRUE(e.log().contains("Animator on pipe has no clip 'Missing'"));
}

// A pose follows its animator's clip: held while the clip is frozen, eased along it, exact at its end,
// and back to the start when the animator is enabled again.
TEST_F(AnimatorFixture, PoseFollowsTheClipBesideIt) {
  // Speed 0 freezes the clip at its start, so the first checks see the pose held there through ten
  // ticks.
  build(clip("Unfold", 2), 0);
  auto* pose = obj->addComponent<AnimatorPose>();
  pose->fromRotation = {0, 0, 0};
  pose->toRotation = {0, 0, 90};
  pose->movePosition = true;
  pose->fromPosition = {0, 1, 0};
  pose->toPosition = {0, 3, 0};
  auto rollOf = [&] { return math::toEuler(obj->transform().localRotation()).z; };
  auto heightOf = [&] { return obj->transform().localPosition().y; };

  run(1, 0.1);
  EXPECT_NEAR(rollOf(), 0, 1e-3) << "a frozen clip holds the first pose";
  EXPECT_NEAR(heightOf(), 1, 1e-5);

  anim->setSpeed(1);
  // The clip lasts 2 s, so 1 s is the midpoint: 45 of 90 degrees, and height 2 between 1 and 3.
  run(1, 0.1);  // half the clip: the ease is symmetric, so half the way
  EXPECT_NEAR(rollOf(), 45, 0.5);
  EXPECT_NEAR(heightOf(), 2, 0.02);
  // Now at 1.4 s of 2, or 0.7 of the clip. A straight line would give 63 degrees, so a roll above
  // 66 proves the easing.
  run(0.4, 0.1);
  EXPECT_GT(rollOf(), 66) << "eased: faster in the middle than a straight line";
  // Well past the end, hence the tight tolerances: the last pose must be reached exactly, not
  // approached.
  run(2, 0.1);
  EXPECT_NEAR(rollOf(), 90, 1e-3);
  EXPECT_NEAR(heightOf(), 3, 1e-5);

  anim->setEnabled(false);
  anim->setEnabled(true);
  // The pose is written during a tick, so one is needed before reading it. It is kept tiny, 0.005
  // of the clip, to stay near the start.
  e.tickFor(0.01);
  EXPECT_LT(rollOf(), 1) << "enabling restarts the clip, and the pose with it";
}

TEST(AnimatorPoseAlone, HoldsItsFirstPoseAndSaysWhy) {
  Engine e;
  SceneObject* o = e.createObject("Boom");
  auto* pose = o->addComponent<AnimatorPose>();
  pose->fromRotation = {0, 30, 0};
  pose->toRotation = {0, 90, 0};
  e.tickFor(0.5);
  EXPECT_NEAR(math::toEuler(o->transform().localRotation()).y, 30, 1e-3);
  EXPECT_TRUE(e.log().contains("AnimatorPose on Boom has no Animator beside it: it holds its first pose"));
}

// --- audio -----------------------------------------------------------------------------------------

TEST(Audio, PlayOnEnableFollowsVisibility) {
  Engine e;
  auto* clip = e.assets().create<AudioClip>("typing");
  clip->length = 2;
  auto* shot = e.assets().create<AudioClip>("click");
  shot->length = 0.5f;
  SceneObject* panel = e.createObject("panel");
  AudioSource* src = nullptr;
  {
    Engine::WakeBatch batch(e);
    src = e.createObject("sound", panel)->addComponent<AudioSource>();
    src->clip = Ref<AudioClip>(clip);
    // Has to be set before the batch closes, as it is read when the source becomes enabled.
    src->playOnEnable = true;
  }
  EXPECT_TRUE(src->isPlaying());
  src->playOneShot(shot);
  EXPECT_TRUE(src->isPlaying()) << "a one-shot layers over the clip";
  EXPECT_EQ(src->oneShots().size(), 1u);

  // Hiding the parent silences the source: the clip stops and the one-shots still sounding are
  // dropped, not kept for later.
  panel->setActive(false);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(src->oneShots().empty());
  src->play();  // a hidden source can't play
  EXPECT_FALSE(src->isPlaying());

  panel->setActive(true);
  EXPECT_TRUE(src->isPlaying());
  // Showing the panel started the clip from the beginning: 1.5 s is still inside its 2 s, and 2.1
  // s is past them.
  e.tickFor(1.5);
  EXPECT_TRUE(src->isPlaying());
  e.tickFor(0.6);  // past the clip's 2 s
  EXPECT_FALSE(src->isPlaying());

  src->setEnabled(false);
  src->setEnabled(true);
  EXPECT_TRUE(src->isPlaying());
  src->stop();
  EXPECT_FALSE(src->isPlaying());

  // Looks the clip up by its asset name. On a miss it returns false and keeps the clip it had.
  EXPECT_TRUE(src->setClip("click"));
  EXPECT_EQ(src->clip.get(), shot);
  EXPECT_FALSE(src->setClip("no such sound"));
  EXPECT_EQ(src->clip.get(), shot);
}

TEST(Audio, VolumeIsTheSourcesTimesTheGlobalOne) {
  Engine e;
  auto* src = e.createObject("music")->addComponent<AudioSource>();
  src->volume = 0.7f;
  audio().setVolume(0.5f);
  EXPECT_FLOAT_EQ(src->effectiveVolume(), 0.35f);
  // The global volume is capped at 1, so 3 leaves the source at its own 0.7.
  audio().setVolume(3);
  EXPECT_FLOAT_EQ(src->effectiveVolume(), 0.7f);
  src->mute = true;
  EXPECT_FLOAT_EQ(src->effectiveVolume(), 0);
}

// --- materials -------------------------------------------------------------------------------------

TEST(Materials, ChangesThroughARendererCopyTheMaterial) {
  Engine e;
  auto* pipe = e.assets().create<Material>("PipeMat");
  pipe->color = {0.5f, 0.5f, 0.5f, 1};
  auto* glass = e.assets().create<Material>("TransparentMat");
  glass->color = {1, 1, 1, 0.3f};
  auto* a = e.createObject("a")->addComponent<MeshRenderer>();
  auto* b = e.createObject("b")->addComponent<MeshRenderer>();
  a->setSharedMaterial(pipe);
  b->setSharedMaterial(pipe);

  // Changed on the asset itself, so both renderers that share it show the new color at once.
  pipe->setColor({1, 0, 0, 1});
  EXPECT_EQ(a->materialColor(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(b->materialColor(), (Color{1, 0, 0, 1}));

  a->setTextureOffset({0.25f, 0});  // a's own copy from here on, taken from the asset as it is now
  EXPECT_EQ(a->materialColor(), (Color{1, 0, 0, 1}));
  // These setters keep writing to the copy made above. The checks that follow read b and the asset
  // to show that nothing leaked back into them.
  a->setMetallic(1);
  a->setMainTexture("asphalt");
  a->setColor({0, 0, 1, 1});
  EXPECT_TRUE(a->hasOwnMaterial());
  EXPECT_FALSE(b->hasOwnMaterial());
  EXPECT_EQ(a->materialColor(), (Color{0, 0, 1, 1}));
  EXPECT_EQ(b->materialColor(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(pipe->color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(b->textureOffset(), Vec2(0, 0));
  EXPECT_FLOAT_EQ(b->metallic(), 0);
  EXPECT_EQ(b->mainTexture(), "");
  EXPECT_FLOAT_EQ(pipe->metallic, 0);

  // The asset still drives b, but a has its own copy and no longer follows it.
  pipe->setColor({0, 1, 0, 1});
  EXPECT_EQ(b->materialColor(), (Color{0, 1, 0, 1}));
  EXPECT_EQ(a->materialColor(), (Color{0, 0, 1, 1}));

  a->setSharedMaterial(glass);  // assigning an asset replaces the copy
  EXPECT_FALSE(a->hasOwnMaterial());
  EXPECT_FLOAT_EQ(a->materialColor().a, 0.3f);
  // The offset belonged to the copy, so it is gone along with it.
  EXPECT_EQ(a->textureOffset(), Vec2(0, 0));
  EXPECT_EQ(a->sharedMaterial(), glass);
}

TEST(Materials, ARendererWithoutMaterialCopiesItsOwnLook) {
  Engine e;
  auto* r = e.createObject("cone")->addComponent<MeshRenderer>();
  r->color = {1, 0.5f, 0, 1};
  r->texture = "stripes";
  EXPECT_EQ(r->mainTexture(), "stripes");
  // The first change needs a material to write to, and there is none to copy. The new one is
  // filled from the component's own color and texture, or the cone would lose its look.
  r->setFloat("_Glossiness", 0.8f);
  EXPECT_EQ(r->materialColor(), (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(r->mainTexture(), "stripes");
  EXPECT_FLOAT_EQ(r->getFloat("_Glossiness"), 0.8f);
}

// --- cameras ---------------------------------------------------------------------------------------

TEST(Cameras, MostRecentlyEnabledRendersUnlessADepthSaysOtherwise) {
  Engine e;
  EXPECT_EQ(Camera::main(), nullptr);
  auto* a = e.createObject("a")->addComponent<Camera>();
  SceneObject* bObj = e.createObject("b");
  auto* b = bObj->addComponent<Camera>();
  EXPECT_EQ(Camera::main(), b);
  b->setEnabled(false);
  EXPECT_EQ(Camera::main(), a);
  b->setEnabled(true);
  // Switching a off and on makes it the most recently enabled, ahead of b, although it was created
  // first.
  a->setEnabled(false);
  a->setEnabled(true);
  EXPECT_EQ(Camera::main(), a);
  a->object().setActive(false);
  EXPECT_EQ(Camera::main(), b);

  auto* overlay = e.createObject("celebration")->addComponent<Camera>();
  overlay->depth = -1;  // enabled last, but a lower depth
  EXPECT_EQ(Camera::main(), b);
  auto* top = e.createObject("top")->addComponent<Camera>();
  // Depth outranks recency: the camera made next is enabled later and still loses to this one.
  top->depth = 5;
  e.createObject("late")->addComponent<Camera>();
  EXPECT_EQ(Camera::main(), top);
  e.destroy(&top->object());
  e.tick();
  // The pointer is compared, never followed, as its camera has been destroyed. Another camera must
  // have taken over.
  EXPECT_NE(Camera::main(), top);
  EXPECT_NE(Camera::main(), nullptr);
}

TEST(Cameras, CullDistanceZeroMeansTheFarPlane) {
  Engine e;
  auto* cam = e.createObject("cam")->addComponent<Camera>();
  cam->farClipPlane = 800;
  for (int layer : {0, 12, 31}) EXPECT_FLOAT_EQ(cam->cullDistance(layer), 800) << layer;
  // One entry for each of 32 layers, with 0 standing for no distance of its own. Layer 13 is left
  // at 0 and so reads 800.
  std::vector<float> d(32, 0.0f);
  d[8] = 50;
  d[12] = 220;
  cam->setLayerCullDistances(d);
  EXPECT_FLOAT_EQ(cam->cullDistance(12), 220);
  EXPECT_FLOAT_EQ(cam->cullDistance(8), 50);
  EXPECT_FLOAT_EQ(cam->cullDistance(13), 800);
  // Replaces the whole list instead of merging: the 220 set for layer 12 is gone.
  cam->setLayerCullDistances({10});  // short list: the rest is the far plane
  EXPECT_FLOAT_EQ(cam->cullDistance(0), 10);
  EXPECT_FLOAT_EQ(cam->cullDistance(12), 800);
}

TEST(Cameras, ScreenPointRayGoesThroughTheScreen) {
  Engine e;
  SceneObject* o = e.createObject("cam");
  o->transform().setPosition({0, 10, 0});
  o->transform().setEulerAngles({0, 90, 0});  // looking along +X
  auto* cam = o->addComponent<Camera>();
  const Ray center = cam->screenPointToRay({960, 540});
  EXPECT_NEAR(center.direction.x, 1, 1e-5);
  // The ray starts on the near plane, not at the eye. With the camera at x = 0 looking along +X,
  // that puts its origin at x = nearClipPlane.
  EXPECT_NEAR(center.origin.x, cam->nearClipPlane, 1e-5);
  EXPECT_NEAR(center.origin.y, 10, 1e-5);
  // Up on screen is up in the world; a world point maps back to the screen point it came from.
  EXPECT_GT(cam->screenPointToRay({960, 1000}).direction.y, 0);
  const Vec2 p{300, 200};
  // Takes a point 40 units along the ray and projects it back. An off-center pixel is used so that
  // swapped or mirrored axes would show; a positive z means the point is in front of the camera.
  const Vec3 back = cam->worldToScreenPoint(cam->screenPointToRay(p).at(40));
  EXPECT_NEAR(back.x, p.x, 1e-2);
  EXPECT_NEAR(back.y, p.y, 1e-2);
  EXPECT_GT(back.z, 0);
}

// --- lights, particles, render settings, transitions -----------------------------------------------

TEST(Rendering, ParticlesPlayWhileShownAndSettingsClamp) {
  Engine e;
  SceneObject* pipe = e.createObject("pipe");
  ParticleSystem* p = nullptr;
  {
    Engine::WakeBatch batch(e);
    p = pipe->addComponent<ParticleSystem>();
    p->playOnEnable = false;
  }
  EXPECT_FALSE(p->isPlaying());
  p->play();
  EXPECT_TRUE(p->isPlaying());
  // Hiding ends the playing, and showing doesn't resume it, because playOnEnable is off.
  pipe->setActive(false);
  pipe->setActive(true);
  EXPECT_FALSE(p->isPlaying());
  p->play();
  p->stop();
  EXPECT_FALSE(p->isPlaying());

  RenderModule& r = e.module<RenderModule>();
  // Levels run from 0 to 3, and values outside are pulled to the nearer end.
  r.setQualityLevel(7);
  EXPECT_EQ(r.qualityLevel(), 3);
  r.setQualityLevel(-1);
  EXPECT_EQ(r.qualityLevel(), 0);
  r.setShadowDistance(200);
  // A shadow distance set by hand has to survive a later change of level.
  r.setQualityLevel(2);
  EXPECT_FLOAT_EQ(r.shadowDistance(), 200);
}

// The --quality choice: the game's own tuning calls setQualityLevel and must not undo it.
TEST(Rendering, APinnedQualityLevelOutlastsLaterChanges) {
  Engine e;
  RenderModule& r = e.module<RenderModule>();
  EXPECT_FALSE(r.qualityLevelPinned());
  r.pinQualityLevel(9);
  EXPECT_EQ(r.qualityLevel(), 3) << "clamped like any level";
  // Tried with both values of the second argument, as neither may get past the pin.
  r.setQualityLevel(0, true);
  r.setQualityLevel(1, false);
  EXPECT_EQ(r.qualityLevel(), 3);
  r.pinQualityLevel(1);
  EXPECT_EQ(r.qualityLevel(), 1) << "a new pin replaces the old";
  EXPECT_TRUE(r.qualityLevelPinned());
}

// The player's choice in the settings: the tuning's later asks leave it be, "automatic" gives the level
// back at what the tuning asked for last, and a --quality pin beats the choice.
TEST(Rendering, ThePlayersQualityChoiceHoldsUntilGivenBackAndAPinBeatsIt) {
  Engine e;
  RenderModule& r = e.module<RenderModule>();
  EXPECT_EQ(r.playerQualityChoice(), std::nullopt);
  r.setPlayerQualityChoice(0);
  EXPECT_EQ(r.qualityLevel(), 0);
  // Has no visible effect now, but the request is remembered: it is the level that comes back once
  // the player's choice is cleared.
  r.setQualityLevel(1, true);
  EXPECT_EQ(r.qualityLevel(), 0) << "the tuning leaves the player's choice alone";
  r.setPlayerQualityChoice(7);
  EXPECT_EQ(r.qualityLevel(), 3) << "clamped like any level";
  r.setPlayerQualityChoice(std::nullopt);
  EXPECT_EQ(r.qualityLevel(), 1) << "automatic: what the tuning asked for last";
  r.pinQualityLevel(2);
  // Stored even though the pin decides the level in use, so the settings can still show what the
  // player picked.
  r.setPlayerQualityChoice(0);
  EXPECT_EQ(r.qualityLevel(), 2) << "--quality wins for the run";
  EXPECT_EQ(r.playerQualityChoice(), 0);
}

TEST(Rendering, ScreenTransitionRecordsWhatPlayed) {
  Engine e;
  SceneObject* gate = e.createObject("gate");
  // Without an object there is nothing to play on: the result is null, and callers have to allow
  // for that.
  EXPECT_EQ(playScreenTransition(nullptr, ScreenTransition::Direction::In), nullptr);
  ScreenTransition* t = playScreenTransition(gate, ScreenTransition::Direction::In);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(gate->getComponent<ScreenTransition>(), t);
  EXPECT_TRUE(t->isPlaying());
  e.tickFor(t->duration + 0.1);
  EXPECT_FALSE(t->isPlaying());
  // The second call reuses the component the first one added, which is why the pointer is the same
  // and the count reaches 2.
  EXPECT_EQ(playScreenTransition(gate, ScreenTransition::Direction::Out), t);
  EXPECT_EQ(t->timesPlayed(), 2);
  EXPECT_EQ(t->lastDirection(), ScreenTransition::Direction::Out);
}

TEST(Registration, SceneFilesCanNameTheTypesAndFields) {
  Engine e;
  registerPlatformTypes(e.registry());
  // Scene files refer to types and fields by these strings, so renaming one in the code without
  // its registered name would break loading. The table samples the types; it doesn't list their
  // full set of fields.
  const std::vector<std::pair<const char*, const char*>> fields = {
      {"TouchButton", "key"},          {"TouchButton", "pressBindingEnabled"}, {"RectTransform", "anchoredPosition"},
      {"Text", "text"},                {"Image", "fillAmount"},                {"SpriteAnimator", "frames"},
      {"Button", "onClick"},           {"Slider", "value"},                    {"Scrollbar", "value"},
      {"ScrollView", "content"},       {"Animator", "clips"},                  {"AnimationClip", "eventTimes"},
      {"AudioSource", "playOnEnable"}, {"AudioClip", "length"},                {"Camera", "layerCullDistances"},
      {"MeshRenderer", "material"},    {"Material", "metallic"},               {"Light", "intensity"},
      {"ParticleSystem", "loop"},      {"ScreenTransition", "duration"}, {"AnimatorPose", "toRotation"}};
  for (const auto& [type, field] : fields) {
    const TypeInfo* t = e.registry().find(type);
    // Stops the test, since the next line follows the pointer. A missing field merely records a
    // failure, and the loop goes on to report the others.
    ASSERT_NE(t, nullptr) << type;
    EXPECT_NE(t->findField(field), nullptr) << type << "." << field;
  }
  EXPECT_NE(e.registry().findEnum(typeid(Primitive)), nullptr);
  EXPECT_TRUE(e.registry().find("Material")->isAsset);
}

}  // namespace
