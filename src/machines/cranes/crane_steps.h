// A crane member's step table: one row a step, walked by the shared driver.
//
//   step(Key::N, "N2 pick and raise", &C::RopeUpAfterPicComplete,        <- key, name, runs while false
//        {.next = 0, .cam = at(3), .then = pickLoad},                    <- what comes next, camera, extras
//        {scale(&C::Rope, to(&C::RopeScaleUpAfterPic), &C::RopeUpAfterPicComplete).ends(),
//         position(&C::Hock, to(&C::HockUpPositionAfterPic), &C::HockUpafterPicComplete)})   <- the motions
//
// The chain of a key is its rows in table order; the first row whose flag is still false runs. How long
// a motion takes is the crane's `lerpDuration` (a set-up may change it with `.lerp`).
#pragma once

#include <array>
#include <vector>

#include "machines/cranes/crane_controller.h"

namespace cranes {

// A value that may differ by round; kKeep leaves what the crane has.
inline constexpr int kKeep = -1000;
inline constexpr float kKeepTime = -1;

struct PerRound {
  std::array<int, 6> value{kKeep, kKeep, kKeep, kKeep, kKeep, kKeep};
  constexpr PerRound in(Round r, int v) const {
    PerRound p = *this;
    p.value[static_cast<size_t>(r)] = v;
    return p;
  }
  constexpr int operator()(Round r) const { return r == Round::None ? kKeep : value[static_cast<size_t>(r)]; }
};
// The same in every round.
constexpr PerRound at(int v) { return PerRound{{v, v, v, v, v, v}}; }
// By round One, Two, Three, Four (Five and Six keep).
constexpr PerRound rounds(int one, int two = kKeep, int three = kKeep, int four = kKeep) {
  return PerRound{{one, two, three, four, kKeep, kKeep}};
}
inline constexpr PerRound kNoStation{};

// Where a motion goes: a target field, an element of a per-round list (by the member's round index), or
// a fixed value.
template <class T>
struct Target {
  platform::Vec3 T::*single = nullptr;
  std::vector<platform::Vec3> T::*perRound = nullptr;
  platform::Vec3 fixed{0, 0, 0};
};

enum class Moves { Position, Rotation, Scale };

template <class T>
struct MotionRow {
  Moves kind = Moves::Position;
  platform::Ref<platform::SceneObject> T::*part = nullptr;
  Target<T> target;
  bool T::*sets = nullptr;
  bool endsPress = false;                      // the arrival ends the press
  bool (*completesTask)(const T&) = nullptr;   // the arrival completes the task when this holds
  bool (*onlyWhen)(const T&) = nullptr;        // the motion runs only when this holds

  MotionRow ends() const {
    MotionRow m = *this;
    m.endsPress = true;
    return m;
  }
  MotionRow success(bool (*when)(const T&)) const {
    MotionRow m = *this;
    m.completesTask = when;
    return m;
  }
  MotionRow when(bool (*pred)(const T&)) const {
    MotionRow m = *this;
    m.onlyWhen = pred;
    return m;
  }
};

// What a step's set-up sets, in this order: the pending camera move, the next button, the station, the
// camera times, the motion time; then `then`, the rest in the member's own words.
template <class T>
struct SetUp {
  bool moveCamera = true;       // sets ChangeCamPosition
  int next = kKeep;             // NextBtnIndex
  PerRound cam = kNoStation;    // CamIndex
  float times = kKeepTime;      // CamPositionTime and CamRotationTime
  float lerp = kKeepTime;       // lerpDuration
  void (*then)(T&) = nullptr;
};

template <class T>
struct StepRow {
  Key key;
  const char* name;
  bool T::*runsWhileFalse = nullptr;      // null: no chain flag of its own
  bool armedOnly = false;                 // runs only while OnetimeChangeIndex is true
  bool hasSetUp = true;                   // false: "no set-up at all" (the crane stays armed)
  SetUp<T> setUp;
  std::vector<MotionRow<T>> motions;
  bool (*onlyWhen)(const T&) = nullptr;   // the row belongs to the chain only when this holds
};

template <class T>
using StepTable = std::vector<StepRow<T>>;

// The words a member's table is written in: a member's table-building struct derives from Rows<Member>,
// so its rows read `position(&C::Hock, to(&C::HockUpPositionAfterPic), &C::HockUpafterPicComplete)`.
template <class T>
struct Rows {
  using ObjectField = platform::Ref<platform::SceneObject> T::*;
  using Flag = bool T::*;

