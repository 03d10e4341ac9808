// The crane family's shared driver: what all seven bridge cranes have in common.
//
// A crane is driven only through its step bar (`CraneBtn`). Every frame the driver looks at the keys M, N,
// B, V, C and X in that order; a key seen held sets its latch, and while a key is held or latched the
// first step of that key's chain whose done-flag is still false runs: its set-up once (while the crane
// is armed), then its motions every frame. A motion eases a part towards its target on the one shared
// clock; when it arrives the completion protocol sets its flag, re-arms the crane, moves the camera if a
// move is pending, and, for the motion that ends the press, hands the bar its next button and clears the
// latches.
//
// The members differ only in their rig and their step tables. A member's table lists one row a step
// (key, which flag it runs while false, its set-up, its motions: what moves, to where, which flag it
// sets, whether it ends the press), see crane_steps.h; the driver walks the table.
//
// Sections: 1. the shared fields  2. the motion operations and the completion protocol  3. camera
// stations  4. rounds and the end of the task.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/event_channels.h"
#include "core/progress.h"
#include "machines/cranes/crane_btn.h"
#include "platform/engine/engine.h"
#include "platform/ui/render.h"

namespace cranes {

// The keys of the step bar, in the order the driver reads them; bar button i holds key i.
enum class Key { M, N, B, V, C, X };
inline constexpr std::array<const char*, 6> kKeyNames{"M", "N", "B", "V", "C", "X"};

// The round labels. The telescopic members play them out of numeric order (Three first).
enum class Round { One, Two, Three, Four, Five, Six, None };

// How a member ends its task, beyond what every member does (raise the disable channel, schedule the
// success voice and `success`, clear the bar).
struct TaskCompleteStyle {
  enum class ClearLatches { Never, BeforeRaise, AfterVoice, AfterSuccess };
  float voiceDelay = 1.2f;
  ClearLatches clearLatches = ClearLatches::Never;
  bool raiseLast = false;  // voice, success, bar, then the disable channel
};

class CraneController : public platform::Component {
  ROADCREW_TYPE(CraneController)
 public:
  using ObjectRef = platform::Ref<platform::SceneObject>;

  // --- 1. the shared fields --------------------------------------------------------------------------
  float timeElapsed = 0;      // the one motion clock every motion of the crane shares
  float lerpDuration = 25;    // a motion blends by timeElapsed / lerpDuration
  float speed = 5;            // read by no operation
  ObjectRef MovingSound;      // optional: shown while any step key is held or latched
  ObjectRef FinishMovingSound;  // required: its audio source plays at every arrival
  platform::Ref<core::InputScritableObject> CraneControlls;     // required: shows the crane panel
  platform::Ref<core::InputScritableObject> DisableAllControls;  // required: takes every panel away
  platform::Ref<core::LevelCompleted> levelCompleted;           // required
  platform::Ref<core::Progress> progressBar;                    // set in the scene, never read
  ObjectRef Camera;       // required: the camera rig the stations move
  ObjectRef LoadObject;   // what the hook picks up next
  std::vector<ObjectRef> CameraPositions;  // the stations, by CamIndex
  platform::Ref<cranes::CraneBtn> CraneBtn;  // found when the controls are shown; may stay empty
  int NextBtnIndex = 0;   // the button the bar unlocks when this press ends; -1: the one after
  int CamIndex = 0;
  float CamPositionTime = 2;
  float CamRotationTime = 1;
  bool ChangeCamPosition = true;
  bool oneTime = true;            // the task has not yet been completed
  bool OnetimeRunCheck = true;    // set again by the set-ups; read by no operation
  bool OnetimeChangeIndex = true;  // armed: the next step's set-up may run
  bool RoundOne = true, RoundTwo = false, RoundThree = false, RoundFour = false, RoundFive = false,
       RoundSix = false;
  bool TweenPause = true, TweenResume = true, TweenOneTimePlay = true;  // read by no operation
  bool M_buttonPressed = false, N_buttonPressed = false, B_buttonPressed = false, V_buttonPressed = false,
       C_buttonPressed = false, X_buttonPressed = false;

  // The shared fields, for a member's reflect(); the latches are added last by addLatches.
  template <class T>
  static void addSharedFields(platform::TypeBuilder<T>& t);
  template <class T>
  static void addLatches(platform::TypeBuilder<T>& t);
  static void reflect(platform::TypeBuilder<CraneController>& t);

  void start() override;
  void update() override;

  // --- 2. motions -----------------------------------------------------------------------------------
  // Called every frame by the step that owns the motion: `obj` is the flag the arrival sets,
  // `isExecutuionComplete` whether the arrival ends the press, `isSuccess` whether it completes the task.
  void LerpPosition(platform::SceneObject* t, platform::Vec3 targetValue, bool& obj, bool isExecutuionComplete,
                    bool isSuccess);
  void LerpRotation(platform::SceneObject* t, platform::Vec3 targetValue, bool& obj, bool isExecutuionComplete,
                    bool isSuccess);
  void LerpScale(platform::SceneObject* t, platform::Vec3 targetValue, bool& obj, bool isExecutuionComplete,
                 bool isSuccess);
  // The one-second snap that no step uses.
  void LerpRotation(platform::SceneObject* t, platform::Vec3 targetValue, bool SnapValue);

