// Each crane member on its rig with the parts and targets its steps move, as the crane tests build it.
#pragma once

#include <string>

#include "machines/cranes/crane_controller_drop_big_pipe.h"
#include "machines/cranes/crane_controller_drop_pipes.h"
#include "machines/cranes/crane_controller_drop_road_paches.h"
#include "machines/cranes/crane_controller_drop_slab_and_garder.h"
#include "machines/cranes/crane_controller_filling_piller.h"
#include "machines/cranes/crane_controller_filling_under_water_pipes.h"
#include "machines/cranes/crane_controller_pushwith_weight.h"
#include "machines/cranes/crane_rigs.h"
#include "world/drrill_rotate.h"

namespace crane_testing {

using namespace cranes;

// The object names matter: the order-of-play test looks the loads up on the site by name at the
// end. A builder must finish before waitForControls runs the first frames, because addCrane wires
// only the shared objects and not the parts.
inline CraneControllerDropBigPipe* bigPipe(CraneSceneTest& t) {
  auto* c = t.addCrane<CraneControllerDropBigPipe>();
  buildDeckSliderRig(t, *c, 2);
  c->BigEmptyPiller = t.part("PillarShell", t.site, {5, 0, 0});
  t.part("Marker", c->BigEmptyPiller.get());
  c->RodesForEmptyPiller = t.part("PillarRods", t.site, {6, 0, 0});
  c->LoadObject = c->BigEmptyPiller;
  return c;
}

inline CraneControllerDropRoadPaches* roadPatches(CraneSceneTest& t) {
  auto* c = t.addCrane<CraneControllerDropRoadPaches>();
  // The count sizes the per-round target lists, so it has to cover the rounds played. Four give
  // pick slews of 60, 70, 80 and 90 degrees, one round for each patch.
  buildDeckSliderRig(t, *c, 4);
  c->RoadPach1 = t.part("Patch1", t.site);
  c->RoadPach2 = t.part("Patch2", t.site);
  c->RoadPach3 = t.part("Patch3", t.site);
  c->RoadPach4 = t.part("Patch4", t.site);
  return c;
}

inline CraneControllerDropSlabAndGarder* slabAndGirders(CraneSceneTest& t) {
  auto* c = t.addCrane<CraneControllerDropSlabAndGarder>();
  // Three rounds, one for the slab and one for each girder; the slider's pick targets are then 4,
  // 5 and 6.
  buildDeckSliderRig(t, *c, 3);
  c->SlabObj = t.part("Slab", t.site);
  c->GarderObjFirst = t.part("Girder1", t.site);
  c->GarderObj2nd = t.part("Girder2", t.site);
  return c;
}

// Two sets of targets are built, but the tests see this crane end its task in round One, on the
// first set.
inline CraneControllerFillingPiller* fillPillar(CraneSceneTest& t) {
  auto* c = t.addCrane<CraneControllerFillingPiller>();
  buildDeckSliderRig(t, *c, 2);
  SceneObject* tank = t.part("Tank", t.site, {5, 0, 0});
  c->LoadObject = tank;
  // Swivel, extend and nozzle hang one from another, so each target is local to the piece before.
  // After the 90 degree yaw, the extend's 3 units along its own z run along the tank's x.
  c->FillingTankPipeRotationObj = t.part("Swivel", tank);
  c->PipeRotation = {0, 90, 0};
  c->FillingTankPipeExtendObj = t.part("Extend", c->FillingTankPipeRotationObj.get());
  c->PipeExtentionPosition = {0, 0, 3};
  c->Nozal = t.part("Nozzle", c->FillingTankPipeExtendObj.get());
  c->NozalPosition = {0, -1, 0};
  c->CurrFillingPipe = t.part("Concrete", t.site);
  // The column starts almost flat and has two marks, 0.01 to 0.5 and then to 1; x and z stay 1, so
  // only its height changes.
  c->CurrFillingPipe->transform().setLocalScale({1, 0.01f, 1});
  c->FillPipeFirstScale = {1, 0.5f, 1};
  c->FilledPipeScale = {1, 1, 1};
  c->Partical = t.part("Pour", tank);
  c->Partical->setActive(false);
  return c;
}

// The template argument gives two plain functions of one signature, which the case tables can hold
// by name. The parts are the same in both; only the flags differ, and with rods the play starts at
// N instead of M.
template <bool Rods>
CraneControllerDropPipes* dropPipes(CraneSceneTest& t) {
  auto* c = t.addCrane<CraneControllerDropPipes>();
  buildTelescopicRig(t, *c);
  c->Base = t.part("Base", t.craneObject);
  c->BasePosition = {0, 0, 2};
  c->Rodes = t.part("Legs", t.craneObject);
  c->RodesPosition = {0, -1, 0};
  c->LoadObject = t.part("Magnet", t.site, {10, 0, 0});
  c->PutPipes = !Rods;
  c->PutRodesinPipe = Rods;
  return c;
}

inline CraneControllerFillingUnderWaterPipes* fillUnderwater(CraneSceneTest& t) {
  auto* c = t.addCrane<CraneControllerFillingUnderWaterPipes>();
  buildTelescopicRig(t, *c);
  SceneObject* tank = t.part("Tank", t.site, {10, 0, 0});
  c->LoadObject = tank;
  // These match the rig's rope targets of 8 and 2: the rope travels 6 units and the hook 6.6 (-2.2
  // to -8.8), so the rope arrives first.
  c->HockDownPositionFillingTank = hookUnder(8);
  c->HockUpPositionFillingTank = hookUnder(2);
  c->ExternalPipeForRotation = t.part("Swivel", tank);
  c->FillingTankPipeCurrRotation = {0, 30, 0};
  c->InternalPipeToExtend = t.part("Extend", c->ExternalPipeForRotation.get());
  c->FillingTankPipeCurrExtendPosition = {0, 0, 2};
  for (int k = 0; k < 4; ++k) {
    // Yaws of 30, 45, 60 and 75 with extensions of 2, 2.5, 3 and 3.5; element 0 repeats the single
    // targets set above.
    c->FillingTanKPipeRotation.push_back({0, 30 + 15 * static_cast<float>(k), 0});
    c->FillingTanKPipeExtendPosition.push_back({0, 0, 2 + 0.5f * static_cast<float>(k)});
  }
  c->Nozal = t.part("Nozzle", c->InternalPipeToExtend.get());
  c->NozalOpenPosition = {0, -0.5f, 0};
  c->Partical = t.part("Pour", c->Nozal.get());
  c->Partical->setActive(false);
  auto column = [&](const char* name) {
    SceneObject* o = t.part(name, t.site);
    o->transform().setLocalScale({1, 0.01f, 1});
    return o;
  };
  c->CurrFillingPipe = column("Concrete1");
  c->FilledPipe2 = column("Concrete2");
  c->FilledPipe3 = column("Concrete3");
  c->FilledPipe4 = column("Concrete4");
  c->FillPipeFirstScale = {1, 0.5f, 1};
  c->FilledPipeScale = {1, 1, 1};
  return c;
}

// Both variants get the weight and the drill; the flags at the end pick the one in use.
template <bool Drill>
CraneControllerPushwithWeight* pushOrDrill(CraneSceneTest& t) {
  auto* c = t.addCrane<CraneControllerPushwithWeight>();
  buildTelescopicRig(t, *c);
  c->WeightObj = t.part("Weight", t.site, {10, 0, 0});
  SceneObject* machine = t.part("DrillMachine", t.site, {11, 0, 0});
  c->DrillMachine = machine;
  c->InternalDrill = t.part("Bit", machine);
  c->InternalDrill->addComponent<world::DrrillRotate>();
  c->DrillRode = t.part("DrillRod", machine);
  c->DrillingPosition = {0, -3, 0};
  c->DrillingScale = {1, 3, 1};
  c->HockDownAtPressing = {0, -5, 0};
  c->CurrRopePressingScale = {1, 5, 1};
  // The closed pose is the one the parts are created in, so closing undoes the drilling offset and
  // stretch.
  c->DrillClosePosition = {0, 0, 0};
  c->RodeOrignalScale = {1, 1, 1};
  for (int k = 0; k < 4; ++k) {
    c->HockPressingDownPosition.push_back({0, -5 - 0.5f * static_cast<float>(k), 0});
    c->Holes.emplace_back(t.part("Hole" + std::to_string(k), t.site));
    c->DrillPartical.emplace_back(t.part("Mud" + std::to_string(k), t.site));
  }
  // The weight presses with its own rope and hook targets; the rope's way stays the shorter.
  if (!Drill) {
    // From the raised rope of 2 this is 7 units, against 7.7 for the hook (-2.2 to -9.9).
    c->CurrRopePressingScale = rope(9);
    c->HockDownAtPressing = hookUnder(9);
    // Each round's element is replaced, not just the first: the drill's -5 to -6.5 are only 2.8 to
    // 4.3 units from the raised hook, so the hook would beat the rope's 7.
    for (auto& h : c->HockPressingDownPosition) h = hookUnder(9);
  }
  c->pushPipesWithWeight = !Drill;
  c->DrillInsidePipe = Drill;
  return c;
}

}  // namespace crane_testing
