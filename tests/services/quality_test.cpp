// The device's quality tuning: the memory rule of the first run, the frame-rate measuring and its rule,
// and the gameplay scene's light settings. Sampling only runs on the real clock, so these engines run on
// it and are stepped by hand with chosen frame times.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "core/progress_keys.h"
#include "platform/engine/app.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"
#include "platform/services/settings.h"
#include "platform/store/kv_store.h"
#include "platform/ui/render.h"
#include "services/my_quality_settings.h"
#include "services/set_quality.h"
#include "services/system_compatability.h"
#include "support/temp_dir.h"

using namespace platform;
using namespace services;
namespace keys = core::keys;

namespace {

// Drives the quality components with chosen frame times and checks what they leave in the render
// module and in prefs(). The memory rule writes a level and a "Graphics" grade; the sampler later
// turns its average rate and that grade into a new level, so the grade links the two. Cases that
// need a first run build a new engine each round, because a stored "Settings" or "AvgFPS" changes
// what the components do next.
constexpr double kFrame = 1.0 / 60;

class QualityTest : public ::testing::Test {
 protected:
  RenderModule& render() { return engine.module<RenderModule>(); }

  // The component is enabled inside addComponent, so checkFPS is set just after enabling and
  // before the first frame.
  SetQuality* addSetQuality() {
    auto* q = engine.createObject("Quality")->addComponent<SetQuality>();
    q->checkFPS = true;
    return q;
  }
  // Ticks until "AvgFPS" is stored (or a limit); the number of frames that took.
  int framesUntilStored(double dt, int limit = 400) {
    // Needs "AvgFPS" to be absent at the call: a rate stored earlier would make this return 1
    // after a single tick. The default limit of 400 leaves room for a full round, which ends on
    // frame 256.
    for (int frame = 1; frame <= limit; ++frame) {
      engine.tickFor(dt);
      if (prefs().hasKey(keys::AvgFPS)) return frame;
    }
    return -1;
  }

