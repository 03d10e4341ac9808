// The vehicle camera: in lateUpdate, places its object behind the active player vehicle at a settable
// distance and height and looks at the vehicle. With followSharpness 0 it sits exactly there every
// frame; above 0 it eases towards that spot (higher is quicker).
#pragma once

#include "platform/engine/object.h"

namespace platform {

class VehicleCamera : public Component {
  ROADCREW_TYPE(VehicleCamera)

 public:
  float distance() const { return distance_; }
  void setDistance(float distance) { distance_ = distance; }
  float height() const { return height_; }
  void setHeight(float height) { height_ = height; }

  void lateUpdate() override;

  static void reflect(TypeBuilder<VehicleCamera>& t);

 private:
  float distance_ = 8;
  float height_ = 3.5f;
  float lookHeight_ = 1;  // the point looked at, above the vehicle's origin
  float followSharpness_ = 0;
};

}  // namespace platform
