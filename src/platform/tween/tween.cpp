#include "platform/tween/tween.h"

#include <cmath>

#include "platform/engine/engine.h"

namespace platform {

using tween_detail::Kind;
using tween_detail::Request;
using tween_detail::TargetKind;

namespace {

// Below this many tweens a pass's data stays in the caches from frame to frame.
constexpr size_t kPrefetchingPass = 2048;
constexpr size_t kAhead = 8;

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// eases
// ---------------------------------------------------------------------------------------------------------

float eased(Ease ease, float t) {
  // Clamping means a run slightly below zero, which the time tolerance in tweenPhase() lets
  // through, still gives the start value.
  t = math::clamp01(t);
  const float u = 1.0f - t;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - u * u;
    // The InOut forms run the In curve at double speed for the first half and mirror it for the
    // second: t = 0.25 gives 2 * 0.0625 = 0.125, t = 0.75 gives 1 - 0.125 = 0.875, and both halves
    // meet at 0.5.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - u * u * u;
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1.0f - u * u * u * u;
    case Ease::InOutQuart: return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u;
    case Ease::InSine: return 1.0f - std::cos(t * math::kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * math::kPi / 2.0f);
    case Ease::InOutSine: return (1.0f - std::cos(t * math::kPi)) / 2.0f;
    // The power never reaches zero: at t = 0 it would give 2^-10, about 0.001, and the value would
    // jump at the start. Hence the exact end points here and in the two cases below.
    case Ease::InExpo: return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t == 0.0f || t == 1.0f) return t;
      // For example t = 0.25 gives 2^-5 / 2 = 0.015625, and t = 0.75 gives (2 - 2^-5) / 2 =
      // 0.984375.
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, 10.0f - 20.0f * t)) / 2.0f;
  }
  // Reached only by a value outside the enumerators, which then behaves as linear.
  return t;
}

// ---------------------------------------------------------------------------------------------------------
// the pool
// ---------------------------------------------------------------------------------------------------------

struct alignas(64) TweenModule::Slot {
  // What the pass reads for a running tween of a float or an axis is the slot's first cache line: a
  // watched target or owner is never checked there, its destroy request kills the tween (see kill).
  uint32_t generation = 0;
  Phase phase = Phase::Free;
  Kind kind = Kind::Float;
  TargetKind targetKind = TargetKind::None;
  bool world = false;
  bool realTime = false;
  bool started = false;  // start values captured
  bool hasFrom = false;
  int8_t axis = -1;
  Ease ease = Ease::OutQuad;
  EngineObject* target = nullptr;  // objects and components: watched, see watched_
  uint64_t createdFrame = 0;
  double createdScaled = 0;
  double delay = 0;
  double duration = 0;
  float fromF = 0, toF = 0;
  double createdUnscaled = 0;
  Component* owner = nullptr;  // watched too
  Vec3 fromV{0, 0, 0}, toV{0, 0, 0};
  Quat fromQ{1, 0, 0, 0}, toQ{1, 0, 0, 0};
  RefBase weakTarget;  // assets and other targets, which no hook reports gone
  std::function<float()> get;
  std::function<void(float)> set;
  std::function<void()> done;

  Transform& transform() const { return static_cast<SceneObject*>(target)->transform(); }
  bool watchesTarget() const { return targetKind == TargetKind::Object || targetKind == TargetKind::Component; }
};

TweenModule::TweenModule(Engine& engine) : engine_(engine) {}
// Defined here because destroying the blocks needs Slot to be a complete type, which it is only in
// this file.
TweenModule::~TweenModule() = default;

// Blocks are never moved or freed while the module lives, so a Slot& stays valid even when a
// callback starts tweens and the pool grows.
TweenModule::Slot& TweenModule::slot(uint32_t index) const { return blocks_[index / kBlock][index % kBlock]; }

size_t TweenModule::liveCount() const {
  size_t n = 0;
  for (uint32_t i : live_)
    if (slot(i).phase == Phase::Live && !targetsGone(slot(i))) ++n;
  return n;
}

// The generation tells a reused slot from the one the handle was made for. Only Live matches, so a
// handle stops resolving as soon as its tween begins completing.
TweenModule::Slot* TweenModule::find(const Tween& h) const {
  if (h.module_ != this || h.index_ >= slotCount_) return nullptr;
  Slot& s = slot(h.index_);
  return s.generation == h.generation_ && s.phase == Phase::Live ? &s : nullptr;
}