  // Cases that build their own engine leave this one unticked.
  Engine engine{EngineOptions{.simulatedClock = false}};
};

TEST_F(QualityTest, MemorySizePicksTheLevelAndGradeOnceWithBoundariesGoingUp) {
  struct Case {
    int memoryMb, level, graphics;
  };
  // Each threshold belongs to the upper band: 2399 MB still gives level 0 and grade 1, while 2400
  // MB gives level 1 and grade 2. The grade is the level plus one, except that level 3 keeps grade
  // 3.
  for (const Case& c : {Case{0, 0, 1}, Case{2399, 0, 1}, Case{2400, 1, 2}, Case{3000, 1, 2}, Case{3599, 1, 2},
                        Case{3600, 2, 3}, Case{5599, 2, 3}, Case{5600, 3, 3}, Case{8000, 3, 3}}) {
    SCOPED_TRACE(c.memoryMb);
    Engine e;
    e.module<AppModule>().setSystemMemoryMb(c.memoryMb);
    // Starts from a level other than the expected one, so a rule that did nothing would fail:
    // expecting 3 starts at 0, expecting 0 starts at 1.
    e.module<RenderModule>().setQualityLevel((c.level + 1) % 4);
    e.createObject("Device")->addComponent<SystemCompatability>();
    e.tick();
    EXPECT_EQ(e.module<RenderModule>().qualityLevel(), c.level);
    EXPECT_EQ(prefs().getInt(keys::Graphics), c.graphics);
    EXPECT_EQ(prefs().getInt(keys::Settings), 1);
  }
}

// With "Settings" at 1, 8000 MB would give level 3 if the rule ran, so finding level 1 and grade 2
// untouched shows it was skipped.
TEST_F(QualityTest, TheMemoryRuleRunsOnlyWhileSettingsIsZero) {
  engine.module<AppModule>().setSystemMemoryMb(8000);
  prefs().setInt(keys::Settings, 1);
  prefs().setInt(keys::Graphics, 2);
  render().setQualityLevel(1);
  auto* device = engine.createObject("Device")->addComponent<SystemCompatability>();
  engine.tickFor(kFrame);
  EXPECT_EQ(render().qualityLevel(), 1);
  EXPECT_EQ(prefs().getInt(keys::Graphics), 2);

  prefs().setInt(keys::Settings, 0);
  device->BestGraphics();
  EXPECT_EQ(render().qualityLevel(), 3);
  // 1000 MB would give level 0 and grade 1, so staying at level 3 shows that the previous call set
  // "Settings" again.
  engine.module<AppModule>().setSystemMemoryMb(1000);
  device->BestGraphics();
  EXPECT_EQ(render().qualityLevel(), 3) << "a second call finds Settings set";
  EXPECT_EQ(prefs().getInt(keys::Graphics), 3);
}

// Sampled frames last 1/40 s and the others 1/10 s, so the stored rate says which frames were sampled.
TEST_F(QualityTest, SamplesEveryFifthFrameFromTheSixthAndAppliesTheAverageOnFrame256) {
  prefs().setInt(keys::Graphics, 3);
  render().setQualityLevel(0);
  SetQuality* q = addSetQuality();
  EXPECT_TRUE(q->isSampling);
  EXPECT_EQ(q->MaxSamples, 50) << "every enabling takes 50 samples";

  std::vector<int> expected;
  // Frames 6, 11, up to 251 make (251 - 6) / 5 + 1 = 50 samples, which matches MaxSamples.
  for (int f = 6; f <= 251; f += 5) expected.push_back(f);
  std::vector<int> sampledOn;
  int storedOn = -1;
  for (int frame = 1; frame <= 300; ++frame) {
    // One stray 10 fps frame among the fifty would pull the average down to (49 * 40 + 10) / 50 =
    // 39.4, far outside the tolerance below.
    const bool sampleFrame = frame >= 6 && (frame - 6) % 5 == 0;
    // A counter that differs after the tick marks this frame as sampled; the average on frame 256
    // must leave the counter alone, or 256 would join the list.
    const int before = q->samplesCounter;
    engine.tickFor(sampleFrame ? 1.0 / 40 : 1.0 / 10);
    if (q->samplesCounter != before) sampledOn.push_back(frame);
    if (storedOn < 0 && prefs().hasKey(keys::AvgFPS)) storedOn = frame;
    if (frame == 255) {
      EXPECT_EQ(render().qualityLevel(), 0) << "nothing applied before the average";
    }
  }
  EXPECT_EQ(sampledOn, expected);
  EXPECT_EQ(storedOn, 256);
  EXPECT_FALSE(q->isSampling);
  EXPECT_NEAR(prefs().getFloat(keys::AvgFPS), 40, 1e-3);
  EXPECT_FLOAT_EQ(q->finalFps, prefs().getFloat(keys::AvgFPS));
  EXPECT_EQ(render().qualityLevel(), 2);
}

TEST_F(QualityTest, FrameRateRuleByRateAndGrade) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    float fps;
    int graphics, level;
  };
  SetQuality* q = addSetQuality();
  // Up to and including 18 fps gives level 0, and below 25 gives level 1. From 25 up the grade
  // decides: 3 or more gives level 2, less gives level 1. An infinite rate counts as fast.
  for (const Case& c : {Case{5, 3, 0}, Case{18, 3, 0}, Case{18.01f, 3, 1}, Case{24.99f, 3, 1}, Case{25, 3, 2},
                        Case{25, 2, 1}, Case{60, 3, 2}, Case{60, 4, 2}, Case{60, 2, 1}, Case{60, 0, 1},
                        Case{kInf, 3, 2}}) {
    SCOPED_TRACE(std::to_string(c.fps) + " fps, grade " + std::to_string(c.graphics));
    prefs().setInt(keys::Graphics, c.graphics);
    // No case expects level 3, so a call that left the level alone would show up.
    render().setQualityLevel(3);
    q->SetQualitySetting(c.fps);
    EXPECT_EQ(render().qualityLevel(), c.level);
  }
}

