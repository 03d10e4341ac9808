// The task bar for a machine that counts what it has done but writes no progress itself (a sensor that
// counts the tiles it has pressed, sprayed or paved): each frame the shared progress becomes the count
// over its limit, read from the counting component's own fields by name.
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace core {

class Progress;

class TaskCounterProgress : public platform::Component {
  ROADCREW_TYPE(TaskCounterProgress)
 public:
  platform::Ref<Progress> progress;            // required
  platform::Ref<platform::SceneObject> counter;  // required: the object with the counting component
  std::string counterType;                     // its type ("NewRollerSensor")
  std::string countField = "tilesCounter";     // int fields of that type
  std::string limitField = "tilesLimit";

  static void reflect(platform::TypeBuilder<TaskCounterProgress>& t);
  void start() override;
  void update() override;

  // The share done: count over limit, 0..1; 0 while the counter is not found.
  float share() const;

 private:
  platform::Ref<platform::Component> counted_;  // the fields below live in it
  const int* count_ = nullptr;
  const int* limit_ = nullptr;
};

}  // namespace core
