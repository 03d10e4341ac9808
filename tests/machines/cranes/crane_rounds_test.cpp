// Each crane member walked through its rounds press by press, slowly enough for the camera to settle
// after each: for every press, the camera stations its steps chose (in the order they were set), the
// station the camera came to rest at, and where the press left the parts it moved; which round change
// asked the HUD for its ad break; and how long after the task's end the success voice came. The rigs give
// every round its own targets, so a step that reads the wrong round's element shows in the poses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/game_hud_controller.h"
#include "machines/cranes/crane_members.h"
#include "platform/ui/audio.h"

namespace {

using namespace crane_testing;
using namespace cranes;

std::string num(float v) {
  char buf[32];
  const float r = std::round(v * 10) / 10;
  std::snprintf(buf, sizeof buf, "%g", r == 0 ? 0.0f : r);
  return buf;
}

// Yaw in -180..180, so a slew to -40 reads as -40.
std::string yaw(const SceneObject* o) {
  float y = o->transform().localEulerAngles().y;
  if (y > 180) y -= 360;
  return num(y);
}
std::string pitch(const SceneObject* o) {
  float x = o->transform().localEulerAngles().x;
  if (x > 180) x -= 360;
  return num(x);
}

class CraneRoundsTest : public CraneSceneTest {
 public:
  // The HUD stand-in: a real HUD over the level the test built, so the crane's calls reach it. Its
  // continue panel shows the ad break; its voice source shows the success voice.
  void addHud() {
    SceneObject* hudObj = engine.createObject("GameHud");
    adPanel = engine.createObject("ContinuePanel", hudObj);
    adPanel->setActive(false);
    voice = engine.createObject("Voice", hudObj)->addComponent<platform::AudioSource>();
    platform::Engine::WakeBatch batch(engine);
    auto* hud = hudObj->addComponent<core::GameHudController>();
    hud->CurrLevel = level;
    hud->cuntinuePanel = adPanel;
    hud->SuccessSoundVoice = voice;
    hud->SuccessSounds.emplace_back(engine.assets().create<platform::AudioClip>("Well done"));
  }

  // The station the camera rests at, by its position (station i stands at x = i).
  // The station the camera stands at, by its position (station i stands at x = i), or -1 between them.
  int stationUnderCamera() const {
    const Vec3 p = cameraRig->transform().position();
    const long i = std::lround(p.x);
    if (i < 0 || i >= static_cast<long>(crane->CameraPositions.size())) return -1;
    const Vec3 s = crane->CameraPositions[static_cast<size_t>(i)]->transform().position();
    if (std::fabs(p.x - s.x) > 0.01f || std::fabs(p.y - s.y) > 0.01f || std::fabs(p.z - s.z) > 0.01f) return -1;
    return static_cast<int>(i);
  }

