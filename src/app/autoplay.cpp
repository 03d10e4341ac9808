/*
 * Plays a level by looking at what is shown and working the controls on it. Each AutoPlayer::step
 * checks for a result panel, then for a full-screen ad, then offers the frame to the behaviours in
 * order until one acts; PlayerView answers their questions and PlayerHands collects the keys they
 * want held. Keys are only noted during the step and become presses and releases in endFrame, so a
 * behaviour must ask again every frame. Driver turns a vehicle pose and a target into such keys
 * and remembers speed, progress and manoeuvres between frames.
 */
#include "app/autoplay.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/autoplay_crane_bar.h"
#include "app/autoplay_machine_panels.h"
#include "app/autoplay_parking_jam.h"
#include "app/autoplay_strip.h"
#include "app/replay/input_gate.h"
#include "app/ui_hits.h"
#include "core/game_hud_controller.h"
#include "parkingjam/tq_parking_jam_game_handler.h"
#include "platform/adsdk/ad_network_module.h"
#include "platform/input/input.h"
#include "platform/input/touch_button.h"
#include "platform/ui/render.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_controller.h"

namespace app {

using platform::Engine;
using platform::SceneObject;
using platform::ScreenRect;
using platform::Vec2;
using platform::Vec3;
namespace math = platform::math;

namespace {

// holdDrivingKeys pairs these with its flags by position, so the two orders must stay the same.
constexpr std::string_view kDrivingKeys[] = {"Up", "Down", "Left", "Right", "Brake"};

// A person reads a button by its words: the key shown under them is not part of its name.
bool sameLabel(std::string_view a, std::string_view b) {
  a = captionWords(a);
  b = captionWords(b);
  // The form with both end iterators makes texts of different length unequal. The cast is needed
  // because tolower is undefined for negative char values.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// The words written on a button: its own text, else the first shown text inside it.
const platform::Text* labelOf(const SceneObject& obj) {
  // Depth first, in child order, skipping hidden branches, so the nearest shown text of the first
  // child that has one wins.
  if (!obj.activeInHierarchy()) return nullptr;
  if (const auto* t = obj.getComponent<platform::Text>(); t && t->enabled()) return t;
  for (const platform::Transform* child : obj.transform().children())
    if (const platform::Text* t = labelOf(child->object())) return t;
  return nullptr;
}

// A hidden object ends the walk for its whole subtree. The visitor is taken by reference so that
// what it gathers survives the recursion.
template <class Visit>
void forEachShownObject(SceneObject& obj, Visit& visit) {
  if (!obj.activeInHierarchy()) return;
  visit(obj);
  for (const platform::Transform* child : obj.transform().children()) forEachShownObject(child->object(), visit);
}

template <class Visit>
void forEachShownObject(Engine& engine, Visit& visit) {
  for (SceneObject* root : engine.roots()) forEachShownObject(*root, visit);
}

// Flattens the heading to the ground and scales it to length 1, which Driver::measure needs to
// read a speed from it. An object pointing straight up or down has no ground heading and gets the
// default forward.
GroundPose groundPoseOf(const platform::Transform& t) {
  Vec3 f = t.forward();
  f.y = 0;
  const float len = glm::length(f);
  return {t.position(), len > 1e-6f ? f / len : math::kForward};
}

float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2{a.x - b.x, a.z - b.z}); }

bool shown(const platform::Ref<SceneObject>& panel) { return panel && panel->activeInHierarchy(); }

// Taps of any player's hands: what is shown may change at once, so a look taken before one is stale.
uint64_t gTaps = 0;

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// looking
// ---------------------------------------------------------------------------------------------------------

double PlayerView::now() const { return engine_.time().time; }

// Has a side effect: when the look is stale it stamps it as fresh and returns false, so the caller
// must refill its list straight away. A look is reused within a frame until the next tap.
bool PlayerView::current(uint64_t& frame, uint64_t& taps) const {
  const uint64_t nowFrame = engine_.time().frameCount;
  if (frame == nowFrame && taps == gTaps) return true;
  frame = nowFrame;
  taps = gTaps;
  return false;
}

// Returns the cached list itself. A call in a later frame or after a tap refills it, so do not
// keep the reference or pointers into it.
const std::vector<PlayerView::ShownWidget>& PlayerView::shownUi() const {
  if (current(uiFrame_, uiTaps_)) return shownUi_;
  shownUi_.clear();
  struct Visit {
    std::vector<ShownWidget>& out;
    void operator()(SceneObject& obj, const ScreenRect& rect, const ScreenRect& clip) { out.push_back({&obj, rect, clip}); }
  } visit{shownUi_};
  walkShownUi(engine_, visit);
  return shownUi_;
}

const std::vector<SceneObject*>& PlayerView::shownObjects() const {
  if (current(objectsFrame_, objectsTaps_)) return shownObjects_;
  shownObjects_.clear();
  struct Visit {
    std::vector<SceneObject*>& out;
    void operator()(SceneObject& obj) { out.push_back(&obj); }
  } visit{shownObjects_};
  forEachShownObject(engine_, visit);
  return shownObjects_;
}

std::optional<PlayerView::ShownButton> PlayerView::button(std::string_view label) const {
  struct Visit {
    std::string_view label;
    std::optional<ShownButton> found;
    void operator()(SceneObject& obj, const ScreenRect& rect, const ScreenRect&) {
      // The visitor has no way to stop the walk, so later objects are passed over and the first
      // match stands.
      if (found) return;
      auto* b = obj.getComponent<platform::Button>();
      // A button that cannot be clicked does not count as found, so a behaviour waits for it
      // instead of tapping in vain.
      if (!b || !b->isClickable()) return;
      if (const platform::Text* t = labelOf(obj); t && sameLabel(t->text, label)) found = ShownButton{b, rect};
    }
  } visit{label, std::nullopt};
  visitShownUi(visit);
  return visit.found;
}

bool PlayerView::touchButtonShown(std::string_view key) const {
  const auto& buttons = engine_.module<platform::InputModule>().touchButtons();
  return std::any_of(buttons.begin(), buttons.end(), [&](const platform::TouchButton* b) { return b->key == key; });
}

// The result panels are the HUD's: a person knows the win screen when it comes up.
bool PlayerView::winPanelShown() const {
  // Either object may be absent, and the null tests then count its panel as not shown.
  const core::GameHudController* hud = core::GameHudController::instance.get();
  const parkingjam::TQ_ParkingJamGameHandler* jam = parkingjam::TQ_ParkingJamGameHandler::Instance.get();
  return (hud && shown(hud->levelcompletd)) || (jam && shown(jam->SuccessPannel));
}

bool PlayerView::failPanelShown() const {
  const core::GameHudController* hud = core::GameHudController::instance.get();
  return hud && shown(hud->failPanel);
}

std::optional<GroundPose> PlayerView::vehicle() const {
  const platform::VehicleController* v = platform::VehicleController::activePlayerVehicle(engine_);
  if (!v) return std::nullopt;
  return groundPoseOf(v->transform());
}

// Looks only beneath the active player's vehicle, for the first enabled mesh drawn as an arrow.
// The pose is the arrow's own, so its heading may differ from the vehicle's.
std::optional<GroundPose> PlayerView::guidanceArrow() const {
  const platform::VehicleController* v = platform::VehicleController::activePlayerVehicle(engine_);
  if (!v) return std::nullopt;
  struct Visit {
    const SceneObject* arrow = nullptr;
    void operator()(SceneObject& obj) {
      if (arrow) return;
      const auto* r = obj.getComponent<platform::MeshRenderer>();
      if (r && r->enabled() && r->primitive == platform::Primitive::Arrow) arrow = &obj;
    }
  } visit;
  forEachShownObject(v->object(), visit);
  if (!visit.arrow) return std::nullopt;
  return groundPoseOf(visit.arrow->transform());
}

void PlayerView::shownTagged(std::string_view tag, std::vector<const SceneObject*>& out) const {
  out.clear();
  for (SceneObject* obj : shownObjects())
    if (obj->compareTag(tag)) out.push_back(obj);
}

void PlayerView::shownTagged(std::string_view tag, std::vector<Vec3>& out) const {
  out.clear();
  for (SceneObject* obj : shownObjects())
    if (obj->compareTag(tag)) out.push_back(obj->transform().position());
}

// ---------------------------------------------------------------------------------------------------------
// acting
// ---------------------------------------------------------------------------------------------------------

PlayerHands::~PlayerHands() { releaseAll(); }

// Counting the tap first makes every PlayerView drop its cached looks, even within this frame.
void PlayerHands::tap(Vec2 point) {
  ++gTaps;
  inputGate(engine_).tap(point);
}

// Only notes the wish; endFrame does the pressing. Asking twice in one frame counts once.
void PlayerHands::hold(std::string_view key) {
  if (std::find(wanted_.begin(), wanted_.end(), key) == wanted_.end()) wanted_.push_back(key);
}

bool PlayerHands::holding(std::string_view key) const {
  return std::find(held_.begin(), held_.end(), key) != held_.end();
}

void PlayerHands::press(std::string_view key) {
  inputGate(engine_).press(key, platform::InputModule::kAutoplayTouchId);
}

// Brings the pressed keys in line with those asked for this frame. With Up held and Up and Left
// wanted, only Left is pressed; if the next frame wants neither, both are released.
void PlayerHands::endFrame() {
  auto& input = engine_.module<platform::InputModule>();
  // Runs backwards so that erasing an entry does not shift those still to be checked.
  for (size_t i = held_.size(); i-- > 0;) {
    if (std::find(wanted_.begin(), wanted_.end(), held_[i]) != wanted_.end()) continue;
    inputGate(engine_).release(held_[i], platform::InputModule::kAutoplayTouchId);
    held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (std::string_view key : wanted_) {
    if (!holding(key)) {
      held_.emplace_back(key);
      press(key);
      continue;
    }
    // A panel hidden and shown again ended the press under the finger: press anew, as a person would.
    for (const platform::TouchButton* b : input.touchButtons())
      if (b->key == key && !b->isPressed()) {
        press(key);
        break;
      }
  }
  // Emptied every frame: a key nobody asks for again is let go at the next call.
  wanted_.clear();
}

void PlayerHands::releaseAll() {
  // With nothing wanted, endFrame releases every held key.
  wanted_.clear();
  endFrame();
}

// ---------------------------------------------------------------------------------------------------------
// driving
// ---------------------------------------------------------------------------------------------------------

float Driver::angleTo(const GroundPose& pose, Vec3 to) {
  // Height is ignored. The result is in degrees from -180 to 180, positive to the right: facing
  // +z, a target one unit ahead and one to the right has ahead 1 and side 1, giving 45.
  const Vec2 d{to.x - pose.position.x, to.z - pose.position.z};
  if (glm::length(d) < 1e-5f) return 0;
  // Left-handed, y up: the right of forward (x, z) is (z, -x).
  const float ahead = d.x * pose.forward.x + d.y * pose.forward.z;
  const float side = d.x * pose.forward.z - d.y * pose.forward.x;
  return std::atan2(side, ahead) * math::kRad2Deg;
}

// The value -1 marks a time as unset. Since the clock is past it, no reversing or detour is then
// running.
void Driver::reset() {
  sampled_ = false;
  speed_ = 0;
  slowSince_ = -1;
  reverseUntil_ = detourUntil_ = -1;
  watching_ = false;
  attempts_ = 0;
}

// Speed along the heading, negative when rolling back, taken over at least 0.1 s so that a single
// short frame does not distort it. Half a unit forward in 0.1 s gives 5; between samples the last
// value stands.
void Driver::measure(const GroundPose& pose, double now) {
  constexpr double kWindow = 0.1;
  if (!sampled_) {
    sampled_ = true;
    sampleTime_ = now;
    samplePosition_ = pose.position;
    return;
  }
  if (now - sampleTime_ < kWindow) return;
  const Vec3 moved = pose.position - samplePosition_;
  speed_ = static_cast<float>((moved.x * pose.forward.x + moved.z * pose.forward.z) / (now - sampleTime_));
  sampleTime_ = now;
  samplePosition_ = pose.position;
}

// A target that moved more than 0.5 counts as a new one and starts the watch afresh. Otherwise
// only a gain of more than 1 restarts the clock: with a best of 20, reaching 19.5 changes nothing
// and 18.9 does. Such a gain leaves attempts_ alone, so detours keep widening for the same target.
void Driver::watchProgress(float distance, Vec3 target, double now) {
  if (!watching_ || flatDistance(target, progressTarget_) > 0.5f) {
    watching_ = true;
    progressTarget_ = target;
    bestDistance_ = distance;
    bestSince_ = now;
    attempts_ = 0;
    return;
  }
  if (distance < bestDistance_ - 1) {
    bestDistance_ = distance;
    bestSince_ = now;
  }
}

// Plans a manoeuvre that keysFor then carries out: reversing, followed by a forward detour if
// asked for. The third detour for one target lasts three times detourSeconds.
void Driver::backUp(float side, double now, bool detour) {
  reverseUntil_ = now + tuning_.reverseSeconds;
  // Each try at the same target swings wider round whatever is in the way.
  detourUntil_ = detour ? reverseUntil_ + tuning_.detourSeconds * static_cast<float>(++attempts_) : -1;
  side_ = side;
  slowSince_ = -1;
  // Moves the progress clock to the end of the manoeuvre; otherwise the time spent backing away
  // would count as a lack of progress and start the next one at once.
  bestSince_ = std::max(bestSince_, detourUntil_ > 0 ? detourUntil_ : reverseUntil_);
}

void holdDrivingKeys(PlayerHands& hands, const DrivingKeys& keys) {
  const bool want[] = {keys.up, keys.down, keys.left, keys.right, keys.brake};
  for (size_t i = 0; i < std::size(kDrivingKeys); ++i)
    if (want[i]) hands.hold(kDrivingKeys[i]);
}

// Chooses the keys for one frame. A running manoeuvre overrides normal steering; otherwise the
// angle picks the wheel and the sharpness of the turn picks the speed. Call it every frame with
// the same clock, since the samples and timers build on one another.
DrivingKeys Driver::keysFor(const GroundPose& pose, Vec3 target, double now, float speedLimit) {
  measure(pose, now);
  const float distance = flatDistance(pose.position, target);
  const float angle = angleTo(pose, target);
  watchProgress(distance, target, now);
  const float turnRate = tuning_.turnRateDegrees / math::kRad2Deg;  // radians a second
  // From 90 degrees on, the sine would shrink again although the target lies further behind, so
  // the full value 1 is kept.
  const float sine = std::abs(angle) >= 90 ? 1.0f : std::sin(std::abs(angle) / math::kRad2Deg);
  // New manoeuvres are decided only when none is running, so one is always finished before the
  // next starts from here.
  if (now >= reverseUntil_ && now >= detourUntil_) {
    // The side the target is on; straight ahead, the side tried last.
    if (std::abs(angle) > tuning_.steerDeadbandDegrees * 3) side_ = angle > 0 ? 1.0f : -1.0f;
    // Inside the tightest circle the vehicle can drive, no forward turn reaches the target: back up
    // with the nose swinging towards it.
    const float tightest = tuning_.slowestSpeed / turnRate;
    // A target at angle a lies on a turning circle of radius r when its distance is 2r sin a; 1.3
    // adds a margin. With a radius of 4 and an angle of 30 degrees the limit is 5.2, so a target 5
    // away means backing up and one 6 away can be driven to. Straight ahead the limit is 0.
    if (distance < 2 * tightest * sine * 1.3f) backUp(side_, now, false);
    else if (now - bestSince_ > tuning_.noProgressSeconds) backUp(side_, now, true);
  }

  DrivingKeys keys;
  if (now < reverseUntil_) {
    // Reversing, the wheel turns the nose the other way.
    keys.down = true;
    keys.left = side_ > 0;
    keys.right = side_ < 0;
    return keys;
  }
  if (now < detourUntil_) {
    // Steers by side_ and not by the current angle; following the angle would lead straight back
    // to the obstacle.
    keys.up = true;
    keys.left = side_ < 0;
    keys.right = side_ > 0;
    return keys;
  }

  keys.right = angle > tuning_.steerDeadbandDegrees;
  keys.left = angle < -tuning_.steerDeadbandDegrees;
  // The turn the target asks for: the circle tangent to the heading through the target, r = d / (2 sin a),
  // driven no faster than the wheels can turn at that radius.
  const float wanted = std::min(
      std::clamp(sine > 1e-3f ? turnRate * distance / (2 * sine) : tuning_.topSpeed, tuning_.slowestSpeed,
                 tuning_.topSpeed),
      speedLimit);
  // The gap between the two limits stops throttle and brake from alternating: for a wanted speed
  // of 5, throttle below 4.7, brake above 7 and roll in between. At a turn rate of 1 radian a
  // second, a target 10 away at 30 degrees asks for 10 before the limits. speedLimit is applied
  // last and may go below slowestSpeed.
  if (speed_ < wanted - 0.3f) keys.up = true;
  else if (speed_ > wanted + 2) keys.brake = true;

  // Throttle down and going nowhere: something is in the way.
  if (keys.up && speed_ < tuning_.stuckSpeed) {
    // A vehicle starting from rest is slow too, so it is given stuckSeconds first. The keys of
    // this frame are already chosen; the backing up begins with the next call.
    if (slowSince_ < 0) slowSince_ = now;
    else if (now - slowSince_ > tuning_.stuckSeconds) backUp(side_, now, true);
  } else {
    slowSince_ = -1;
  }
  return keys;
}

// ---------------------------------------------------------------------------------------------------------
// where to drive
// ---------------------------------------------------------------------------------------------------------

std::optional<Vec3> chooseDrivingTarget(const GroundPose& vehicle, const std::optional<GroundPose>& arrow,
                                        const std::vector<Vec3>& rings, const std::vector<Vec3>& parkings) {
  constexpr float kPointedAtDegrees = 15;
  constexpr float kAlongArrow = 20;
  // Reads the arrow without a check, so it may be called only when there is one. It picks the
  // point closest to the arrow's direction, not the nearest, and only if it is less than 15
  // degrees off.
  auto pointedAt = [&](const std::vector<Vec3>& points) -> std::optional<Vec3> {
    std::optional<Vec3> best;
    float bestAngle = kPointedAtDegrees;
    for (const Vec3& p : points)
      if (const float a = std::abs(Driver::angleTo(*arrow, p)); a < bestAngle) {
        bestAngle = a;
        best = p;
      }
    return best;
  };
  auto nearest = [&](const std::vector<Vec3>& points) -> std::optional<Vec3> {
    std::optional<Vec3> best;
    for (const Vec3& p : points)
      if (!best || flatDistance(p, vehicle.position) < flatDistance(*best, vehicle.position)) best = p;
    return best;
  };
  // The arrow outranks distance, and a ring it points at outranks a parking marker even when the
  // marker is better aligned.
  if (arrow) {
    if (auto ring = pointedAt(rings)) return ring;
    if (auto parking = pointedAt(parkings)) return parking;
    // Nothing shown lies in that direction, so a point 20 units along the arrow is used, which
    // moves on as the arrow does.
    return arrow->position + arrow->forward * kAlongArrow;
  }
  // Without an arrow the nearest ring is taken, and parking comes only once no ring is shown. With
  // neither there is no target.
  if (auto ring = nearest(rings)) return ring;
  return nearest(parkings);
}

// ---------------------------------------------------------------------------------------------------------
// the behaviours of a road level
// ---------------------------------------------------------------------------------------------------------

namespace {

// Taps a button when it shows with this label.
class TapButton : public Behaviour {
 public:
  TapButton(std::string_view label, std::string_view activity) : label_(label), activity_(activity) {}
  std::string_view activity() const override { return activity_; }
  bool act(const PlayerView& view, PlayerHands& hands) override {
    const auto shownButton = view.button(label_);
    if (!shownButton) return false;
    hands.tap(shownButton->rect.center());
    return true;
  }

 private:
  // These are views, not copies: the texts must outlive the behaviour, as the literals passed by
  // AutoPlayer's constructor do.
  std::string_view label_;
  std::string_view activity_;
};

// With the driving controls shown: through the shown rings, to the parking marker.
class DriveThroughCheckpoints : public Behaviour {
 public:
  std::string_view activity() const override { return "driving"; }
  bool act(const PlayerView& view, PlayerHands& hands) override {
    // The vehicle counts only while the "Up" control is shown. Once it goes, the driver forgets
    // its timers and samples, so that the time away is not taken for being stuck.
    const auto vehicle = view.touchButtonShown("Up") ? view.vehicle() : std::nullopt;
    if (!vehicle) {
      driver_.reset();
      return false;
    }
    view.shownTagged("checkpoint", rings_);
    view.shownTagged("parking", parkings_);
    const auto target = chooseDrivingTarget(*vehicle, view.guidanceArrow(), rings_, parkings_);
    // Returning false without holding anything lets later behaviours try, and endFrame releases
    // the driving keys if they ask for none.
    if (!target) return false;
    holdDrivingKeys(hands, driver_.keysFor(*vehicle, *target, view.now()));
    return true;
  }

 private:
  Driver driver_;
  std::vector<Vec3> rings_, parkings_;
};

}  // namespace

// The order is the priority, because step stops at the first behaviour that acts: a briefing or
// ad-break button is tapped before any driving.
AutoPlayer::AutoPlayer(Engine& engine) : view_(engine), hands_(engine) {
  add(std::make_unique<TapButton>("PLAY", "briefing"));
  add(std::make_unique<TapButton>("CONTINUE", "ad break"));
  add(workTheCraneBar());
  add(workTheShownMachinePanel());
  // Before the route: a machine being driven over a strip of tiles works the strip first.
  add(std::make_unique<DriveAlongStrip>());
  add(std::make_unique<DriveThroughCheckpoints>());
  add(clearTheParkingLot());
}

void AutoPlayer::add(std::unique_ptr<Behaviour> behaviour) { behaviours_.push_back(std::move(behaviour)); }

// Returns true for as long as an ad covers the screen, including the frame in which it is closed,
// so the caller must do nothing else in that frame. The keys are let go first, and closing waits
// until the ad allows it.
bool waitOutFullScreenAd(platform::Engine& engine, PlayerHands& hands) {
  auto& ads = engine.module<platform::adsdk::AdNetworkModule>();
  if (!ads.built()) return false;
  platform::adsdk::SimNetwork& network = ads.network();
  if (!network.fullScreenShowing()) return false;
  const platform::adsdk::FullScreenAdState ad = network.fullScreen();
  hands.releaseAll();
  if (ad.closable(network.now())) inputGate(engine).closeAd();
  return true;
}

bool AutoPlayer::closeAd() {
  if (!waitOutFullScreenAd(view_.engine(), hands_)) return false;
  activity_ = "ad";
  return true;
}

void AutoPlayer::step() {
  // An outcome is final: later steps do nothing, even if the panel disappears.
  if (outcome_ != Outcome::Playing) return;
  if (view_.winPanelShown() || view_.failPanelShown()) {
    // If both panels are up, the win counts.
    outcome_ = view_.winPanelShown() ? Outcome::Won : Outcome::Failed;
    activity_ = outcome_ == Outcome::Won ? "won" : "failed";
    hands_.releaseAll();
    return;
  }
  if (closeAd()) return;
  activity_ = "waiting";
  for (const auto& b : behaviours_) {
    if (!b->act(view_, hands_)) continue;
    activity_ = b->activity();
    break;
  }
  // Needed even when no behaviour acted, since this is what releases the keys held in the previous
  // frame.
  hands_.endFrame();
}

}  // namespace app