Tween TweenModule::start(Request r) {
  if (free_.empty()) {
    blocks_.push_back(std::make_unique<Slot[]>(kBlock));
    for (uint32_t i = 0; i < kBlock; ++i) free_.push_back(slotCount_ + kBlock - 1 - i);
    slotCount_ += kBlock;
    // Reserved now so that retiring slots in a frame never allocates.
    free_.reserve(slotCount_);
    completed_.reserve(slotCount_);
  }
  const uint32_t index = free_.back();
  free_.pop_back();
  Slot& s = slot(index);
  const uint32_t generation = s.generation;
  s = Slot{};
  s.generation = generation;
  s.phase = Phase::Live;
  s.kind = r.kind;
  s.world = r.world;
  s.axis = static_cast<int8_t>(r.axis);
  s.toV = r.toV;
  s.toQ = r.toQ;
  s.fromF = r.fromF;
  s.toF = r.toF;
  s.hasFrom = r.hasFrom;
  s.duration = std::max(0.0f, r.duration);
  s.get = std::move(r.get);
  s.set = std::move(r.set);
  if (r.target) {
    if (dynamic_cast<SceneObject*>(r.target)) {
      s.targetKind = TargetKind::Object;
    } else if (dynamic_cast<Component*>(r.target)) {
      s.targetKind = TargetKind::Component;
    } else {
      s.targetKind = TargetKind::Other;
      s.weakTarget.resetTo(r.target);
    }
    s.target = r.target;
    if (s.watchesTarget()) watch(r.target);
  }
  const Time& time = engine_.time();
  s.createdFrame = time.frameCount;
  s.createdScaled = time.time;
  s.createdUnscaled = time.unscaledTime;
  live_.push_back(index);
  // On a target already asked to go it never runs; the pass does not look again.
  if (targetsGone(s)) kill(s);
  return Tween(this, index, generation);
}

bool TweenModule::targetsGone(const Slot& s) {
  // Once destroy is asked for, the target gets no further writes, as its components get no further calls.
  switch (s.targetKind) {
    case TargetKind::None: break;
    case TargetKind::Object:
      if (static_cast<const SceneObject*>(s.target)->isDestroying()) return true;
      break;
    case TargetKind::Component:
      if (static_cast<const Component*>(s.target)->isDestroying()) return true;
      break;
    case TargetKind::Other:
      if (s.weakTarget.isStale()) return true;
      break;
  }
  return s.owner && s.owner->isDestroying();
}

// Counted, since one object can serve several tweens, or be target and owner of the same one. A
// component in both roles counts 2 and stays watched until both are released.
void TweenModule::watch(const EngineObject* obj) { ++watched_[obj]; }

void TweenModule::unwatch(const EngineObject* obj) {
  auto it = watched_.find(obj);
  if (it != watched_.end() && --it->second == 0) watched_.erase(it);
}

void TweenModule::setOwner(Slot& s, Component* owner) {
  if (s.owner) unwatch(s.owner);
  s.owner = owner;
  if (owner) watch(owner);
  if (owner && owner->isDestroying()) kill(s);
}

void TweenModule::kill(Slot& s) {
  // Let go of the watches at once: the memory behind them may be reused before the slot is.
  if (s.watchesTarget()) unwatch(s.target);
  if (s.owner) unwatch(s.owner);
  s.targetKind = TargetKind::None;
  s.target = nullptr;
  s.owner = nullptr;
  s.phase = Phase::Dead;
  ++s.generation;
  ++killed_;
}

// The count lookup spares a scan of live_ for the objects no tween uses. Completing slots are
// included so that a target destroyed by one callback also silences the callbacks still waiting
// for it. live_ itself is not changed, so a destroy in the middle of a pass leaves its indices
// valid.
void TweenModule::killFor(const EngineObject* gone) {
  if (!watched_.count(gone)) return;
  for (uint32_t index : live_) {
    Slot& s = slot(index);
    if ((s.phase == Phase::Live || s.phase == Phase::Completing) && (s.target == gone || s.owner == gone)) kill(s);
  }
}

// A tween dies from the moment its target or owner is asked to go, so the pass need not check them.
void TweenModule::onDestroyRequested(EngineObject& obj) { killFor(&obj); }
void TweenModule::onObjectDestroyed(SceneObject& obj) { killFor(&obj); }
void TweenModule::onComponentDestroyed(Component& c) { killFor(&c); }