  // Plays the bar press by press and lets the camera settle 2.5 s after each. A press reads
  // "Key[stations chosen]@stations rested at pose": the stations its steps set, in the order set, and
  // those the camera stood still at for a tenth of a second or more, in order, the last the one it ends
  // at. A round change that showed the ad break adds "AD".
  std::vector<std::string> walk(const std::function<std::string()>& pose) {
    std::vector<std::string> out;
    const double end = now() + 900;
    Round last = Round::None;
    int restedAt = stationUnderCamera(), standing = -1, frames = 0;
    while (crane->oneTime && now() < end) {
      const int b = unlockedButton();
      if (b < 0 || b > 5) {
        engine.tick();
        continue;
      }
      const Round r = crane->currentRound();
      if (r != last) out.push_back(std::string(roundName(r)) + ":");
      last = r;
      const Key key = static_cast<Key>(b);
      std::string chosen, rested;
      int seen = crane->CamIndex;
      const bool adBefore = adPanel && adPanel->activeSelf();
      auto note = [&] {
        if (crane->CamIndex != seen) {
          seen = crane->CamIndex;
          chosen += (chosen.empty() ? "" : ",") + std::to_string(seen);
        }
        const int at = stationUnderCamera();
        frames = at == standing ? frames + 1 : 0;
        standing = at;
        if (at >= 0 && at != restedAt && frames * kFrame >= 0.1) {
          restedAt = at;
          rested += (rested.empty() ? "" : ">") + std::to_string(at);
        }
        if (!voicedAt && voice && !voice->oneShots().empty()) voicedAt = now();
      };
      tap(kKeyNames[static_cast<size_t>(b)]);
      note();
      while (crane->latched(key) && crane->oneTime && now() < end) {
        engine.tick();
        note();
      }
      if (!crane->oneTime && !taskEndedAt) taskEndedAt = now();
      for (double settle = now() + 2.5; now() < settle;) {
        engine.tick();
        note();
      }
      out.push_back(std::string(kKeyNames[static_cast<size_t>(b)]) + "[" + chosen + "]@" + rested + " " + pose());
      if (adPanel && adPanel->activeSelf() && !adBefore) {
        out.push_back("AD");
        adPanel->setActive(false);
      }
    }
    if (crane->oneTime) ADD_FAILURE() << "the task did not complete";
    return out;
  }

  // Seconds from the task's end to the success voice.
  double voiceDelay() {
    for (double limit = now() + 5; !voicedAt && now() < limit;) {
      engine.tick();
      if (!voice->oneShots().empty()) voicedAt = now();
    }
    return voicedAt && taskEndedAt ? *voicedAt - *taskEndedAt : -1;
  }

