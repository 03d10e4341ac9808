// The two rigs of the crane family, with targets that keep every step's ending motion the first to
// arrive: the rope's way is shorter than the hook's (the hook hangs 1.1 rope lengths down), the back rope
// a little shorter than the sections and the roller, the boom a little shorter than the rope-and-hook's
// counter-turn, and the weight crane's slews placed against its boom angles as its re-aim steps need.
#pragma once

#include "machines/cranes/deck_slider_crane.h"
#include "machines/cranes/telescopic_crane.h"
#include "machines/cranes/crane_rig.h"

namespace crane_testing {

inline Vec3 rope(float length) { return {0.1f, length, 0.1f}; }
inline Vec3 hookUnder(float ropeLength) { return {0, -1.1f * ropeLength, 0}; }

// Deck-slider rig: slew, deck, slider, rope and hook, and `rounds` of per-round targets.
inline void buildDeckSliderRig(CraneSceneTest& t, cranes::DeckSliderCrane& c, int rounds) {
  SceneObject* slew = t.part("Slew", t.craneObject, {0, 10, 0});
  SceneObject* deck = t.part("Deck", slew);
  SceneObject* slider = t.part("Slider", deck);
  c.BigCraneRotation = slew;
  c.MoveableUpperDeck = deck;
  c.SliderUpperdeck = slider;
  c.Rope = t.part("Rope", slider);
  c.Rope->transform().setLocalScale(rope(2));
  c.Hock = t.part("Hook", slider, hookUnder(2));
  c.UpperDeckOpenPosition = {0, 0, 3};
  c.RopeScaleUpAfterPic = c.RopeScaleUpAfterDrope = rope(2);
  c.HockUpPositionAfterPic = c.HockUpPositionAfterDrop = hookUnder(2);
  for (int i = 0; i < rounds; ++i) {
    const float f = static_cast<float>(i);
    c.CraneRotationsToPick.push_back({0, 60 + 10 * f, 0});
    c.CraneRotationsTodrop.push_back({0, -40 - 10 * f, 0});
    c.RopeScaleDownToPick.push_back(rope(8));
    c.HockDownPositionToPic.push_back(hookUnder(8));
    c.RopeScaleDownToDrop.push_back(rope(7));
    c.HockDownPositionToDrop.push_back(hookUnder(7));
    c.SliderPositionToPic.push_back({4 + f, 0, 0});
    c.SliderPositionToDrop.push_back({-6 - f, 0, 0});
  }
}

// The weight crane's slews and boom angles by pipe (see the file comment).
inline constexpr float kPipeSlew[4] = {0, 20, 26, 8};
inline constexpr float kPipeLuff[4] = {30, 46.6f, 44, 34};

// Telescopic rig: slew, boom, two sections, roller, back rope, the rope-and-hook assembly at the tip,
// and four pipes' per-round targets.
inline void buildTelescopicRig(CraneSceneTest& t, cranes::TelescopicCrane& c) {
  SceneObject* slew = t.part("Slew", t.craneObject, {0, 3, 0});
  SceneObject* boom = t.part("Boom", slew);
  SceneObject* rod1 = t.part("Rod1", boom);
  SceneObject* rod2 = t.part("Rod2", rod1);
  SceneObject* tip = t.part("Tip", rod2, {0, 0, 8});
  SceneObject* hang = t.part("RopeHang", tip);
  c.CraneRotationPivot = slew;
  c.UpDownRotationObject = boom;
  c.CranFirstRode = rod1;
  c.Crane2ndRode = rod2;
  c.PivotRoller = t.part("Roller", boom);
  c.BackRopePivotForScale = t.part("BackRope", boom);
  c.RopewithHockForRotation = hang;
  c.CraneRopePivot = t.part("Rope", hang);
  c.CraneRopePivot->transform().setLocalScale(rope(2));
  c.RopeHock = t.part("Hook", hang, hookUnder(2));

  c.FistRodeOpenPosition = {0, 0, 3};
  c.SecendRodeOpenPositionOne = {0, 0, 3};
  c.PivotRollerFirstRodePosition = {0, 0, 3.3f};
  c.PivotRoller2ndRodePositionOne = {0, 0, 6.6f};
  c.BackRopePivotFirstRodeScale = {1, 3.9f, 1};
  c.BackRopePivot2ndRodeScaleOne = {1, 6.8f, 1};

  c.RopeScaleDownMagnet = c.RopeScaleDownPipe = rope(8);
  c.HockDownPositionMagnet = c.HockDownPositionPipe = hookUnder(8);
  c.RopeScaleUpMagnet = c.RopeScaleUpPipe = c.RopeScaleUpAfterDropPipe = rope(2);
  c.HockUpPositionMagnet = c.HockUpPositionPipe = c.HockUpAfterDropPipePosition = hookUnder(2);
  c.RotationToPicMagnet = {0, 120, 0};
  c.RotationTopicObjs = {{0, 120, 0}, {0, 130, 0}};
  for (int k = 0; k < 4; ++k) {
    const float depth = 6 + 0.5f * static_cast<float>(k);
    c.RotationToPicPipe.push_back({0, 60 + 10 * static_cast<float>(k), 0});
    c.RotationToDropPipe.push_back({0, kPipeSlew[k], 0});
    c.UpdownObjRotationValue.push_back({-kPipeLuff[k], 0, 0});
    c.RopeWithHockRotationValue.push_back({1.05f * kPipeLuff[k], 0, 0});
    c.RopeScaleDropPipeValue.push_back(rope(depth));
    c.HockDownToDropPipePosition.push_back(hookUnder(depth));
  }
  c.RotationToPicFirstPipe = c.RotationToPicPipe[0];
  c.CraneRorationToDropPipePosition = c.RotationToDropPipe[0];
  c.UpDownObjectFirstRotationValue = c.UpdownObjRotationValue[0];
  c.RopeWithHockFirstRotationValue = c.RopeWithHockRotationValue[0];
  c.RopeScaleDownDropPipe = c.RopeScaleDropPipeValue[0];
  c.HockDownDropPipePosition = c.HockDownToDropPipePosition[0];
  c.Pipe1 = t.part("Pipe1", t.site, {20, 0, 0});
  c.Pipe2 = t.part("Pipe2", t.site, {22, 0, 0});
  c.Pipe3 = t.part("Pipe3", t.site, {24, 0, 0});
  c.Pipe4 = t.part("Pipe4", t.site, {26, 0, 0});
  c.CurrPipe = c.Pipe1;
}

}  // namespace crane_testing