// The memory rule and the measured rate together, through "Graphics".
TEST_F(QualityTest, FirstRunLevelFromMemoryThenFromTheMeasuredRate) {
  struct Case {
    int memoryMb, firstLevel, measuredLevel;
  };
  // 3000 MB stores grade 2, which holds the measured 30 fps at level 1. 8000 MB stores grade 3 and
  // starts at level 3, but the measured rate then lowers it to 2.
  for (const Case& c : {Case{3000, 1, 1}, Case{8000, 3, 2}}) {
    SCOPED_TRACE(c.memoryMb);
    Engine e{EngineOptions{.simulatedClock = false}};
    e.module<AppModule>().setSystemMemoryMb(c.memoryMb);
    SceneObject* o = e.createObject("Quality");
    {
      // The batch holds back waking until both components are attached and checkFPS is set.
      Engine::WakeBatch batch(e);
      o->addComponent<SystemCompatability>();
      o->addComponent<SetQuality>()->checkFPS = true;
    }
    e.tickFor(1.0 / 30);
    EXPECT_EQ(e.module<RenderModule>().qualityLevel(), c.firstLevel);
    for (int i = 0; i < 300; ++i) e.tickFor(1.0 / 30);
    EXPECT_NEAR(prefs().getFloat(keys::AvgFPS), 30, 1e-3);
    EXPECT_EQ(e.module<RenderModule>().qualityLevel(), c.measuredLevel);
  }
}

TEST_F(QualityTest, DisablingMidSamplingDiscardsTheSamples) {
  SetQuality* q = addSetQuality();
  // 100 frames take samples on frames 6 to 96, 19 in all, so the round is still open when the
  // component is disabled.
  for (int i = 0; i < 100; ++i) engine.tickFor(1.0 / 20);
  ASSERT_GT(q->samplesCounter, 0);
  q->setEnabled(false);
  // Together with the first 100 frames this passes frame 256, so a sampler still running while
  // disabled would have stored a rate.
  for (int i = 0; i < 200; ++i) engine.tickFor(1.0 / 20);
  EXPECT_FALSE(prefs().hasKey(keys::AvgFPS));
  q->setEnabled(true);
  EXPECT_EQ(q->samplesCounter, 0);
  EXPECT_EQ(q->totalFps, 0);
  EXPECT_EQ(framesUntilStored(1.0 / 50), 256) << "a full round from the new enabling";
  EXPECT_NEAR(prefs().getFloat(keys::AvgFPS), 50, 1e-3) << "no frame of the first round counts";
}

// A scaled frame time of zero makes the sampled rate infinite rather than failing. The round still
// ends on frame 256, and the rule takes infinity as 25 fps or more, giving level 2 at grade 3.
TEST_F(QualityTest, SamplingAtTimeScaleZeroGivesAnInfiniteRate) {
  prefs().setInt(keys::Graphics, 3);
  render().setQualityLevel(0);
  addSetQuality();
  engine.setTimeScale(0);
  EXPECT_EQ(framesUntilStored(kFrame), 256);
  const float stored = prefs().getFloat(keys::AvgFPS);
  EXPECT_TRUE(std::isinf(stored) && stored > 0) << stored;
  EXPECT_EQ(render().qualityLevel(), 2);
}

// Runs on both clocks because a stored rate is applied even where sampling is refused. At grade 3,
// 20 fps gives level 1 and 40 fps gives level 2.
TEST_F(QualityTest, AStoredRateDecidesAtEveryEnablingAndIsNeverMeasuredAgain) {
  for (const bool simulated : {false, true}) {
    SCOPED_TRACE(simulated ? "simulated clock" : "real clock");
    Engine e{EngineOptions{.simulatedClock = simulated}};
    prefs().setFloat(keys::AvgFPS, 20);
    prefs().setInt(keys::Graphics, 3);
    e.module<RenderModule>().setQualityLevel(3);
    auto* q = e.createObject("Quality")->addComponent<SetQuality>();
    q->checkFPS = true;
    EXPECT_EQ(e.module<RenderModule>().qualityLevel(), 1) << "applied on enabling, before any frame";
    EXPECT_FALSE(q->isSampling);
    // At 60 fps, a new measurement would have replaced the stored 20 well within these 300 frames.
    for (int i = 0; i < 300; ++i) e.tickFor(kFrame);
    EXPECT_FLOAT_EQ(prefs().getFloat(keys::AvgFPS), 20);

    prefs().setFloat(keys::AvgFPS, 40);
    q->setEnabled(false);
    q->setEnabled(true);
    EXPECT_EQ(e.module<RenderModule>().qualityLevel(), 2);
  }
}

