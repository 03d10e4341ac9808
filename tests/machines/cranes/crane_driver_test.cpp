// The crane family's shared driver, on the big-pipe crane's rig: one frame of a key is a whole press,
// arrivals complete (and complete again while another motion owns the step), the bar hears where to go
// next, the camera moves to the station the step named, and the task ends once.
#include <gtest/gtest.h>

#include <cmath>

#include "machines/cranes/crane_controller_drop_big_pipe.h"
#include "machines/cranes/crane_rigs.h"
#include "platform/math/math.h"

namespace {

using namespace crane_testing;
using namespace cranes;
namespace math = platform::math;

class CraneDriverTest : public CraneSceneTest {
 protected:
  void SetUp() override {
    c = addCrane<CraneControllerDropBigPipe>();
    buildDeckSliderRig(*this, *c, 2);
    c->BigEmptyPiller = part("PillarShell", site, {5, 0, 0});
    c->RodesForEmptyPiller = part("PillarRods", site, {6, 0, 0});
    c->LoadObject = c->BigEmptyPiller;
    waitForControls();
  }
  float slewAngleTo(Vec3 euler) const {
    return math::angle(c->BigCraneRotation->transform().localRotation(), math::euler(euler));
  }
  // Frames until the latch of `key` clears, at most `limit` seconds; false if it never does.
  bool untilPressEnds(Key key, double limit = 60) {
    const double end = now() + limit;
    while (c->latched(key) && now() < end) engine.tick();
    return !c->latched(key);
  }

  CraneControllerDropBigPipe* c = nullptr;
};

TEST_F(CraneDriverTest, OneFrameOfTheKeyRunsTheStepUntilItsEndingMotionArrives) {
  ASSERT_TRUE(unlocked(0));
  tap("M");
  EXPECT_FALSE(input().isHeld("M"));
  EXPECT_TRUE(c->M_buttonPressed) << "the latch keeps the chain running after the key is let go";
  EXPECT_TRUE(movingSound->activeSelf()) << "the machine sound runs while a latch is set";
  runFor(1);
  EXPECT_GT(slewAngleTo({0, 0, 0}), 1) << "the slew moves on without the key";
  ASSERT_TRUE(untilPressEnds(Key::M));
  // Rotations arrive when the quaternions' dot passes 0.999999, about 0.16 degrees.
  EXPECT_LE(slewAngleTo(c->CraneRotationsToPick[0]), 0.2f);
  EXPECT_TRUE(c->CranRotationToPicPillerComplete);
  EXPECT_FALSE(c->CranRotationToDropPillerComplete) << "the next step of the chain waits for a new press";
  engine.tick();
  EXPECT_FALSE(movingSound->activeSelf());
}

TEST_F(CraneDriverTest, NextButtonMinusOneUnlocksTheButtonAfterTheCurrentOne) {
  tap("M");
  ASSERT_TRUE(untilPressEnds(Key::M));
  EXPECT_FALSE(unlocked(0));
  EXPECT_FALSE(pulsing(0));
  EXPECT_TRUE(unlocked(1));
  EXPECT_TRUE(pulsing(1));
  EXPECT_EQ(bar->btnIndex, 1);
  tap("M");
  runFor(2);
  EXPECT_FALSE(c->CranRotationToDropPillerComplete) << "a locked button holds no key";
}

TEST_F(CraneDriverTest, AMotionAlreadyAtItsTargetCompletesOnItsFirstCall) {
  c->CraneRotationsToPick[0] = {0, 0, 0};
  tap("M");
  EXPECT_TRUE(c->CranRotationToPicPillerComplete);
  EXPECT_FALSE(c->M_buttonPressed);
  EXPECT_EQ(bar->btnIndex, 1);
  EXPECT_NEAR(c->timeElapsed, kFrame, 1e-6) << "the blend after the arrival runs on a clock of 0";
}

TEST_F(CraneDriverTest, TheOtherMotionAtItsTargetCompletesAgainEveryFrameAndHoldsTheStepBack) {
  tap("M");
  ASSERT_TRUE(untilPressEnds(Key::M));
  c->Hock->transform().setLocalPosition(c->HockDownPositionToPic[0]);
  tap("N");
  for (int i = 0; i < 60; ++i) {
    engine.tick();
    EXPECT_TRUE(c->HockDowntoPickPillerComplete);
    EXPECT_LE(c->timeElapsed, 2 * kFrame + 1e-6) << "the clock starts again at every frame";
    EXPECT_TRUE(c->OnetimeChangeIndex) << "the step is re-armed at every frame";
  }
  // On a clock of one frame the rope closes 1/60 / 25 of its remaining 6 units a frame.
  EXPECT_NEAR(c->Rope->transform().localScale().y, 2 + 6 * (1 - std::pow(1 - kFrame / 25, 60)), 0.02);
  EXPECT_FALSE(c->RopeScaleDowntoPicComplete);
}

TEST_F(CraneDriverTest, TheRopeOwnsTheLoweringStepAndTheHookKeepsItsOwnFlag) {
  // Round One: M, N (pick), M, B; the N after that lowers, releases and ends the round in one press.
  for (const char* key : {"M", "N", "M", "B"}) {
    tap(key);
    while (c->M_buttonPressed || c->N_buttonPressed || c->B_buttonPressed) engine.tick();
  }
  ASSERT_TRUE(unlocked(1));
  c->HockDownPositionToDrop[0] = hookUnder(14);
  tap("N");
  while (!c->RopeDownToDropPillerComplete) engine.tick();
  EXPECT_FALSE(c->HockDownToDropPillerComplete) << "the hook, further to go, has not arrived";
  engine.tick();
  EXPECT_EQ(c->BigEmptyPiller->transform().parent(), &site->transform()) << "the next step has begun";
  while (c->N_buttonPressed) engine.tick();
  EXPECT_TRUE(c->RoundTwo) << "the same press went on to the round's end";
}

TEST_F(CraneDriverTest, TheFirstArrivalOfAStepMovesTheCameraToTheStationItNamed) {
  tap("M");
  ASSERT_TRUE(untilPressEnds(Key::M));
  EXPECT_EQ(c->CamIndex, 1);
  EXPECT_FALSE(c->ChangeCamPosition) << "the move is consumed";
  runFor(2.1);
  const Vec3 station = c->CameraPositions[1]->transform().position();
  EXPECT_LT(glm::length(cameraRig->transform().position() - station), 1e-3f);
}

TEST_F(CraneDriverTest, TaskCompleteActsOnceWhereverItIsReachedFrom) {
  c->TaskComplete();
  c->TaskComplete();
  EXPECT_FALSE(c->oneTime);
  EXPECT_EQ(unlockedButton(), -1) << "the bar is cleared";
  runFor(5.2);
  EXPECT_EQ(journal, (testing_support::Journal{"won:Ping"}));
}

}  // namespace
