// Event channels: shared assets through which machines, parking points, the level root and the HUD meet
// without holding references to each other. Each keeps a run-time list of listener components, filled and
// emptied as the listeners are enabled and disabled.
#pragma once

#include <vector>

#include "core/input_type.h"
#include "platform/engine/engine.h"

namespace core {

class GameEventListeners;
class RoadEventListeners;
class InputControllerManager;

// The listener list all four channels share. Raising walks from the last registered to the first and
// re-reads the list at every step, so a listener that unregisters itself (say, by hiding its own object)
// does not disturb the walk, and one registered during the raise is not notified by it.
template <class L>
class ListenerList {
 public:
  void add(L* listener) { list_.emplace_back(listener); }  // no duplicate check, by design
  void remove(L* listener) {
    for (auto it = list_.begin(); it != list_.end(); ++it)
      if (it->get() == listener) {
        list_.erase(it);
        return;
      }
  }
  template <class F>
  void raise(F notify) {
    for (int i = static_cast<int>(list_.size()) - 1; i >= 0; --i) {
      // A response may have removed more than itself; skip indices past the end.
      if (i >= static_cast<int>(list_.size())) continue;
      if (L* l = list_[static_cast<size_t>(i)].get()) notify(*l);
    }
  }
  size_t size() const { return list_.size(); }
  L* at(size_t i) const { return list_[i].get(); }

 private:
  std::vector<platform::Ref<L>> list_;
};

// A channel whose listeners register by the shared names RegisterListener / UnregisterListener.
template <class L>
class ListenerChannel : public platform::Asset {
 public:
  ListenerList<L> listners;
  void RegisterListener(L* listener) { listners.add(listener); }
  void UnregisterListener(L* listener) { listners.remove(listener); }
};

class LevelCompleted : public ListenerChannel<GameEventListeners> {
  ROADCREW_TYPE(LevelCompleted)
 public:
  static void reflect(platform::TypeBuilder<LevelCompleted>& t);
  // Runs every listener's `reponse` list.
  void OnRaise();
};

class SubLevelCompleted : public ListenerChannel<GameEventListeners> {
  ROADCREW_TYPE(SubLevelCompleted)
 public:
  static void reflect(platform::TypeBuilder<SubLevelCompleted>& t);
  // Calls every listener's OnSublevelCompletion().
  void OnRaise();
};

class InputScritableObject : public ListenerChannel<InputControllerManager> {
  ROADCREW_TYPE(InputScritableObject)
 public:
  InputType inputType = InputType::car;  // the mode this channel announces; set in the asset

  static void reflect(platform::TypeBuilder<InputScritableObject>& t);
  // Calls every listener's OnEventRasied(inputType).
  void OnRaise();
};

class RoadSensor : public platform::Asset {
  ROADCREW_TYPE(RoadSensor)
 public:
  ListenerList<RoadEventListeners> eventListeners;

  static void reflect(platform::TypeBuilder<RoadSensor>& t);
  void RegisterEventListenrs(RoadEventListeners* listener);
  void UnRegisterEventListers(RoadEventListeners* listener);
  // Runs every listener's OnRoadTigger list.
  void OnEvent();
};

}  // namespace core