// A simulated frame is 1/60 s on any machine: nothing it measures may stand for the device.
TEST_F(QualityTest, TheSimulatedClockMeasuresNothingAndSaysSoOnce) {
  Engine e;
  e.module<RenderModule>().setQualityLevel(3);
  auto* q = e.createObject("Quality")->addComponent<SetQuality>();
  q->checkFPS = true;
  for (int i = 0; i < 300; ++i) e.tick();
  // A second enabling would log the message again if it were kept per enabling, and the count
  // below must stay 1.
  q->setEnabled(false);
  q->setEnabled(true);
  for (int i = 0; i < 300; ++i) e.tick();
  EXPECT_FALSE(prefs().hasKey(keys::AvgFPS));
  EXPECT_EQ(e.module<RenderModule>().qualityLevel(), 3);
  EXPECT_EQ(e.log().count("SetQuality: no frame-rate sampling on the simulated clock"), 1u);
}

TEST_F(QualityTest, ShadowDistanceByModeLevelAndGradeAndASofterSun) {
  struct Case {
    int mode, level, graphics;
    bool light;
    float shadowDistance;  // 123: left as it was
  };
  // In mode 1 with grade 3 or more, level 0 gives 40 and level 5 gives 200; other modes and grade
  // 2 leave 123. The sun is dimmed in all the modes and grades listed, and a null light doesn't
  // stop the distance from being set.
  for (const Case& c : {Case{1, 0, 3, true, 40}, Case{1, 5, 3, true, 200}, Case{1, 5, 4, true, 200},
                        Case{1, 0, 2, true, 123}, Case{0, 0, 3, true, 123}, Case{4, 5, 3, true, 123},
                        Case{1, 0, 3, false, 40}}) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level) + " grade " +
                 std::to_string(c.graphics) + (c.light ? "" : " no light"));
    Engine e;
    prefs().setInt(keys::SelectedMode, c.mode);
    prefs().setInt(keys::CurrentLevel, c.level);
    prefs().setInt(keys::Graphics, c.graphics);
    e.module<RenderModule>().setShadowDistance(123);
    auto* sun = e.createObject("Sun")->addComponent<Light>();
    sun->intensity = 1.1f;
    auto* settings = e.createObject("Quality")->addComponent<MyQualitySettings>();
    // Set after addComponent has returned, so the component must read the reference during the
    // tick and not while waking.
    if (c.light) settings->Directional_light = sun;
    e.tick();
    EXPECT_FLOAT_EQ(e.module<RenderModule>().shadowDistance(), c.shadowDistance);
    EXPECT_FLOAT_EQ(sun->intensity, c.light ? 0.5f : 1.1f);
  }
}

// Unpinned, 8000 MB would give level 3 and the measured 60 fps level 2. The pin holds level 0
// through both, while the measuring still runs and stores its rate on the usual frame.
TEST_F(QualityTest, APinnedLevelOutlastsEveryRule) {
  engine.module<AppModule>().setSystemMemoryMb(8000);
  prefs().setInt(keys::Graphics, 3);
  render().pinQualityLevel(0);
  SceneObject* o = engine.createObject("Quality");
  o->addComponent<SystemCompatability>();
  addSetQuality();
  EXPECT_EQ(framesUntilStored(kFrame), 256);
  EXPECT_EQ(render().qualityLevel(), 0);
}

// The shipped gameplay scenes carry the tuning, its light reference set to their sun.
TEST(QualityInGameplayScenes, TheScenesRunTheTuningOnTheirSun) {
  for (const char* scene : {"city__", "city_TransportMode"}) {
    SCOPED_TRACE(scene);
    testing_support::TempDir data{"roadcrew-quality-scene"};
    Engine e{EngineOptions{.simulatedClock = false}};
    e.module<RunSettings>().dataDir = data.path();
    registerPlatformTypes(e.registry());
    app::registerGameTypes(e.registry());
    scenefile::installContentLoader(e, ROADCREW_SOURCE_DIR "/content");
    // 3000 MB falls in the middle band, so level 1 is expected after the first frame, long before
    // any average could change it.
    e.module<AppModule>().setSystemMemoryMb(3000);
    ASSERT_TRUE(e.loadSceneNow(scene));
    e.tickFor(kFrame);
    EXPECT_EQ(prefs().getInt(keys::Settings), 1);
    EXPECT_EQ(e.module<RenderModule>().qualityLevel(), 1);
    auto* q = e.findObjectOfType<SetQuality>();
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(q->checkFPS && q->isSampling);
    SceneObject* sun = e.findObject("Sun");
    ASSERT_NE(sun, nullptr);
    EXPECT_FLOAT_EQ(sun->getComponent<Light>()->intensity, 0.5f);
  }
}

}  // namespace