void TweenModule::compact() {
  // Most frames nothing ends: the list stays as it is without a second walk over the slots.
  if (killed_ == 0) return;
  killed_ = 0;
  size_t w = 0;
  for (uint32_t index : live_) {
    Slot& s = slot(index);
    if (s.phase == Phase::Dead) {
      // Let go of whatever the callbacks hold now rather than when the slot is reused.
      s.get = nullptr;
      s.set = nullptr;
      s.done = nullptr;
      s.weakTarget.reset();
      s.phase = Phase::Free;
      free_.push_back(index);
    } else {
      live_[w++] = index;
    }
  }
  live_.resize(w);
}

// ---------------------------------------------------------------------------------------------------------
// the pass
// ---------------------------------------------------------------------------------------------------------

void TweenModule::capture(Slot& s) {
  // Runs once, on the first pass after the delay, so a delayed tween starts from where the target
  // is by then, not from where it was at creation.
  switch (s.kind) {
    case Kind::Position: {
      Transform& t = s.transform();
      const Vec3 p = s.world ? t.position() : t.localPosition();
      if (s.axis < 0) s.fromV = p; else s.fromF = p[s.axis];
      break;
    }
    case Kind::Scale: {
      const Vec3 sc = s.transform().localScale();
      if (s.axis < 0) s.fromV = sc; else s.fromF = sc[s.axis];
      break;
    }
    case Kind::Rotation: {
      Transform& t = s.transform();
      s.fromQ = s.world ? t.rotation() : t.localRotation();
      break;
    }
    case Kind::Pose: {
      Transform& t = s.transform();
      s.fromV = t.position();
      s.fromQ = t.rotation();
      break;
    }
    case Kind::Float:
      // Without a getter or a given start, the value begins at 0.
      if (!s.hasFrom) s.fromF = s.get ? s.get() : 0.0f;
      break;
  }
}

void TweenModule::write(Slot& s, float e) {
  auto mix = [e](auto a, auto b) { return a + (b - a) * e; };
  // A float or a single axis needs only its number: the vectors sit on the slot's next cache line.
  if (s.kind == Kind::Float || (s.axis >= 0 && (s.kind == Kind::Position || s.kind == Kind::Scale))) {
    applyNumber(s, mix(s.fromF, s.toF));
    return;
  }
  const bool turns = s.kind == Kind::Rotation || s.kind == Kind::Pose;
  apply(s, mix(s.fromV, s.toV), turns ? math::slerp(s.fromQ, s.toQ, e) : s.toQ, mix(s.fromF, s.toF));
}

void TweenModule::writeEnd(Slot& s) {
  // The end value itself, not the blend at 1, so a chain of tweens starts from exact numbers.
  apply(s, s.toV, s.toQ, s.toF);
}

// A float, or one axis of a position or a scale: the tweens most scenes run many of, written without
// building the vectors and the rotation the other kinds need.
void TweenModule::applyNumber(Slot& s, float f) {
  if (s.kind == Kind::Float) {
    if (s.set) s.set(f);
    return;
  }
  Transform& t = s.transform();
  if (s.kind == Kind::Scale) {
    Vec3 sc = t.localScale();
    sc[s.axis] = f;
    t.setLocalScale(sc);
    return;
  }
  // A root's world pose is its local one: no trip through the world cache and back.
  if (s.world && t.parent()) {
    Vec3 p = t.position();
    p[s.axis] = f;
    t.setPosition(p);
    return;
  }
  Vec3 p = t.localPosition();
  p[s.axis] = f;
  t.setLocalPosition(p);
}

void TweenModule::apply(Slot& s, Vec3 v, Quat q, float f) {
  if (s.kind == Kind::Float || (s.axis >= 0 && (s.kind == Kind::Position || s.kind == Kind::Scale))) {
    applyNumber(s, f);
    return;
  }
  switch (s.kind) {
    case Kind::Position: {
      Transform& t = s.transform();
      // A root's world pose is its local one, as above.
      s.world && t.parent() ? t.setPosition(v) : t.setLocalPosition(v);
      return;
    }
    case Kind::Scale: s.transform().setLocalScale(v); return;
    case Kind::Rotation: s.world ? s.transform().setRotation(q) : s.transform().setLocalRotation(q); return;
    case Kind::Pose: s.transform().setPositionAndRotation(v, q); return;
    case Kind::Float: return;
  }
}