  SceneObject* adPanel = nullptr;
  platform::AudioSource* voice = nullptr;
  std::optional<double> taskEndedAt, voicedAt;
};

// --- the deck-slider family ---------------------------------------------------------------------------

struct DeckCase {
  const char* name;
  std::function<DeckSliderCrane*(CraneSceneTest&)> build;
  std::vector<std::string> walk;
  double voiceDelay;
};

class DeckSliderRounds : public CraneRoundsTest, public ::testing::WithParamInterface<DeckCase> {};

TEST_P(DeckSliderRounds, EachPressSendsTheCameraAndThePartsWhereItsRoundSays) {
  addHud();
  DeckSliderCrane* c = GetParam().build(*this);
  waitForControls();
  const auto pose = [c] {
    return "slew=" + yaw(c->BigCraneRotation.get()) +
           " slider=" + num(c->SliderUpperdeck->transform().localPosition().x);
  };
  const std::vector<std::string> played = walk(pose);
  EXPECT_EQ(played, GetParam().walk);
  EXPECT_NEAR(voiceDelay(), GetParam().voiceDelay, 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    Members, DeckSliderRounds,
    ::testing::Values(
        // The slews stop short by up to 0.16 degrees (closer than that counts as there); the round-One
        // N press ends at station 7: the 1 s move to 12 ends while the 2 s move to 7 still runs.
        DeckCase{"DropBigPipe",
                 bigPipe,
                 {"One:", "M[1]@1 slew=59.8 slider=0", "N[2,3]@3 slew=59.8 slider=0", "M[4]@4 slew=-39.8 slider=0",
                  "B[5]@5 slew=-39.8 slider=-6", "N[7,8]@7 slew=-39.8 slider=-6",
                  "Two:", "M[13]@13 slew=69.8 slider=-6", "B[9]@9 slew=69.8 slider=5", "N[10,3]@3 slew=69.8 slider=5",
                  "M[4]@4 slew=-49.8 slider=5", "B[5]@5 slew=-49.8 slider=-7", "N[7,8]@16 slew=-49.8 slider=-7"},
                 1.6},
        // The patches' motions snap to their targets on arrival.
        DeckCase{"DropRoadPaches",
                 roadPatches,
                 {"One:",
                  "M[1]@1 slew=60 slider=0",
                  "B[2]@2 slew=60 slider=4",
                  "N[3,4]@4 slew=60 slider=4",
                  "M[5]@5 slew=-40 slider=4",
                  "B[7]@7 slew=-40 slider=-6",
                  "N[8]@8 slew=-40 slider=-6",
                  "Two:",
                  "M[9]@9 slew=70 slider=-6",
                  "B[10]@10 slew=70 slider=5",
                  "N[11,12]@12 slew=70 slider=5",
                  "M[13]@13 slew=-50 slider=5",
                  "B[14]@14 slew=-50 slider=-7",
                  "N[8]@15 slew=-50 slider=-7",
                  "AD",
                  "Three:",
                  "M[16]@16 slew=80 slider=-7",
                  "B[17]@17 slew=80 slider=6",
                  "N[18,19]@19 slew=80 slider=6",
                  "M[20]@20 slew=-60 slider=6",
                  "B[21]@21 slew=-60 slider=-8",
                  "N[8]@22 slew=-60 slider=-8",
                  "Four:",
                  "M[23]@23 slew=90 slider=-8",
                  "B[24]@24 slew=90 slider=7",
                  "N[25,26]@26 slew=90 slider=7",
                  "M[27]@27 slew=-70 slider=7",
                  "B[28]@28 slew=-70 slider=-9",
                  "N[8]@29 slew=-70 slider=-9"},
                 1.2},
        DeckCase{"DropSlabAndGarder",
                 slabAndGirders,
                 {"One:",
                  "M[1]@1 slew=59.8 slider=0",
                  "B[2]@2 slew=59.8 slider=4",
                  "N[3,4]@3>4 slew=59.8 slider=4",
                  "M[5]@5 slew=-39.8 slider=4",
                  "B[7]@7 slew=-39.8 slider=-6",
                  "N[8]@8 slew=-39.8 slider=-6",
                  "AD",
                  "Two:",
                  "M[9]@9 slew=69.8 slider=-6",
                  "B[10]@10 slew=69.8 slider=5",
                  "N[11,12]@11>12 slew=69.8 slider=5",
                  "M[13]@13 slew=-49.8 slider=5",
                  "B[14]@14 slew=-49.8 slider=-7",
                  "N[8]@15 slew=-49.8 slider=-7",
                  "Three:",
                  "M[16]@16 slew=79.8 slider=-7",
                  "B[17]@17 slew=79.8 slider=6",
                  "N[18,19]@18>19 slew=79.8 slider=6",
                  "M[20]@20 slew=-59.8 slider=6",
                  "B[21]@21 slew=-59.8 slider=-8",
                  "N[8]@22 slew=-59.8 slider=-8"},
                 1.2},
        // The fill's round-One end picks station 16 and then 18 in one frame, and moves straight to 9.
        DeckCase{"FillingPiller",
                 fillPillar,
                 {"One:", "M[1]@1 slew=59.8 slider=0", "N[2,3]@2>3 slew=59.8 slider=0", "M[4]@4 slew=-39.8 slider=0",
                  "B[5,6]@5>6 slew=-39.8 slider=0", "V[8,9,18]@7>8>9 slew=-39.8 slider=0"},
                 1.2}),
    [](const ::testing::TestParamInfo<DeckCase>& info) { return std::string(info.param.name); });

// --- the telescopic family ----------------------------------------------------------------------------

struct TelescopicCase {
  const char* name;
  std::function<TelescopicCrane*(CraneSceneTest&)> build;
  std::vector<std::string> walk;
};

class TelescopicRounds : public CraneRoundsTest, public ::testing::WithParamInterface<TelescopicCase> {};

TEST_P(TelescopicRounds, EachPressSendsTheCameraAndThePartsWhereItsRoundSays) {
  addHud();
  TelescopicCrane* c = GetParam().build(*this);
  waitForControls();
  const auto pose = [c] {
    return "slew=" + yaw(c->CraneRotationPivot.get()) + " boom=" + pitch(c->UpDownRotationObject.get()) +
           " pipe=" + (c->CurrPipe ? c->CurrPipe->name() : std::string("none"));
  };
  const std::vector<std::string> played = walk(pose);
  EXPECT_EQ(played, GetParam().walk);
  EXPECT_NEAR(voiceDelay(), 1.2, 0.05);
}

// The pipe crane's rounds; with rods the base and legs count as out and the bar starts at N.
std::vector<std::string> dropPipesWalk(bool rods) {
  std::vector<std::string> w = {"One:",
                                "M[1,2]@1>2 slew=0 boom=0 pipe=Pipe1",
                                "N[3]@3 slew=119.8 boom=0 pipe=Pipe1",
                                "B[4]@4 slew=119.8 boom=0 pipe=Pipe1",
                                "N[]@ slew=60.2 boom=0 pipe=Pipe1",
                                "B[5]@5 slew=60.2 boom=0 pipe=Pipe1",
                                "N[6]@6 slew=0.2 boom=0 pipe=Pipe1",
                                "V[7]@7 slew=0.2 boom=0 pipe=Pipe1",
                                "C[8]@8 slew=0.2 boom=-29.8 pipe=Pipe1",
                                "B[11,7]@7 slew=0.2 boom=-29.8 pipe=Pipe1",
                                "C[]@ slew=0.2 boom=-0.2 pipe=Pipe1",
                                "V[10]@10 slew=0.2 boom=-0.2 pipe=Pipe2",
                                "Two:",
                                "N[]@ slew=69.9 boom=-0.2 pipe=Pipe2",
                                "B[5]@5 slew=69.9 boom=-0.2 pipe=Pipe2",
                                "N[16]@16 slew=20.1 boom=-0.2 pipe=Pipe2",
                                "V[17]@17 slew=20.1 boom=-0.2 pipe=Pipe2",
                                "C[8]@8 slew=20.1 boom=-46.5 pipe=Pipe2",
                                "B[11,7]@7 slew=20.1 boom=-46.5 pipe=Pipe2",
                                "C[]@ slew=20.1 boom=-0.1 pipe=Pipe2",
                                "V[13]@13 slew=20.1 boom=-0.1 pipe=Pipe3",
                                "AD",
                                "Three:",
                                "N[]@ slew=79.8 boom=-0.1 pipe=Pipe3",
                                "B[5]@5 slew=79.8 boom=-0.1 pipe=Pipe3",
                                "N[6]@6 slew=26.2 boom=-0.1 pipe=Pipe3",
                                "V[7]@7 slew=26.2 boom=-0.1 pipe=Pipe3",
                                "C[12]@12 slew=26.2 boom=-43.8 pipe=Pipe3",
                                "B[17]@17 slew=26.2 boom=-43.8 pipe=Pipe3",
                                "C[7]@7 slew=26.2 boom=-0.1 pipe=Pipe3",
                                "V[14]@14 slew=26.2 boom=-0.1 pipe=Pipe4",
                                "Four:",
                                "N[]@ slew=89.8 boom=-0.1 pipe=Pipe4",
                                "B[5]@5 slew=89.8 boom=-0.1 pipe=Pipe4",
                                "N[6]@6 slew=8.2 boom=-0.1 pipe=Pipe4",
                                "V[7]@7 slew=8.2 boom=-0.1 pipe=Pipe4",
                                "C[12]@12 slew=8.2 boom=-33.8 pipe=Pipe4",
                                "B[18]@18 slew=8.2 boom=-33.8 pipe=Pipe4"};
  if (rods) w.erase(w.begin() + 1);
  return w;
}

INSTANTIATE_TEST_SUITE_P(
    Members, TelescopicRounds,
    ::testing::Values(
        TelescopicCase{"DropPipes", dropPipes<false>, dropPipesWalk(false)},
        TelescopicCase{"DropPipesRods", dropPipes<true>, dropPipesWalk(true)},
        // Rounds in the order Three, One, Two, Four; each fill's first mark moves the camera straight
        // to its station while the fill's later stations wait for a motion.
        TelescopicCase{
            "FillingUnderWaterPipes",
            fillUnderwater,
            {"Three:", "M[1]@1 slew=119.8 boom=0 pipe=Pipe1", "N[2,3]@2>3 slew=119.8 boom=0 pipe=Pipe1",
             "M[4]@4 slew=0.2 boom=0 pipe=Pipe1", "V[7]@7 slew=0.2 boom=-29.8 pipe=Pipe1",
             "N[5]@5 slew=0.2 boom=-29.8 pipe=Pipe1", "V[6]@6 slew=0.2 boom=-0.1 pipe=Pipe1",
             "B[9,10,8]@9>10>8 slew=0.2 boom=-0.1 pipe=Pipe1", "C[15,12,16]@11>15>12 slew=0.2 boom=-0.1 pipe=Pipe4",
             "One:", "B[18]@18 slew=0.2 boom=-0.1 pipe=Pipe4", "C[19,13,18]@14>19>13 slew=0.2 boom=-0.1 pipe=Pipe2",
             "AD", "Two:", "B[16]@16 slew=0.2 boom=-0.1 pipe=Pipe2",
             "C[15,12,16]@11>15>12 slew=0.2 boom=-0.1 pipe=Pipe3", "Four:", "B[18]@18 slew=0.2 boom=-0.1 pipe=Pipe3",
             "C[19,13,16]@14>19>17 slew=0.2 boom=-0.1 pipe=Pipe1"}},
        // The re-aim that starts a round slews and luffs to the next round's pipe.
        TelescopicCase{
            "PushwithWeight",
            pushOrDrill<false>,
            {"Three:", "M[1]@1 slew=119.8 boom=0 pipe=Pipe1", "N[2,3]@3 slew=119.8 boom=0 pipe=Pipe1",
             "M[4]@4 slew=0.2 boom=0 pipe=Pipe1", "B[5]@5 slew=0.2 boom=0 pipe=Pipe1",
             "V[7]@7 slew=0.2 boom=-29.8 pipe=Pipe1", "N[8,9]@9 slew=0.2 boom=-29.8 pipe=Pipe1",
             "C[10]@10 slew=7.7 boom=-33.8 pipe=Pipe4", "One:", "N[11,9]@9 slew=7.7 boom=-33.8 pipe=Pipe4",
             "C[10]@10 slew=19.9 boom=-46.5 pipe=Pipe2", "Two:", "N[8,9]@9 slew=19.9 boom=-46.5 pipe=Pipe2",
             "C[10]@10 slew=25.6 boom=-44.2 pipe=Pipe3", "Four:", "N[11,9]@9 slew=25.6 boom=-44.2 pipe=Pipe3"}},
        TelescopicCase{
            "DrillInsidePipe",
            pushOrDrill<true>,
            {"Three:", "M[1]@1 slew=129.8 boom=0 pipe=Pipe1", "N[2,3]@3 slew=129.8 boom=0 pipe=Pipe1",
             "M[4]@4 slew=0.2 boom=0 pipe=Pipe1", "B[5]@5 slew=0.2 boom=0 pipe=Pipe1",
             "V[7]@7 slew=0.2 boom=-29.8 pipe=Pipe1", "N[8,9]@8>9 slew=0.2 boom=-29.8 pipe=Pipe1",
             "C[10]@10 slew=8 boom=-33.8 pipe=Pipe4", "One:", "N[18,9]@18>9 slew=8 boom=-33.8 pipe=Pipe4",
             "C[10]@10 slew=20 boom=-46.4 pipe=Pipe2", "Two:", "N[8,9]@8>9 slew=20 boom=-46.4 pipe=Pipe2",
             "C[10]@10 slew=26 boom=-44.2 pipe=Pipe3", "Four:", "N[18,9]@18>9 slew=26 boom=-44.2 pipe=Pipe3"}}),
    [](const ::testing::TestParamInfo<TelescopicCase>& info) { return std::string(info.param.name); });

}  // namespace
