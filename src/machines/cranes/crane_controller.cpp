/*
 * Turns held or latched step keys into crane motions and carries each finished motion over to the
 * bar, the camera and the end of the task. On every frame update picks the keys, and runChain,
 * supplied by the member, calls the Lerp operations for the current step. These advance one shared
 * clock, timeElapsed, and call arrive once the part is close enough. A motion that ends the press
 * also advances the bar and clears the latches, and one marked as success goes on to TaskComplete,
 * which schedules the voice and the level's completion.
 */
#include "machines/cranes/crane_controller.h"

#include <string>

#include "core/event_channels.h"
#include "core/game_hud_controller.h"
#include "core/progress.h"
#include "machines/cranes/crane_btn.h"
#include "platform/input/input.h"
#include "platform/tween/tween.h"
#include "platform/ui/audio.h"
#include "platform/ui/render.h"

namespace cranes {

using platform::SceneObject;
using platform::Vec3;
namespace math = platform::math;

namespace {
// Arrival tolerances: a motion is there within 0.01 units or 0.01 degrees.
constexpr float kArrivedDistance = 0.01f;
constexpr float kArrivedDegrees = 0.01f;
// The crane controls come up this long after the crane starts.
constexpr float kControlsDelay = 4;
constexpr float kSuccessDelay = 5;
}  // namespace

// Registers nothing itself: a member adds the shared fields with its own type through
// addSharedFields and addLatches. The RoundOne to RoundSix flags are in neither template.
void CraneController::reflect(platform::TypeBuilder<CraneController>& t) { (void)t; }

// ---------------------------------------------------------------------------------------------------------
// the per-frame driver
// ---------------------------------------------------------------------------------------------------------

void CraneController::start() {
  // The member's flags and rounds must be in place before update first walks its chain.
  initialSetUp();
  OnetimeRunCheck = true;
  invoke("EnableControlls", kControlsDelay);
}

bool CraneController::keyHeld(Key key) const {
  // The enum value indexes kKeyNames, so the two lists must keep the same order.
  return engine().module<platform::InputModule>().isHeld(kKeyNames[static_cast<size_t>(key)]);
}

bool& CraneController::latch(Key key) {
  switch (key) {
    case Key::M: return M_buttonPressed;
    case Key::N: return N_buttonPressed;
    case Key::B: return B_buttonPressed;
    case Key::V: return V_buttonPressed;
    case Key::C: return C_buttonPressed;
    // X is returned after the switch so that every path yields a reference.
    case Key::X: break;
  }
  return X_buttonPressed;
}

// The cast lets both versions share one switch; the latch is read here and not changed.
bool CraneController::latched(Key key) const { return const_cast<CraneController*>(this)->latch(key); }

void CraneController::clearLatches() {
  M_buttonPressed = N_buttonPressed = B_buttonPressed = V_buttonPressed = C_buttonPressed = X_buttonPressed =
      false;
}

void CraneController::update() {
  const std::array<bool, 6> read = keysRead();
  for (size_t i = 0; i < read.size(); ++i) {
    if (!read[i]) continue;
    const Key key = static_cast<Key>(i);
    // The latch lets a short tap carry a step through to its end: after the key is let go, the
    // chain keeps running until the latches are cleared.
    if (!keyHeld(key) && !latched(key)) continue;
    latch(key) = true;
    runChain(key);
  }
  afterKeys();
  if (!MovingSound) return;
  // Worked out after the chains have run, so a press that ended in this frame, with its key
  // already released, silences the moving sound at once.
  bool busy = false;
  for (size_t i = 0; i < read.size() && !busy; ++i)
    busy = keyHeld(static_cast<Key>(i)) || latched(static_cast<Key>(i));
  MovingSound->setActive(busy);
}

// ---------------------------------------------------------------------------------------------------------
// motions and the completion protocol
// ---------------------------------------------------------------------------------------------------------

void CraneController::arrive(SceneObject* t, Vec3 targetValue, Motion motion, bool& obj, bool isExecutuionComplete,
                             bool isSuccess) {
  // The bar advances before TaskComplete is called further down. In the opposite order the bar
  // would unlock a fresh button after completeAllTask had locked them.
  if (isExecutuionComplete) {
    if (CraneBtn) CraneBtn->ExecutionCompleted(NextBtnIndex);
    clearLatches();
  }
  obj = true;
  // Without the reset the next motion would begin far into its blend: a clock left at 20 of 25
  // gives 0.8 and a visible leap on its first frame.
  timeElapsed = 0;
  GoToNewCamPosition();
  // Without snapping, a part may rest up to the arrival tolerance away from its target. Scale has
  // no snap in either case.
  if (snapsOnArrival()) {
    if (motion == Motion::Position) t->transform().setLocalPosition(targetValue);
    if (motion == Motion::Rotation) t->transform().setLocalRotation(math::euler(targetValue));
  }
  // Re-arms the crane so that the next step's set-up can run; left false, that step would start
  // its motions without its set-up.
  OnetimeChangeIndex = true;
  if (isSuccess) TaskComplete();
  if (FinishMovingSound)
    if (auto* sound = FinishMovingSound->getComponent<platform::AudioSource>()) sound->play();
}

void CraneController::LerpPosition(SceneObject* t, Vec3 targetValue, bool& obj, bool isExecutuionComplete,
                                   bool isSuccess) {
  if (!t) return;
  platform::Transform& tr = t->transform();
  // Arrival is tested before the part moves, so the flag is set on the call after the one that
  // brought it within tolerance. The code below still runs after an arrival, but with the clock at
  // 0 it moves nothing and just starts the clock.
  if (glm::length(tr.localPosition() - targetValue) <= kArrivedDistance)
    arrive(t, targetValue, Motion::Position, obj, isExecutuionComplete, isSuccess);
  if (timeElapsed < lerpDuration) {
    // The fraction applies to the distance still left, not to the whole path: at 5 of 25 seconds
    // it is 0.2, and a part at 6 heading for 10 goes to 6.8. The steps compound, so arrival comes
    // long before lerpDuration; at 60 frames a second a 10-unit gap closes in about 2.4 seconds.
    // The test above also keeps a zero lerpDuration out of the division.
    const float k = math::clamp01(timeElapsed / lerpDuration);
    const Vec3 current = tr.localPosition();
    tr.setLocalPosition(current + k * (targetValue - current));
    timeElapsed += engine().time().deltaTime;
  }
}

void CraneController::LerpScale(SceneObject* t, Vec3 targetValue, bool& obj, bool isExecutuionComplete,
                                bool isSuccess) {
  if (!t) return;
  platform::Transform& tr = t->transform();
  // The tolerance is on the length of the scale difference, so the three axes together must come
  // within 0.01.
  if (glm::length(tr.localScale() - targetValue) <= kArrivedDistance)
    arrive(t, targetValue, Motion::Scale, obj, isExecutuionComplete, isSuccess);
  if (timeElapsed < lerpDuration) {
    const float k = math::clamp01(timeElapsed / lerpDuration);
    const Vec3 current = tr.localScale();
    tr.setLocalScale(current + k * (targetValue - current));
    timeElapsed += engine().time().deltaTime;
  }
}

void CraneController::LerpRotation(SceneObject* t, Vec3 targetValue, bool& obj, bool isExecutuionComplete,
                                   bool isSuccess) {
  if (!t) return;
  platform::Transform& tr = t->transform();
  // targetValue holds Euler angles. The test compares orientations instead of the three numbers,
  // since different triples can describe the same pose.
  const platform::Quat target = math::euler(targetValue);
  if (math::angle(tr.localRotation(), target) <= kArrivedDegrees)
    arrive(t, targetValue, Motion::Rotation, obj, isExecutuionComplete, isSuccess);
  if (timeElapsed < lerpDuration) {
    tr.setLocalRotation(math::blend(tr.localRotation(), target, timeElapsed / lerpDuration));
    timeElapsed += engine().time().deltaTime;
  }
}

void CraneController::LerpRotation(SceneObject* t, Vec3 targetValue, bool SnapValue) {
  if (SnapValue && t) platform::tween::rotateLocal(*t, targetValue, 1).owner(this);
}

// ---------------------------------------------------------------------------------------------------------
// camera stations
// ---------------------------------------------------------------------------------------------------------

const platform::Transform* CraneController::station(int index) const {
  // An empty entry counts as missing, just like an index out of range: it is logged, and
  // tweenCamera then leaves the camera where it is.
  if (index >= 0 && index < static_cast<int>(CameraPositions.size()) && CameraPositions[static_cast<size_t>(index)])
    return &CameraPositions[static_cast<size_t>(index)]->transform();
  platform::logError(std::string(type().name) + ": no camera station " + std::to_string(index) + " in " +
                     object().name() + "'s CameraPositions");
  return nullptr;
}

void CraneController::tweenCamera(int index, float positionSeconds, float rotationSeconds) {
  if (!Camera) return;
  const platform::Transform* to = station(index);
  if (!to) return;
  platform::tween::move(*Camera, to->position(), positionSeconds).owner(this);
  platform::tween::rotate(*Camera, to->rotation(), rotationSeconds).owner(this);
}

void CraneController::moveCameraTo(int index, float seconds) { tweenCamera(index, seconds, seconds); }

void CraneController::GoToNewCamPosition() {
  if (!ChangeCamPosition) return;
  // The request is used up here, even if the station turns out to be missing. Arrivals call this
  // each time, so without the reset they would keep sending the camera to the same station.
  ChangeCamPosition = false;
  if (logsCameraStation())
    if (const platform::Transform* to = station(CamIndex)) platform::logInfo(to->object().name());
  tweenCamera(CamIndex, CamPositionTime, CamRotationTime);
}

// ---------------------------------------------------------------------------------------------------------
// rounds and the end of the task
// ---------------------------------------------------------------------------------------------------------

void CraneController::EnableControlls() {
  // Until this has run, bar calls are skipped unless the scene filled in CraneBtn. Inside the
  // class that member hides the type of the same name, hence the qualified name in the search.
  if (CraneControlls) CraneControlls->OnRaise();
  // The channel has just shown the panel that holds the bar.
  CraneBtn = engine().findObjectOfType<cranes::CraneBtn>();
}

void CraneController::TaskComplete() {
  // The task ends once, however many arrivals report success; a second pass would schedule the
  // voice and the completion again.
  if (!oneTime) return;
  oneTime = false;
  using Clear = TaskCompleteStyle::ClearLatches;
  const TaskCompleteStyle style = taskCompleteStyle();
  // The style sets where in this call the latches are cleared. AfterVoice and AfterSuccess mean
  // after the line that schedules them, not after their delay has passed.
  if (style.clearLatches == Clear::BeforeRaise) clearLatches();
  if (!style.raiseLast && DisableAllControls) DisableAllControls->OnRaise();
  invoke("VoiceOnSuccess", style.voiceDelay);
  if (style.clearLatches == Clear::AfterVoice) clearLatches();
  invoke("success", kSuccessDelay);
  if (style.clearLatches == Clear::AfterSuccess) clearLatches();
  if (CraneBtn) CraneBtn->completeAllTask();
  if (style.raiseLast && DisableAllControls) DisableAllControls->OnRaise();
}

void CraneController::VoiceOnSuccess() {
  if (core::GameHudController* hud = core::GameHudController::instance.get()) hud->VoiceSoundOnSuccess();
}

void CraneController::success() {
  if (levelCompleted) levelCompleted->OnRaise();
}

void CraneController::showRoundAd() {
  if (core::GameHudController* hud = core::GameHudController::instance.get()) hud->ShowAdWithLoadingPanel();
  else platform::logInfo(std::string(type().name) + ": no GameHudController, the round's ad break is skipped");
}

void CraneController::advanceBar() {
  // Unlike arrive, this leaves the latches, the clock and the arming flag alone, so a step that
  // uses it has to see to those itself.
  if (CraneBtn) CraneBtn->ExecutionCompleted(NextBtnIndex);
}

Round CraneController::currentRound() const {
  // The array must follow the order of Round, as its index becomes the enum value. The first true
  // flag wins: with RoundOne and RoundThree both set the result is One.
  const bool flags[] = {RoundOne, RoundTwo, RoundThree, RoundFour, RoundFive, RoundSix};
  for (size_t i = 0; i < std::size(flags); ++i)
    if (flags[i]) return static_cast<Round>(i);
  return Round::None;
}

void CraneController::setRound(Round r) {
  // Writes all six flags, so at most one stays true; Round::None clears them all.
  RoundOne = r == Round::One;
  RoundTwo = r == Round::Two;
  RoundThree = r == Round::Three;
  RoundFour = r == Round::Four;
  RoundFive = r == Round::Five;
  RoundSix = r == Round::Six;
}

const Vec3* CraneController::element(const std::vector<Vec3>& list, int index) {
  if (index >= 0 && index < static_cast<int>(list.size())) return &list[static_cast<size_t>(index)];
  // One flag serves all the lists of a crane, so after the first report a second short list goes
  // unlogged.
  if (!reportedShortList_) {
    reportedShortList_ = true;
    platform::logError(std::string(type().name) + " on " + object().name() + ": a per-round list has no element " +
                       std::to_string(index) + "; the scene must give one per round");
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// what the steps do to the site
// ---------------------------------------------------------------------------------------------------------

void CraneController::attach(SceneObject* load, SceneObject* hook) {
  if (load && hook) load->transform().setParent(&hook->transform());
}

void CraneController::release(SceneObject* load) {
  if (!load) return;
  platform::Transform& root = load->transform().root();
  // A load that is itself the root has nothing to be released from. Otherwise it goes under the
  // root's first child, so reordering the children there changes where released loads end up.
  if (&root == &load->transform() || root.childCount() == 0) return;
  load->transform().setParent(&root.child(0));
}

void CraneController::hideFirstChild(SceneObject* obj) {
  if (obj && obj->transform().childCount() > 0) obj->transform().child(0).object().setActive(false);
}

void CraneController::setMaterial(SceneObject* obj, platform::Material* material) {
  if (!obj) return;
  // The object's own renderer comes first and one found among its children is the fallback; a
  // single renderer is changed, not the whole hierarchy.
  if (auto* r = obj->getComponent<platform::MeshRenderer>()) r->setMaterial(material);
  else if (auto* inner = obj->getComponentInChildren<platform::MeshRenderer>(true)) inner->setMaterial(material);
}

void CraneController::showWhilePouring(bool pouring, bool& IsfillingParticalActive, const ObjectRef& Partical) {
  // Acts on changes alone: for pouring values true, true, false it shows the particles, does
  // nothing, then hides them. The caller owns the flag and must keep it between frames.
  if (pouring) {
    if (IsfillingParticalActive) return;
    IsfillingParticalActive = true;
    show(Partical, true);
  } else if (IsfillingParticalActive) {
    IsfillingParticalActive = false;
    show(Partical, false);
  }
}

void CraneController::show(const ObjectRef& obj, bool shown) {
  if (obj) obj->setActive(shown);
}

}  // namespace cranes