void TweenModule::tweenPhase() {
  const Time& time = engine_.time();
  completed_.clear();
  // Tweens started from a setter or a getter during the pass are appended and wait for the next frame.
  const size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    // Many tweens are more than the caches keep from frame to frame: ask for the slot sixteen on and the
    // target of the one eight on (whose slot that request brought in eight steps ago).
    if (n > kPrefetchingPass && i + 2 * kAhead < n) {
      __builtin_prefetch(&slot(live_[i + 2 * kAhead]));
      __builtin_prefetch(slot(live_[i + kAhead]).target);
    }
    const uint32_t index = live_[i];
    Slot& s = slot(index);
    if (s.phase != Phase::Live) continue;
    // Watched targets and owners kill their tweens when asked to go; only a weak one is checked here.
    if (s.targetKind == TargetKind::Other && targetsGone(s)) {
      kill(s);
      continue;
    }
    if (s.createdFrame >= time.frameCount) continue;
    const double elapsed = s.realTime ? time.unscaledTime - s.createdUnscaled : time.time - s.createdScaled;
    if (elapsed + kTimeTolerance < s.delay) continue;
    if (!s.started) {
      s.started = true;
      capture(s);
      // A getter is game code: it may have cancelled this tween or destroyed its target.
      if (s.phase != Phase::Live || targetsGone(s)) continue;
    }
    const double run = elapsed - s.delay;
    if (run + kTimeTolerance >= s.duration) {
      writeEnd(s);
      if (s.phase != Phase::Live) continue;
      s.phase = Phase::Completing;
      completed_.push_back(index);
    } else {
      write(s, eased(s.ease, static_cast<float>(run / s.duration)));
    }
  }
  // Callbacks only once every tween of the pass has written, so each sees the others' values of this frame.
  // By index: a callback that starts tweens may grow this list's storage.
  for (size_t k = 0; k < completed_.size(); ++k) {
    Slot& s = slot(completed_[k]);
    if (s.phase != Phase::Completing) continue;  // cancelled by an earlier callback
    const bool gone = targetsGone(s);
    std::function<void()> done = std::move(s.done);
    kill(s);
    if (!gone && done) done();
  }
  compact();
}

// ---------------------------------------------------------------------------------------------------------
// handles
// ---------------------------------------------------------------------------------------------------------

