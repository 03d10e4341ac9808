// Animators: clips that run on a clock and fire events by name.
//
// A clip is a shared asset: a length, a loop flag and events {time, operation, optional argument}. An
// animator plays one of its clips while it is enabled on an active object, advancing it in the animator
// phase by frame time x speed (scaled, or unscaled when asked). Enabling restarts the clip at 0. A clip
// that does not loop stops at its end. An event fires once, in the frame whose advance crosses its time;
// one at the very end fires also when a frame overshoots the end. It calls its operation on every
// component of the animator's object that has it, enabled or not, in component order, with the argument
// converted to what that operation takes.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"

namespace platform {

class AnimationClip : public Asset {
  ROADCREW_TYPE(AnimationClip)
 public:
  float length = 1;  // seconds
  bool loop = false;
  // Events as parallel lists, so scene files stay flat; an event whose argument is missing or empty
  // calls its operation with none.
  std::vector<float> eventTimes;
  std::vector<std::string> eventOperations;
  std::vector<std::string> eventArgs;

  static void reflect(TypeBuilder<AnimationClip>& t);

  void addEvent(float time, std::string operation, std::string arg = {});
  size_t eventCount() const { return std::min(eventTimes.size(), eventOperations.size()); }
  // Event indices in time order, ties in list order; worked out again only when the events change.
  const std::vector<size_t>& eventOrder() const;

 private:
  bool orderHolds() const;
  mutable std::vector<size_t> order_;
};

class Animator : public Component {
  ROADCREW_TYPE(Animator)
 public:
  std::vector<Ref<AnimationClip>> clips;
  std::string defaultClip;  // by asset name; the first clip when empty
  float speed = 1;          // 0 freezes; below 0 counts as 0
  bool unscaledTime = false;

  static void reflect(TypeBuilder<Animator>& t);

  // Switches to the clip of that name and starts it at 0; logs and changes nothing for an unknown name.
  void play(const std::string& clipName);
  void setSpeed(float s) { speed = s; }

  const AnimationClip* currentClip() const;
  float clipTime() const { return time_; }
  float normalizedTime() const;
  // Running: enabled on an active object with a clip that has not reached its end.
  bool isPlaying() const;

  // Parameters kept for scenes and tools to read; there are no transitions between clips.
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setTrigger(std::string_view name) { setBool(name, true); }
  void resetTrigger(std::string_view name) { setBool(name, false); }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class AnimatorModule;

  void restart();
  void advance(float dt);
  // False when the event changed the animator (restarted, disabled, hidden, destroyed).
  bool fire(const AnimationClip& clip, size_t event);

  Ref<AnimationClip> clip_;
  float time_ = 0;
  bool fresh_ = true;     // nothing crossed yet since the start: events at 0 are still ahead
  bool finished_ = false;
  uint64_t generation_ = 0;
  std::vector<std::pair<std::string, bool>> params_;
};

// Runs the animators in the animator phase, in creation order.
class AnimatorModule : public EngineModule {
 public:
  explicit AnimatorModule(Engine& engine) : engine_(engine) {}

  void animatorPhase() override;
  void onComponentDestroyed(Component& c) override;

 private:
  friend class Animator;
  void add(Animator& a);
  void remove(Animator& a);

  Engine& engine_;
  std::vector<Animator*> live_;  // sorted by creation index
  std::vector<Ref<Animator>> pass_;
};

}  // namespace platform