  static Target<T> to(platform::Vec3 T::*field) { return Target<T>{field, nullptr, {}}; }
  static Target<T> toRound(std::vector<platform::Vec3> T::*list) { return Target<T>{nullptr, list, {}}; }
  static Target<T> toFixed(platform::Vec3 v) { return Target<T>{nullptr, nullptr, v}; }

  static MotionRow<T> position(ObjectField part, Target<T> target, Flag sets) {
    return MotionRow<T>{Moves::Position, part, target, sets};
  }
  static MotionRow<T> rotation(ObjectField part, Target<T> target, Flag sets) {
    return MotionRow<T>{Moves::Rotation, part, target, sets};
  }
  static MotionRow<T> scale(ObjectField part, Target<T> target, Flag sets) {
    return MotionRow<T>{Moves::Scale, part, target, sets};
  }

  // A step with a set-up and motions.
  static StepRow<T> step(Key key, const char* name, Flag runsWhileFalse, SetUp<T> setUp,
                         std::vector<MotionRow<T>> motions) {
    return StepRow<T>{key, name, runsWhileFalse, false, true, setUp, std::move(motions), nullptr};
  }
  // A step with no set-up at all: it leaves the crane armed.
  static StepRow<T> bare(Key key, const char* name, Flag runsWhileFalse, std::vector<MotionRow<T>> motions) {
    return StepRow<T>{key, name, runsWhileFalse, false, false, {}, std::move(motions), nullptr};
  }
  // A set-up with no motions, run only while the crane is armed.
  static StepRow<T> armed(Key key, const char* name, Flag runsWhileFalse, SetUp<T> setUp) {
    return StepRow<T>{key, name, runsWhileFalse, true, true, setUp, {}, nullptr};
  }
  // The row belongs to its chain only while `pred` holds.
  static StepRow<T> only(bool (*pred)(const T&), StepRow<T> row) {
    row.onlyWhen = pred;
    return row;
  }
};

// Runs the chain of `key`: the first row of that key whose flag is still false.
template <class T>
void runChainFromTable(T& crane, Key key, const StepTable<T>& table) {
  for (const StepRow<T>& row : table) {
    if (row.key != key) continue;
    if (row.onlyWhen && !row.onlyWhen(crane)) continue;
    if (row.runsWhileFalse && crane.*(row.runsWhileFalse)) continue;
    if (row.armedOnly && !crane.OnetimeChangeIndex) return;
    if (row.hasSetUp && crane.OnetimeChangeIndex) {
      crane.OnetimeChangeIndex = false;
      const SetUp<T>& s = row.setUp;
      const Round round = crane.currentRound();
      if (s.moveCamera) crane.ChangeCamPosition = true;
      if (s.next != kKeep) crane.NextBtnIndex = s.next;
      if (const int station = s.cam(round); station != kKeep) crane.CamIndex = station;
      if (s.times != kKeepTime) crane.setCameraTimes(s.times);
      if (s.lerp != kKeepTime) crane.lerpDuration = s.lerp;
      if (s.then) s.then(crane);
    }
    for (const MotionRow<T>& m : row.motions) {
      if (m.onlyWhen && !m.onlyWhen(crane)) continue;
      platform::SceneObject* part = (crane.*(m.part)).get();
      platform::Vec3 target = m.target.fixed;
      if (m.target.single) target = crane.*(m.target.single);
      if (m.target.perRound) {
        const platform::Vec3* v = crane.element(crane.*(m.target.perRound), crane.roundIndex());
        if (!v) continue;
        target = *v;
      }
      const bool completes = m.completesTask && m.completesTask(crane);
      bool& flag = crane.*(m.sets);
      switch (m.kind) {
        case Moves::Position: crane.LerpPosition(part, target, flag, m.endsPress, completes); break;
        case Moves::Rotation: crane.LerpRotation(part, target, flag, m.endsPress, completes); break;
        case Moves::Scale: crane.LerpScale(part, target, flag, m.endsPress, completes); break;
      }
    }
    return;
  }
}

}  // namespace cranes