Tween& Tween::delay(float seconds) {
  // An empty or outdated handle makes this and the other setters do nothing, so chained calls need
  // no check. A negative delay counts as none.
  if (auto* s = module_ ? module_->find(*this) : nullptr) s->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::ease(Ease e) {
  if (auto* s = module_ ? module_->find(*this) : nullptr) s->ease = e;
  return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
  // Replaces an earlier callback; a tween holds one.
  if (auto* s = module_ ? module_->find(*this) : nullptr) s->done = std::move(callback);
  return *this;
}

Tween& Tween::realTime(bool on) {
  if (auto* s = module_ ? module_->find(*this) : nullptr) s->realTime = on;
  return *this;
}

Tween& Tween::owner(Component* component) {
  if (auto* s = module_ ? module_->find(*this) : nullptr) module_->setOwner(*s, component);
  return *this;
}

void Tween::cancel() {
  // The target keeps the value last written, and the completion callback is not called.
  if (auto* s = module_ ? module_->find(*this) : nullptr) module_->kill(*s);
}

bool Tween::isAlive() const {
  const auto* s = module_ ? module_->find(*this) : nullptr;
  // Also false once the target or owner is being destroyed, even before a pass or a hook has ended
  // the tween.
  return s && !TweenModule::targetsGone(*s);
}

// ---------------------------------------------------------------------------------------------------------
// starting tweens
// ---------------------------------------------------------------------------------------------------------

TweenTarget::TweenTarget(Transform& t) : object(t.object()) {}

namespace tween {
namespace {

Tween startOn(TweenTarget target, Request r) {
  // The target's own engine runs the tween, not whichever engine is current.
  r.target = &target.object;
  return target.object.engine().module<TweenModule>().start(std::move(r));
}

Request transformRequest(Kind kind, bool world, int axis, float seconds) {
  Request r;
  r.kind = kind;
  r.world = world;
  r.axis = axis;
  r.duration = seconds;
  return r;
}

Tween moveTo(TweenTarget target, bool world, Vec3 to, float seconds) {
  Request r = transformRequest(Kind::Position, world, -1, seconds);
  r.toV = to;
  return startOn(target, std::move(r));
}

Tween moveAxisTo(TweenTarget target, bool world, Axis axis, float to, float seconds) {
  Request r = transformRequest(Kind::Position, world, static_cast<int>(axis), seconds);
  r.toF = to;
  return startOn(target, std::move(r));
}

Tween rotateTo(TweenTarget target, bool world, Quat to, float seconds) {
  Request r = transformRequest(Kind::Rotation, world, -1, seconds);
  // Normalized because the blend in write() expects unit rotations.
  r.toQ = glm::normalize(to);
  return startOn(target, std::move(r));
}

// Only scene objects and components know their engine. Any other target, null included, falls back
// to the current engine, which may be null.
Engine* engineOf(EngineObject* target) {
  if (auto* o = dynamic_cast<SceneObject*>(target)) return &o->engine();
  if (auto* c = dynamic_cast<Component*>(target)) return &c->engine();
  return Engine::current();
}

Tween startValue(EngineObject* target, Request r) {
  Engine* engine = engineOf(target);
  // With no engine the caller gets an empty handle, whose methods do nothing, and neither callback
  // is ever called.
  if (!engine) return {};
  r.kind = Kind::Float;
  r.target = target;
  return engine->module<TweenModule>().start(std::move(r));
}

}  // namespace

Tween move(TweenTarget target, Vec3 to, float seconds) { return moveTo(target, true, to, seconds); }
Tween moveLocal(TweenTarget target, Vec3 to, float seconds) { return moveTo(target, false, to, seconds); }
Tween moveAxis(TweenTarget target, Axis axis, float to, float seconds) {
  return moveAxisTo(target, true, axis, to, seconds);
}
Tween moveLocalAxis(TweenTarget target, Axis axis, float to, float seconds) {
  return moveAxisTo(target, false, axis, to, seconds);
}

Tween rotate(TweenTarget target, Vec3 eulerTo, float seconds) {
  return rotateTo(target, true, math::euler(eulerTo), seconds);
}
Tween rotate(TweenTarget target, Quat to, float seconds) { return rotateTo(target, true, to, seconds); }
Tween rotateLocal(TweenTarget target, Vec3 eulerTo, float seconds) {
  return rotateTo(target, false, math::euler(eulerTo), seconds);
}
Tween rotateLocal(TweenTarget target, Quat to, float seconds) { return rotateTo(target, false, to, seconds); }

Tween scale(TweenTarget target, Vec3 to, float seconds) {
  // Scale is read and written only as local scale, so the world flag plays no part.
  Request r = transformRequest(Kind::Scale, false, -1, seconds);
  r.toV = to;
  return startOn(target, std::move(r));
}

Tween scaleAxis(TweenTarget target, Axis axis, float to, float seconds) {
  Request r = transformRequest(Kind::Scale, false, static_cast<int>(axis), seconds);
  r.toF = to;
  return startOn(target, std::move(r));
}

// The getter is not called here but when the delay is over, so whatever it captures must live
// until then, and what the setter captures until the tween ends.
Tween value(EngineObject* target, std::function<float()> get, std::function<void(float)> set, float to,
            float seconds) {
  Request r;
  r.get = std::move(get);
  r.set = std::move(set);
  r.toF = to;
  r.duration = seconds;
  return startValue(target, std::move(r));
}

Tween value(EngineObject* target, float from, float to, float seconds, std::function<void(float)> set) {
  Request r;
  r.set = std::move(set);
  r.fromF = from;
  // Marks fromF as given; without it capture() would find no getter and start from 0.
  r.hasFrom = true;
  r.toF = to;
  r.duration = seconds;
  return startValue(target, std::move(r));
}

Tween pose(TweenTarget target, Vec3 position, Vec3 eulerTo, float seconds) {
  return pose(target, position, math::euler(eulerTo), seconds);
}

// One tween writes world position and rotation in a single call, so both share one ease and finish
// in the same pass.
Tween pose(TweenTarget target, Vec3 position, Quat to, float seconds) {
  Request r = transformRequest(Kind::Pose, true, -1, seconds);
  r.toV = position;
  r.toQ = glm::normalize(to);
  return startOn(target, std::move(r));
}

}  // namespace tween
}  // namespace platform
