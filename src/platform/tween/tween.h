// The tween facility: eased motions of transforms and of any float, over time.
//
//   tween::rotate(bucket, {29, 180, 0}, 1.8f).onComplete([this] { OncompleteProcess(); }).owner(this);
//   tween::value(progress, [p] { return p->progressvalue; }, [p](float v) { p->progressvalue = v; }, 0.5f, 5);
//   tween::scaleAxis(heap, Axis::Y, 8, 2).delay(1);
//
// The rules game code relies on:
//   - a tween made in frame F is first advanced in F + 1; its start values are read when its delay ends;
//   - it completes in the first pass where its elapsed time reaches its duration (within 1e-5 s, so 1 s at
//     1/60 s is 60 frames): it writes the exact end value, then calls back; tweens completing in the same
//     pass call back in creation order, after every tween of the pass has written;
//   - live tweens apply in creation order, so where two drive the same property the last started wins;
//     starting one never stops another;
//   - world-space tweens write the world pose every pass, so a moving parent is followed;
//   - scaled time unless realTime(); a tween runs whatever its target's active state;
//   - it dies without its callback from the moment its target or its owner component is asked to be
//     destroyed (a scene unload too), or when cancelled.
// Nothing here allocates per frame: tweens live in a pool that only grows when more are alive at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/module.h"
#include "platform/math/math.h"

namespace platform {

class Component;
class Engine;
class SceneObject;
class Transform;
class TweenModule;

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
};

// The eased fraction for a linear one, both in [0, 1]; every ease maps 0 to 0 and 1 to 1.
float eased(Ease ease, float t);

enum class Axis { X, Y, Z };

// A handle to one tween. Copies are cheap and refer to the same tween; a default one refers to none.
// The setters are meant for the frame the tween is made in (before its first advance).
class Tween {
 public:
  Tween() = default;

  Tween& delay(float seconds);
  Tween& ease(Ease ease);
  Tween& onComplete(std::function<void()> callback);
  // Advance on unscaled time, so the tween runs while the game is paused.
  Tween& realTime(bool on = true);
  // The component that started it: the tween dies with it.
  Tween& owner(Component* component);
  Tween& owner(Component& component) { return owner(&component); }

  // Stops it where it is, without its callback.
  void cancel();
  bool isAlive() const;

 private:
  friend class TweenModule;
  Tween(TweenModule* module, uint32_t index, uint32_t generation)
      : module_(module), index_(index), generation_(generation) {}

  TweenModule* module_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

// What a transform tween moves: a scene object or its transform.
struct TweenTarget {
  TweenTarget(SceneObject& obj) : object(obj) {}
  TweenTarget(Transform& t);
  SceneObject& object;
};

namespace tween {

// World position.
Tween move(TweenTarget target, Vec3 to, float seconds);
Tween moveLocal(TweenTarget target, Vec3 to, float seconds);
// One coordinate of the world (or local) position; the other two are left as they are each pass.
Tween moveAxis(TweenTarget target, Axis axis, float to, float seconds);
Tween moveLocalAxis(TweenTarget target, Axis axis, float to, float seconds);

// World rotation to Euler angles (degrees, the engine's convention) or a quaternion, the shorter way.
Tween rotate(TweenTarget target, Vec3 eulerTo, float seconds);
Tween rotate(TweenTarget target, Quat to, float seconds);
Tween rotateLocal(TweenTarget target, Vec3 eulerTo, float seconds);
Tween rotateLocal(TweenTarget target, Quat to, float seconds);

// Local scale, whole or one axis.
Tween scale(TweenTarget target, Vec3 to, float seconds);
Tween scaleAxis(TweenTarget target, Axis axis, float to, float seconds);

// Any float. `target` (an object, component or asset; may be null) kills the tween when it is destroyed.
// This form reads the start value through `get` when the delay ends.
Tween value(EngineObject* target, std::function<float()> get, std::function<void(float)> set, float to,
            float seconds);
Tween value(EngineObject* target, float from, float to, float seconds, std::function<void(float)> set);

// A camera (or any object) to a world position and rotation together.
Tween pose(TweenTarget target, Vec3 position, Vec3 eulerTo, float seconds);
Tween pose(TweenTarget target, Vec3 position, Quat to, float seconds);

}  // namespace tween

namespace tween_detail {

enum class Kind : uint8_t { Position, Rotation, Scale, Float, Pose };
enum class TargetKind : uint8_t { None, Object, Component, Other };

// Everything a tween:: function says about the tween it starts.
struct Request {
  Kind kind = Kind::Float;
  bool world = false;
  int axis = -1;  // -1: all three
  EngineObject* target = nullptr;
  Vec3 toV{0, 0, 0};
  Quat toQ{1, 0, 0, 0};
  float fromF = 0;
  float toF = 0;
  bool hasFrom = false;
  float duration = 0;
  std::function<float()> get;
  std::function<void(float)> set;
};

}  // namespace tween_detail

class TweenModule : public EngineModule {
 public:
  explicit TweenModule(Engine& engine);
  ~TweenModule() override;

  void tweenPhase() override;
  void onDestroyRequested(EngineObject& obj) override;
  void onObjectDestroyed(SceneObject& obj) override;
  void onComponentDestroyed(Component& c) override;

  // Tweens not yet completed, cancelled or killed.
  size_t liveCount() const;

  // What the tween:: functions call.
  Tween start(tween_detail::Request request);

 private:
  friend class Tween;
  struct Slot;
  enum class Phase : uint8_t { Free, Live, Completing, Dead };
  // Slots come in blocks so that a pass walks memory in order and a slot never moves.
  static constexpr uint32_t kBlock = 64;

  Slot& slot(uint32_t index) const;
  Slot* find(const Tween& handle) const;
  static bool targetsGone(const Slot& s);
  void capture(Slot& s);
  // Inline into the pass (tween.cpp alone calls them): a running tween's frame is a few dozen instructions.
  [[gnu::always_inline]] inline void write(Slot& s, float eased);
  void writeEnd(Slot& s);
  void apply(Slot& s, Vec3 v, Quat q, float f);
  [[gnu::always_inline]] static inline void applyNumber(Slot& s, float f);
  void setOwner(Slot& s, Component* owner);
  void kill(Slot& s);
  void killFor(const EngineObject* gone);
  void watch(const EngineObject* obj);
  void unwatch(const EngineObject* obj);
  void compact();

  Engine& engine_;
  std::vector<std::unique_ptr<Slot[]>> blocks_;
  uint32_t slotCount_ = 0;
  std::vector<uint32_t> live_;       // in creation order
  std::vector<uint32_t> free_;
  std::vector<uint32_t> completed_;  // of the current pass, in creation order
  uint32_t killed_ = 0;              // slots of live_ killed since it was last compacted
  // Objects and components that live tweens hold by plain pointer, with how many hold each. The destroy
  // hooks kill those tweens before the memory goes, so a pass never has to chase a weak handle.
  std::unordered_map<const EngineObject*, uint32_t> watched_;
};

}  // namespace platform
