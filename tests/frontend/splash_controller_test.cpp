// The splash's timing: the simulated loading of 5 s, its pause while the launch ad is on screen, the
// wait of up to 10 s for an ad after 80 %, and the percent label.
#include "frontend/splash_controller.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/game_types.h"
#include "frontend/launch_ad.h"
#include "platform/engine/engine.h"
#include "platform/platform_types.h"
#include "platform/ui/widgets.h"

namespace {

using namespace platform;

// An ad layer whose launch ad can be had from a given moment and lasts a given time.
class FakeLaunchAd : public frontend::LaunchAd {
 public:
  bool ready = true;
  bool wanted = false;
  std::optional<double> availableFrom;  // none: no ad ever
  double length = 0;
  Engine* engine = nullptr;
  std::optional<double> startedAt;
  std::function<void()> onComplete;
  int flagsCleared = 0;

  bool managerReady() const override { return ready; }
  bool splashAdWanted() const override { return wanted; }
  bool tryShowSplashAd(std::function<void()> done) override {
    if (!availableFrom || engine->time().time < *availableFrom) return false;
    startedAt = engine->time().time;
    onComplete = std::move(done);
    return true;
  }
  void clearSplashFlags() override { ++flagsCleared; }

  // Ends the ad once it has run its length.
  void afterFrame() {
    if (onComplete && engine->time().time >= *startedAt + length) std::exchange(onComplete, nullptr)();
  }
};

struct SplashRun {
  Engine engine;
  FakeLaunchAd ad;
  frontend::SplashController* splash = nullptr;
  Image* bar = nullptr;
  Text* percent = nullptr;
  std::optional<double> loadedAt;
  std::string loaded;
  // What the splash showed as it asked for the menu: the load tears the splash down at the end of that frame.
  float fillAtLoad = -1;
  std::string percentAtLoad;
  bool adShownAtLoad = false;

  SplashRun() {
    registerPlatformTypes(engine.registry());
    app::registerGameTypes(engine.registry());
    ad.engine = &engine;
    frontend::LaunchAd::install(&ad);
    engine.setSceneSource([this](Engine& e, const std::string& name, std::string&) -> Engine::SceneBuilder {
      if (!loadedAt) {
        loadedAt = e.time().time;
        fillAtLoad = bar->fillAmount();
        percentAtLoad = percent->text;
        adShownAtLoad = splash->adShown;
      }
      loaded = name;
      return [](Engine&) {};
    });
    SceneObject* screen = engine.createObject("Splash");
    SceneObject* barObject = engine.createObject("Bar", screen);
    SceneObject* label = engine.createObject("Percent", screen);
    Engine::WakeBatch batch(engine);
    bar = barObject->addComponent<Image>();
    percent = label->addComponent<Text>();
    splash = screen->addComponent<frontend::SplashController>();
    splash->progressSlider = bar;
    splash->progressText = percent;
  }
  ~SplashRun() { frontend::LaunchAd::install(nullptr); }

  // Frames until the next scene is asked for or the time runs out; the fill seen at `probe` seconds.
  std::optional<float> run(double seconds, double probe = -1) {
    std::optional<float> seen;
    while (!loadedAt && engine.time().time < seconds) {
      engine.tick();
      ad.afterFrame();
      if (!seen && probe >= 0 && engine.time().time >= probe) seen = bar->fillAmount();
    }
    return seen;
  }
};

struct TimingCase {
  const char* name;
  bool wanted;                          // the splash item asks for an ad
  std::optional<double> adAvailableAt;  // seconds
  double adLength;
  double loadsAt;  // seconds of game time at which the menu is asked for
};

class SplashTiming : public testing::TestWithParam<TimingCase> {};

TEST_P(SplashTiming, LoadsTheMenuWhenTheLoadingAndAnyAdAreOver) {
  const TimingCase& c = GetParam();
  SplashRun run;
  run.ad.wanted = c.wanted;
  run.ad.availableFrom = c.adAvailableAt;
  run.ad.length = c.adLength;
  run.run(60);
  ASSERT_TRUE(run.loadedAt) << "the splash never left";
  EXPECT_NEAR(*run.loadedAt, c.loadsAt, 0.1);
  EXPECT_EQ(run.loaded, "MainMenu");
  EXPECT_FLOAT_EQ(run.fillAtLoad, 1);
  EXPECT_EQ(run.percentAtLoad, "100%");
  EXPECT_EQ(run.ad.flagsCleared, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplashTiming,
    testing::Values(TimingCase{"NoAdAskedNoneAvailable", false, std::nullopt, 0, 5},
                    TimingCase{"AdAskedNoneEverAvailable", true, std::nullopt, 0, 15},
                    TimingCase{"AdAtOneSecondForTwenty", true, 1, 20, 25},
                    TimingCase{"AdNotAskedStillShownWhenReadyEarly", false, 1, 20, 25},
                    TimingCase{"AdThreeSecondsAfterEightyPercent", true, 7, 5, 13},
                    TimingCase{"AdTooLateForTheWait", true, 15, 5, 15}),
    [](const auto& info) { return info.param.name; });

TEST(SplashController, TheBarStandsAtTwentyPercentWhileTheAdShows) {
  SplashRun run;
  run.ad.wanted = true;
  run.ad.availableFrom = 1;
  run.ad.length = 20;
  const std::optional<float> during = run.run(60, 12);
  ASSERT_TRUE(during);
  EXPECT_NEAR(*during, 0.2f, 0.01f);
}

TEST(SplashController, WaitsOnItsFirstFrameWhileThereIsNoAdsManager) {
  SplashRun run;
  run.ad.ready = false;
  run.run(30);
  EXPECT_FALSE(run.loadedAt);
  EXPECT_FLOAT_EQ(run.bar->fillAmount(), 0);
  run.ad.ready = true;
  run.run(40);
  ASSERT_TRUE(run.loadedAt);
  EXPECT_NEAR(*run.loadedAt, 35, 0.1);
}

TEST(SplashController, ShowsAtMostOneLaunchAd) {
  SplashRun run;
  run.ad.wanted = true;
  run.ad.availableFrom = 0.5;
  run.ad.length = 1;
  int starts = 0;
  while (!run.loadedAt && run.engine.time().time < 30) {
    const bool before = run.ad.onComplete != nullptr;
    run.engine.tick();
    if (!before && run.ad.onComplete) ++starts;
    run.ad.afterFrame();
  }
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(run.adShownAtLoad);
  EXPECT_NEAR(*run.loadedAt, 6, 0.1);
}

struct PercentCase {
  float value;
  const char* text;
};

class SplashPercent : public testing::TestWithParam<PercentCase> {};

TEST_P(SplashPercent, RoundsToTheNearestWithHalvesToEven) {
  EXPECT_EQ(frontend::SplashController::percentText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplashPercent,
                         testing::Values(PercentCase{0.5f, "50%"}, PercentCase{0.125f, "12%"},
                                         PercentCase{0.375f, "38%"}, PercentCase{0, "0%"}, PercentCase{1, "100%"}));

}  // namespace
