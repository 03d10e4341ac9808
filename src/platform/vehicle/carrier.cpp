/*
 * Takes one tagged vehicle on board by parenting it to the carrier with its engine off and its
 * body kinematic, and undoes this on Unload. Entering the trigger leads to Load, which can also be
 * called directly.
 */
#include "platform/vehicle/carrier.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"

namespace platform {

void Carrier::reflect(TypeBuilder<Carrier>& t) {
  t.field("carrier", &Carrier::carrier)
      .required()
      .field("riderTag", &Carrier::riderTag)
      .field("onBoard", &Carrier::onBoard)
      .method("Load", &Carrier::Load)
      .method("Unload", &Carrier::Unload);
}

void Carrier::onTriggerEnter(Collider& other) {
  // The collider may sit on a part of the vehicle: the rider is the object with the body.
  Rigidbody* body = other.object().getComponentInParent<Rigidbody>();
  SceneObject& vehicle = body ? body->object() : other.object();
  // The tag is checked only on this path; Load accepts an object with any tag.
  if (!vehicle.compareTag(riderTag)) return;
  Load(&vehicle);
}

void Carrier::Load(SceneObject* vehicle) {
  // A second vehicle is ignored while one is on board, and the carrier cannot be parented to
  // itself.
  if (!vehicle || rider_ || !carrier || vehicle == carrier.get()) return;
  if (auto* controller = vehicle->getComponent<VehicleController>()) controller->killEngine();
  if (auto* body = vehicle->getComponent<Rigidbody>()) body->setKinematic(true);
  rider_ = vehicle;
  // Must be read before setParent below replaces it, as Unload returns the vehicle there.
  riderParent_ = vehicle->parentObject();
  vehicle->transform().setParent(&carrier->transform(), true);
  logInfo("Carrier '" + carrier->name() + "': '" + vehicle->name() + "' on board");
  // Invoked last, so responses find the vehicle already attached and recorded.
  onBoard.invoke();
}

void Carrier::Unload() {
  SceneObject* vehicle = rider_.get();
  if (!vehicle) return;
  // A vehicle that had no parent before loading goes back to having none.
  vehicle->transform().setParent(riderParent_ ? &riderParent_->transform() : nullptr, true);
  if (auto* body = vehicle->getComponent<Rigidbody>()) body->setKinematic(false);
  if (auto* controller = vehicle->getComponent<VehicleController>()) controller->startEngine();
  rider_ = nullptr;
  riderParent_ = nullptr;
}

}  // namespace platform