  // --- 3. camera ------------------------------------------------------------------------------------
  void GoToNewCamPosition();
  // Straight to station s over d seconds, whatever ChangeCamPosition says.
  void moveCameraTo(int station, float seconds);

  // --- 4. rounds and the task -----------------------------------------------------------------------
  virtual void EnableControlls();
  virtual void RoundCompleted() = 0;
  void TaskComplete();
  void VoiceOnSuccess();
  void success();

  // --- helpers the step tables use ------------------------------------------------------------------
  Round currentRound() const;
  void setRound(Round r);
  bool& latch(Key key);
  bool latched(Key key) const;
  void clearLatches();
  bool keyHeld(Key key) const;
  // Bar calls, skipped without a bar.
  void advanceBar();
  // Hook and release (re-parenting keeps the world pose).
  static void attach(platform::SceneObject* load, platform::SceneObject* hook);
  static void release(platform::SceneObject* load);
  static void hideFirstChild(platform::SceneObject* obj);
  static void setMaterial(platform::SceneObject* obj, platform::Material* material);
  static void show(const ObjectRef& obj, bool shown);
  // Both camera times at once.
  void setCameraTimes(float seconds) { CamPositionTime = CamRotationTime = seconds; }
  // An element of a per-round list; null for a list the scene left short, a configuration error logged
  // once (the motion then waits where it is).
  const platform::Vec3* element(const std::vector<platform::Vec3>& list, int index);
  // The index into a member's per-round lists.
  virtual int roundIndex() const { return 0; }
  // The pouring particles show while the pour key is held or latched, once per fill, and go out the frame
  // after the pour's last step clears the latches.
  static void showWhilePouring(bool pouring, bool& IsfillingParticalActive, const ObjectRef& Partical);
  // Shows a ShowAdWithLoadingPanel round break through the HUD, when there is one.
  void showRoundAd();

 protected:
  // Member differences the shared operations ask about.
  virtual TaskCompleteStyle taskCompleteStyle() const { return {}; }
  virtual bool snapsOnArrival() const { return false; }
  virtual bool logsCameraStation() const { return false; }
  // Which keys the member polls.
  virtual std::array<bool, 6> keysRead() const = 0;
  // Before the first frame: the member's flags and rounds.
  virtual void initialSetUp() = 0;
  // One key's chain, run while the key is held or latched.
  virtual void runChain(Key key) = 0;
  // After the keys: a member's own per-frame look (particles while filling).
  virtual void afterKeys() {}

 private:
  enum class Motion { Position, Rotation, Scale };
  void arrive(platform::SceneObject* t, platform::Vec3 targetValue, Motion motion, bool& obj,
              bool isExecutuionComplete, bool isSuccess);
  const platform::Transform* station(int index) const;
  void tweenCamera(int index, float positionSeconds, float rotationSeconds);
  bool reportedShortList_ = false;
};

// ---------------------------------------------------------------------------------------------------------

template <class T>
void CraneController::addSharedFields(platform::TypeBuilder<T>& t) {
  t.field("timeElapsed", &T::timeElapsed)
      .field("lerpDuration", &T::lerpDuration)
      .field("speed", &T::speed)
      .field("MovingSound", &T::MovingSound)
      .field("FinishMovingSound", &T::FinishMovingSound).required()
      .field("CraneControlls", &T::CraneControlls).required()
      .field("DisableAllControls", &T::DisableAllControls).required()
      .field("levelCompleted", &T::levelCompleted).required()
      .field("progressBar", &T::progressBar)
      .field("Camera", &T::Camera).required()
      .field("LoadObject", &T::LoadObject)
      .field("CameraPositions", &T::CameraPositions)
      .field("CraneBtn", &T::CraneBtn)
      .field("NextBtnIndex", &T::NextBtnIndex)
      .field("CamIndex", &T::CamIndex)
      .field("CamPositionTime", &T::CamPositionTime)
      .field("CamRotationTime", &T::CamRotationTime)
      .field("ChangeCamPosition", &T::ChangeCamPosition)
      .field("oneTime", &T::oneTime)
      .field("OnetimeRunCheck", &T::OnetimeRunCheck)
      .field("OnetimeChangeIndex", &T::OnetimeChangeIndex)
      .field("TweenPause", &T::TweenPause)
      .field("TweenResume", &T::TweenResume)
      .field("TweenOneTimePlay", &T::TweenOneTimePlay)
      .method("EnableControlls", &T::EnableControlls)
      .method("GoToNewCamPosition", &T::GoToNewCamPosition)
      .method("RoundCompleted", &T::RoundCompleted)
      .method("TaskComplete", &T::TaskComplete)
      .method("VoiceOnSuccess", &T::VoiceOnSuccess)
      .method("success", &T::success);
}

template <class T>
void CraneController::addLatches(platform::TypeBuilder<T>& t) {
  t.field("M_buttonPressed", &T::M_buttonPressed)
      .field("N_buttonPressed", &T::N_buttonPressed)
      .field("B_buttonPressed", &T::B_buttonPressed)
      .field("V_buttonPressed", &T::V_buttonPressed)
      .field("C_buttonPressed", &T::C_buttonPressed)
      .field("X_buttonPressed", &T::X_buttonPressed);
}

}  // namespace cranes
