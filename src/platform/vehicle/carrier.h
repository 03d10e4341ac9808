// What carries another vehicle (a trailer, a ship): a trigger on its deck. A body tagged `riderTag`
// that comes into the trigger rides from then on: it is parented to `carrier`, keeping its world pose,
// its body kinematic and its engine off, so wherever the carrier goes it goes too. `Unload` lets it go
// again: back under the parent it had, its body free.
//
// One rider at a time; `onBoard` runs when it comes on board (the carrier's departure, say).
#pragma once

#include <string>

#include "platform/engine/object.h"
#include "platform/reflect/response_list.h"

namespace platform {

class Rigidbody;

class Carrier : public Component {
  ROADCREW_TYPE(Carrier)

 public:
  Ref<SceneObject> carrier;  // required: what the rider is parented to
  std::string riderTag = "Player";
  ResponseList onBoard;

  SceneObject* rider() const { return rider_.get(); }

  // Takes `vehicle` (the object with the body) on board, whatever its tag; nothing if one rides already.
  void Load(SceneObject* vehicle);
  void Unload();

  void onTriggerEnter(Collider& other) override;

  static void reflect(TypeBuilder<Carrier>& t);

 private:
  Ref<SceneObject> rider_;
  Ref<SceneObject> riderParent_;  // where the rider came from
};

}  // namespace platform
