// The asphalt supply truck: pipe out on M, tilt on N, then the timed pour into the paver's hopper.
#include <gtest/gtest.h>

#include "core/progress.h"
#include "machines/road/machine_scene.h"
#include "machines/road/unload_btn_sequence.h"
#include "platform/ui/widgets.h"

using namespace platform;
using road_testing::kFrame;

namespace {

// Plays the truck's unloading in a loaded scene by pressing keys and ticking frames, then reads
// transforms, fill circles, active flags and the progress asset. Times are measured from frames
// the test observed: hold gives the start of a swing or tilt, and the first frame with the Pour
// object active starts the pour's clock. Deadlines are mostly checked one frame early and again
// after one more tick, so a step that ends a frame off fails.
class AsphaltUnloadTest : public road_testing::ContentSceneTest {
 protected:
  void SetUp() override {
    load("asphalt_unload.json");
    engine.tick();
  }
  Image* circle(const char* button) {
    return object(std::string("HUD/Canvas/AsphaltMixturesUnloadControls/") + button + "/FillCircle")->getComponent<Image>();
  }
  bool unlocked(const char* button) {
    return road_testing::unlocked(*object(std::string("HUD/Canvas/AsphaltMixturesUnloadControls/") + button));
  }
  Transform& part(const char* path) { return object(path)->transform(); }
  float progress() { return engine.assets().get<core::Progress>("Progress_Main")->progressvalue; }
  // Presses and keeps holding the key; the time of the frame that first sees it.
  double hold(const char* key) {
    // The key stays down on return, so the caller must release it. The time is read after the
    // tick, which makes a 3 s step started here end at the returned time plus 3.
    press(key);
    engine.tick();
    return now();
  }
};

TEST_F(AsphaltUnloadTest, SwingTiltAndPourRunTheirTimesAndTheLevelCompletes17_5sAfterTheTilt) {
  EXPECT_TRUE(active("HUD/Canvas/AsphaltMixturesUnloadControls")) << "the unload panel shows before the first frame";
  EXPECT_FALSE(active("Site/FinalCam"));
  press("N");
  engine.runFor(0.5);
  EXPECT_FALSE(held("N")) << "the tilt button stays locked until the pipe is out";
  release("N");

  const double m = hold("M");  // held all along: the swing starts once
  EXPECT_TRUE(active("Site/MoveSound"));
  // Halfway through the 3 s swing a steady fill would stand near 0.5, so the bounds of 0.4 and 1.0
  // catch a circle that has not moved or has filled too soon.
  runUntil(m + 1.5);
  EXPECT_GT(circle("SwingPipe")->fillAmount(), 0.4f);
  EXPECT_LT(circle("SwingPipe")->fillAmount(), 1.0f);
  runUntil(m + 3 - kFrame);
  EXPECT_FALSE(unlocked("TiltPipe"));
  engine.tick();
  EXPECT_LT(math::angle(part("Site/Truck/BasePipe").rotation(), math::euler(0, -105, 90)), 0.01f);
  EXPECT_TRUE(unlocked("TiltPipe"));
  EXPECT_FALSE(unlocked("SwingPipe"));
  EXPECT_FALSE(active("HUD/Canvas/AsphaltMixturesUnloadControls/SwingPipe/FillCircle"));
  EXPECT_FALSE(active("Site/MoveSound")) << "the swing's sound stops with its fill circle";
  release("M");

  const double n = hold("N");
  EXPECT_TRUE(active("Site/MoveSound"));
  runUntil(n + 1.5);
  EXPECT_GT(circle("TiltPipe")->fillAmount(), 0.4f);
  EXPECT_LT(circle("TiltPipe")->fillAmount(), 1.0f);
  // Later times in this test count from t0, the first frame seen with the pour active, not from
  // the key press.
  const double t0 = tickUntil([&] { return active("Site/Truck/BasePipe/UpperPipe/Pour"); }, 2);
  EXPECT_NEAR(t0, n + 3, 1e-6) << "the mix flows when the 3 s tilt ends";
  // The local rotation is compared here, so the swing of the parent pipe does not enter into the
  // angle; the swing itself was checked in world space.
  EXPECT_LT(math::angle(part("Site/Truck/BasePipe/UpperPipe").localRotation(), math::euler(-90, 0, 0)), 0.01f);
  EXPECT_EQ(part("Site/Paver/Hopper/Heap").localScale(), Vec3(0, 0.1f, 0));
  EXPECT_FALSE(active("Site/MoveSound"));
  EXPECT_EQ(circle("TiltPipe")->fillAmount(), 0.0f);

  runUntil(t0 + 1 - kFrame);
  EXPECT_EQ(part("Site/Paver/Hopper/Heap").localScale(), Vec3(0, 0.1f, 0)) << "the heap waits 1 s";
  EXPECT_EQ(part("Site/Truck/Load").localScale().y, 1.0f);
  runUntil(t0 + 7);
  // The heap grows in two stages: x and z go from 0 to 1 while y stays 0.1, then y rises to 1.5 by
  // 13 s.
  EXPECT_EQ(part("Site/Paver/Hopper/Heap").localScale(), Vec3(1, 0.1f, 1)) << "spread flat by 7 s";
  runUntil(t0 + 12 - kFrame);
  EXPECT_LT(progress(), 1.0f);
  engine.tick();
  EXPECT_EQ(progress(), 1.0f) << "the progress fills in 12 s";
  runUntil(t0 + 13 - kFrame);
  EXPECT_GT(part("Site/Truck/Load").localScale().y, 0.0f);
  EXPECT_LT(part("Site/Paver/Hopper/Heap").localScale().y, 1.5f);
  engine.tick();
  EXPECT_EQ(part("Site/Truck/Load").localScale(), Vec3(1.8f, 0, 3)) << "the truck is empty at 13 s";
  EXPECT_EQ(part("Site/Paver/Hopper/Heap").localScale(), Vec3(1, 1.5f, 1)) << "as the heap reaches its height";
  EXPECT_TRUE(active("HUD/Canvas/AsphaltMixturesUnloadControls"));

  // The clean-up comes one frame after the load reaches zero height, which is why the controls
  // were still expected to be active just before this tick.
  engine.tick();
  EXPECT_FALSE(active("Site/Truck/Load"));
  EXPECT_FALSE(active("Site/Truck/BasePipe/UpperPipe/Pour"));
  EXPECT_FALSE(active("HUD/Canvas/AsphaltMixturesUnloadControls")) << "the controls are taken away";
  EXPECT_TRUE(active("Site/FinalCam"));
  // 13 s of pour plus 4.5 s gives 17.5, but the wait counts from the clean-up frame, so the panel
  // appears one tick later.
  runUntil(t0 + 17.5);
  EXPECT_FALSE(active("HUD/Canvas/WinPanel"));
  engine.tick();
  EXPECT_TRUE(active("HUD/Canvas/WinPanel")) << "the level completes 4.5 s after the pour ends";
  EXPECT_FALSE(active("Site/FinalCam"));
  EXPECT_TRUE(engine.log().contains("No GameHudController in the scene: the success voice is skipped"));
}

TEST_F(AsphaltUnloadTest, WithoutTheFirstFillCircleTheSwingStillOpensTheTiltAndItsSoundRunsOn) {
  // Cleared before the first press, so the whole swing runs without its circle.
  engine.findObjectOfType<road::UnloadbtnSequence>()->fillcircles1 = nullptr;
  const double m = hold("M");
  release("M");
  runUntil(m + 3);
  EXPECT_LT(math::angle(part("Site/Truck/BasePipe").rotation(), math::euler(0, -105, 90)), 0.01f);
  EXPECT_TRUE(unlocked("TiltPipe"));
  EXPECT_TRUE(active("Site/MoveSound"));
  const double n = hold("N");
  release("N");
  runUntil(n + 3 - kFrame);
  EXPECT_TRUE(active("Site/MoveSound"));
  engine.tick();
  EXPECT_FALSE(active("Site/MoveSound")) << "the sound stops when the tilt ends";
}

}  // namespace
