/*
 * Advances clips on a clock and turns the event times they cross into calls, by name, on the
 * components of the animator's object. AnimatorModule walks the enabled animators; advance() moves
 * the clock and picks the crossed events through the clip's eventOrder(), and fire() converts the
 * text argument and makes the calls. A call can restart or disable the very animator that is
 * advancing, so restart() and onDisable() bump generation_, and advance() stops once it has
 * changed.
 */
#include "platform/ui/animator.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform {

namespace {

// A clip far shorter than a frame would wrap thousands of times; past this many wraps in one frame the
// rest of the frame only moves the clock.
constexpr int kMaxWrapsPerFrame = 64;

// Text that does not parse leaves the number at 0, and trailing characters are ignored: "12x"
// gives 12, "x12" and "+12" give 0. An object name is asked of the owner first, then of the
// engine; if neither finds it, the reference is null.
Arg argFor(ArgKind kind, const std::string& text, SceneObject& owner) {
  if (text.empty()) return {};
  switch (kind) {
    case ArgKind::None: return {};
    case ArgKind::Bool: return text == "true" || text == "True" || text == "1";
    case ArgKind::Int: {
      int v = 0;
      std::from_chars(text.data(), text.data() + text.size(), v);
      return v;
    }
    case ArgKind::Float: {
      float v = 0;
      std::from_chars(text.data(), text.data() + text.size(), v);
      return v;
    }
    case ArgKind::String: return text;
    case ArgKind::Object: {
      SceneObject* o = owner.find(text);
      if (!o) o = owner.engine().findObject(text);
      return Ref<SceneObject>(o);
    }
  }
  return {};
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// AnimationClip
// ---------------------------------------------------------------------------------------------------------

void AnimationClip::reflect(TypeBuilder<AnimationClip>& t) {
  t.field("length", &AnimationClip::length)
      .field("loop", &AnimationClip::loop)
      .field("eventTimes", &AnimationClip::eventTimes)
      .field("eventOperations", &AnimationClip::eventOperations)
      .field("eventArgs", &AnimationClip::eventArgs);
}

// Cutting or padding the three lists to the paired count first makes the new entries share one
// index. With 3 times, 2 operations and no arguments, each becomes 2 long and the event lands at
// index 2.
void AnimationClip::addEvent(float time, std::string operation, std::string arg) {
  eventTimes.resize(eventCount());
  eventOperations.resize(eventCount());
  eventArgs.resize(eventCount());
  eventTimes.push_back(time);
  eventOperations.push_back(std::move(operation));
  eventArgs.push_back(std::move(arg));
}

// The event lists are public and can change without notice, so the cached order is tested against
// the current times instead of relying on a changed flag.
bool AnimationClip::orderHolds() const {
  if (order_.size() != eventCount()) return false;
  for (size_t i = 0; i < order_.size(); ++i) {
    if (order_[i] >= eventCount()) return false;
    if (i > 0) {
      const float a = eventTimes[order_[i - 1]], b = eventTimes[order_[i]];
      if (a > b || (a == b && order_[i - 1] > order_[i])) return false;
    }
  }
  return true;
}

const std::vector<size_t>& AnimationClip::eventOrder() const {
  if (orderHolds()) return order_;
  order_.resize(eventCount());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  // std::sort does not keep equal elements in order, so the index breaks ties: times {0.5, 0, 0.5}
  // give {1, 0, 2}.
  std::sort(order_.begin(), order_.end(), [this](size_t a, size_t b) {
    return eventTimes[a] < eventTimes[b] || (eventTimes[a] == eventTimes[b] && a < b);
  });
  return order_;
}

// ---------------------------------------------------------------------------------------------------------
// Animator
// ---------------------------------------------------------------------------------------------------------

void Animator::reflect(TypeBuilder<Animator>& t) {
  t.field("clips", &Animator::clips)
      .field("defaultClip", &Animator::defaultClip)
      .field("speed", &Animator::speed)
      .field("unscaledTime", &Animator::unscaledTime)
      .method("play", &Animator::play)
      .method("setSpeed", &Animator::setSpeed);
}

const AnimationClip* Animator::currentClip() const { return clip_.get(); }

float Animator::normalizedTime() const {
  const AnimationClip* c = clip_.get();
  return c && c->length > 0 ? time_ / c->length : 0;
}

bool Animator::isPlaying() const { return isLive() && !isDestroying() && clip_ && !finished_; }

void Animator::setBool(std::string_view name, bool value) {
  for (auto& p : params_)
    if (p.first == name) {
      p.second = value;
      return;
    }
  params_.emplace_back(std::string(name), value);
}

bool Animator::getBool(std::string_view name) const {
  for (const auto& p : params_)
    if (p.first == name) return p.second;
  return false;
}

void Animator::play(const std::string& clipName) {
  for (const Ref<AnimationClip>& c : clips) {
    if (c && c->assetName() == clipName) {
      clip_ = c;
      restart();
      return;
    }
  }
  engine().log().warning("Animator on " + object().name() + " has no clip '" + clipName + "'");
}

// A clip already chosen is kept, so one picked by play() while disabled survives onEnable(). If no
// clip matches defaultClip, clip_ stays empty and advance() does nothing.
void Animator::restart() {
  if (!clip_) {
    for (const Ref<AnimationClip>& c : clips)
      if (c && (defaultClip.empty() || c->assetName() == defaultClip)) {
        clip_ = c;
        break;
      }
  }
  time_ = 0;
  fresh_ = true;
  finished_ = false;
  ++generation_;
}

void Animator::onEnable() {
  restart();
  engine().module<AnimatorModule>().add(*this);
}

void Animator::onDisable() {
  ++generation_;
  engine().module<AnimatorModule>().remove(*this);
}

void Animator::advance(float dt) {
  const AnimationClip* clip = clip_.get();
  if (!clip || finished_) return;
  const float delta = dt * std::max(speed, 0.0f);
  // A frozen frame leaves before fresh_ is cleared, so events at 0 wait for the first frame that
  // moves.
  if (!(delta > 0)) return;
  const uint64_t generation = generation_;
  const float length = std::max(clip->length, 0.0f);
  const std::vector<size_t>& order = clip->eventOrder();

  // Fires the events in (lo, hi], or [lo, hi] right after a start; false when an event changed us.
  auto fireSpan = [&](float lo, bool fromStart, float hi) {
    for (size_t k = 0; k < order.size(); ++k) {
      const size_t i = order[k];
      // Times outside the clip are pulled to its ends: with length 2, an event at 2.5 fires at 2.
      const float t = std::clamp(clip->eventTimes[i], 0.0f, length);
      if ((fromStart ? t >= lo : t > lo) && t <= hi) {
        if (!fire(*clip, i) || generation_ != generation) return false;
      }
    }
    return true;
  };

  float lo = time_;
  bool fromStart = fresh_;
  fresh_ = false;
  float hi = time_ + delta;
  // A looping clip of no length goes this way too, since subtracting 0 per wrap would make no
  // progress.
  if (!clip->loop || length <= 0) {
    // The end event fires also when this frame runs past the end: the span reaches `hi`, not `length`.
    time_ = std::min(hi, length);
    // The clock and this flag are set before any event fires, so a play() called from an event
    // keeps the values restart() gave them.
    finished_ = hi >= length;
    fireSpan(lo, fromStart, std::min(hi, length));
    return;
  }
  // With length 1, time 0.9 and delta 0.3, hi is 1.2: the first round fires (0.9, 1], the second
  // [0, 0.2], and the clock ends at 0.2. Landing exactly on the end still runs a round over [0,
  // 0]; fresh_ is false by then, so the next frame does not repeat the events at 0.
  for (int wraps = 0;; ++wraps) {
    const float spanEnd = std::min(hi, length);
    time_ = hi < length ? hi : 0;
    if (!fireSpan(lo, fromStart, spanEnd)) return;
    if (hi < length) return;
    hi -= length;
    if (wraps >= kMaxWrapsPerFrame) hi = std::fmod(hi, length);
    lo = 0;
    fromStart = true;  // each new cycle fires its events at 0
    time_ = hi;
  }
}

bool Animator::fire(const AnimationClip& clip, size_t event) {
  // Copies: a receiver may edit the clip or play another one.
  const std::string operation = clip.eventOperations[event];
  const std::string text = event < clip.eventArgs.size() ? clip.eventArgs[event] : std::string();
  SceneObject& obj = object();
  const auto& comps = obj.components();
  // The size is read again each round, as a call may add components. When one receiver restarts
  // the animator, the later ones still get this event; advance() detects the restart by
  // generation_, not by the result here.
  for (size_t i = 0; i < comps.size(); ++i) {
    Component& c = *comps[i];
    if (c.isDestroying()) continue;
    if (const MethodInfo* m = c.type().findMethod(operation)) m->call(c, argFor(m->argKind, text, obj));
  }
  return isLive() && !isDestroying();
}

// ---------------------------------------------------------------------------------------------------------
// AnimatorModule
// ---------------------------------------------------------------------------------------------------------

void AnimatorModule::add(Animator& a) {
  auto at = std::lower_bound(live_.begin(), live_.end(), &a, [](const Animator* x, const Animator* y) {
    return x->creationIndex() < y->creationIndex();
  });
  if (at == live_.end() || *at != &a) live_.insert(at, &a);
}

void AnimatorModule::remove(Animator& a) { std::erase(live_, &a); }

void AnimatorModule::onComponentDestroyed(Component& c) {
  std::erase_if(live_, [&](const Animator* a) { return static_cast<const Component*>(a) == &c; });
}

void AnimatorModule::animatorPhase() {
  // A snapshot of weak handles: events may enable, disable or destroy animators while we walk.
  const Time& t = engine_.time();
  // An animator enabled by an event during this pass waits for the next one; one disabled before
  // its turn is skipped.
  pass_.assign(live_.begin(), live_.end());
  for (const Ref<Animator>& ref : pass_) {
    Animator* a = ref.get();
    if (!a || !a->isLive() || a->isDestroying()) continue;
    a->advance(a->unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
  }
  pass_.clear();
}

}  // namespace platform
