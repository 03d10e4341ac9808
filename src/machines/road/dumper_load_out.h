// The dumper's tipping body and its load, shared by the road mode's `DumperController` and the transport
// mode's `DumperControllerTransportMode`. One press of the unload key tips the body (2.5 s), then the
// load in the body shrinks while the heap on the ground grows (6 s); when the load is out, driving comes
// back and the scene's follow-up actions run. The unload button's fill ring fills over the same 8.5 s.
//
// How the two twins differ is their `LoadOutRules` row below, and nothing else.
#pragma once

#include <vector>

#include "core/event_channels.h"
#include "platform/reflect/response_list.h"

namespace core {
class UIFadeing;
}

namespace platform {
class Image;
}

namespace road {

class Dumperbtntween;

struct LoadOutRules {
  // The tip's yaw: 180 in a transport-mode level and -103 elsewhere, read off "SelectedMode"; else -103
  // always, the store unread.
  bool tipYawFollowsSelectedMode;
  // "LoadOutComplete ka function chal giya he" when the load is out.
  bool logsLoadOutComplete;
  // SetTruckPosition moves a truck that has a rigid body through the body; else always its transform.
  bool placesTruckThroughItsBody;
};

inline constexpr LoadOutRules kRoadDumperRules{
    .tipYawFollowsSelectedMode = true, .logsLoadOutComplete = true, .placesTruckThroughItsBody = true};
inline constexpr LoadOutRules kTransportDumperRules{
    .tipYawFollowsSelectedMode = false, .logsLoadOutComplete = false, .placesTruckThroughItsBody = false};

class DumperLoadOut : public platform::Component {
  ROADCREW_TYPE(DumperLoadOut)
 public:
  using ObjectRef = platform::Ref<platform::SceneObject>;

  ObjectRef LoadOut;                  // the tipping body
  std::vector<ObjectRef> dustLoadOut;   // the load in the body, shrinking to dustScaleOut
  std::vector<ObjectRef> dustOnGround;  // the heap, growing to dustScaleIn
  platform::Vec3 dustScaleOut{0, 0, 0};
  platform::Vec3 dustScaleIn{1, 1, 1};
  ObjectRef dustParticles;
  platform::ResponseList actionEvent;  // run when the load is out
  platform::Ref<core::UIFadeing> uIFadeing;  // looked up when enabled
  platform::Ref<core::InputScritableObject> dumpercontrolls;  // shows the unload panel
  platform::Ref<core::InputScritableObject> CarControll;      // gives driving back
  ObjectRef Moving;            // optional: motion sound while the body tips
  ObjectRef PositionForTruck;  // optional
  bool oneTimeCheck = false;     // the wipe may still play for this load-out
  bool U_buttonPressed = false;  // the unload key may still be taken
  platform::Ref<Dumperbtntween> dumperbtnfill;  // the panel's unload button, found before the first frame

  static constexpr const char* kUnloadKey = "U";
  static constexpr float kTipSeconds = 2.5f;
  static constexpr float kLoadOutSeconds = 6;
  static constexpr float kFillSeconds = kTipSeconds + kLoadOutSeconds;
  static constexpr float kTipPitch = -25;
  static constexpr float kTipYaw = -103;
  static constexpr float kTipYawTransportMode = 180;

  template <class T>
  static void reflectShared(platform::TypeBuilder<T>& t);
  void onEnable() override;
  void start() override;
  void update() override;

  void LoadOutDumper();
  void LoadOutMaterial();
  void LoadOutComplete();
  void SetTruckPosition(platform::SceneObject* Truck);

 protected:
  explicit DumperLoadOut(const LoadOutRules& rules) : rules_(rules) {}

 private:
  platform::Image* fillRing() const;

  const LoadOutRules& rules_;
};

template <class T>
void DumperLoadOut::reflectShared(platform::TypeBuilder<T>& t) {
  t.template base<DumperLoadOut>()
      .field("LoadOut", &T::LoadOut).required()
      .field("dustLoadOut", &T::dustLoadOut).required()
      .field("dustOnGround", &T::dustOnGround).required()
      .field("dustScaleOut", &T::dustScaleOut)
      .field("dustScaleIn", &T::dustScaleIn)
      .field("dustParticles", &T::dustParticles).required()
      .field("actionEvent", &T::actionEvent)
      .field("uIFadeing", &T::uIFadeing)
      .field("dumpercontrolls", &T::dumpercontrolls).required()
      .field("CarControll", &T::CarControll).required()
      .field("Moving", &T::Moving)
      .field("PositionForTruck", &T::PositionForTruck)
      .field("oneTimeCheck", &T::oneTimeCheck)
      .field("U_buttonPressed", &T::U_buttonPressed)
      .field("dumperbtnfill", &T::dumperbtnfill)
      .method("LoadOutDumper", &T::LoadOutDumper)
      .method("LoadOutMaterial", &T::LoadOutMaterial)
      .method("LoadOutComplete", &T::LoadOutComplete)
      .method("SetTruckPosition", &T::SetTruckPosition);
}

}  // namespace road
