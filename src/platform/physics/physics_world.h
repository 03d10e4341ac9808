// The physics world behind PhysicsModule: Box2D, the broad phase of every collider, the contact pairs.
// Internal to the physics folder; game code reaches physics through the components and PhysicsModule.
#pragma once

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/mover.h"
#include "platform/physics/physics_module.h"
#include "platform/physics/rigidbody.h"

namespace platform {

class Engine;
class Transform;

namespace physics_detail {

struct ColliderSlot {
  Collider* collider = nullptr;
  uint32_t id = 0;             // this registration's id; pairs and the event order use it
  int32 proxy = b2_nullNode;   // in World::tree_
  Rigidbody* attached = nullptr;
  bool trigger = false;
  bool dirty = true;           // shape fields or the trigger flag changed
  Collider::Shape kind = Collider::Shape::Box;

  // World geometry: footprint shape at `xf`, height range, bounds.
  b2PolygonShape box;
  b2CircleShape circle;
  b2Transform xf;
  float yMin = 0, yMax = 0;
  b2AABB aabb;

  // A solid collider's place in its body's frame (attached colliders only).
  b2Vec2 bodyCenter{0, 0};
  float bodyAngle = 0;

  // The Box2D fixture (solid colliders only), on the attached body's Box2D body or on a static body of
  // the collider's own; its shape relative to that body as it was built.
  b2Body* ownBody = nullptr;
  b2Fixture* fixture = nullptr;
  b2Body* fixtureHost = nullptr;
  b2Vec2 fixtureCenter{0, 0};
  float fixtureAngle = 0;
  float fixtureHalfX = 0, fixtureHalfZ = 0;
  // Why the collider takes no part where it is now (said once), or null. Out of the broad phase unless
  // only its fixture is missing.
  const char* leftOut = nullptr;
  bool coarseSaid = false;  // placed where floats are coarser than contacts need, and said so

  const b2Shape& shape() const {
    return kind == Collider::Shape::Box ? static_cast<const b2Shape&>(box) : circle;
  }
};

struct BodySlot {
  Rigidbody* rb = nullptr;
  b2Body* body = nullptr;
  // The Box2D pose as last pushed or written back, and the transform's ground pose at that moment:
  // compared exactly, so any later write to either side is seen, however small or far out.
  b2Vec2 bodyPosition{0, 0};
  float bodyAngle = 0;
  b2Vec2 transformPosition{0, 0};
  float transformAngle = 0;
  float mass = 1;  // the Rigidbody's, as Box2D may take it
  bool massDirty = true;
  bool outOfReach = false;   // its transform is where Box2D cannot follow: the Box2D body rests, disabled
  bool turnless = false;     // its inertia could not be given to Box2D: contacts do not turn it
  bool motionWarned = false;  // a velocity or force that was not a number has been reported
};

// A pair of colliders in contact; `a` has the lower id.
struct ContactPair {
  uint64_t key = 0;
  Ref<Collider> a, b;
  bool trigger = false;
  uint32_t idA() const { return static_cast<uint32_t>(key >> 32); }
  uint32_t idB() const { return static_cast<uint32_t>(key); }
};

class World : public b2ContactListener {
 public:
  explicit World(Engine& engine);
  ~World() override;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Engine& engine() const { return engine_; }

  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void colliderChanged(Collider& c);

  void addBody(Rigidbody& rb);
  void removeBody(Rigidbody& rb);
  void applyBodySettings(Rigidbody& rb);
  Vec3 velocity(const Rigidbody& rb) const;
  void setVelocity(Rigidbody& rb, Vec3 v);
  float angularVelocity(const Rigidbody& rb) const;
  void setAngularVelocity(Rigidbody& rb, float degreesPerSecond);
  void addForce(Rigidbody& rb, Vec3 force);

  void addMover(Mover& m);
  void removeMover(Mover& m);

  void step(float dt);
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance);

  // Box2D: solid contacts between colliders at different heights are switched off for the step.
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

  // Brings Box2D and the broad phase up to date with every transform write since the last sync.
  void sync();

 private:
  using ContactHook = void (Component::*)(Collider&);

  ColliderSlot& slotOf(const Collider& c) { return colliders_[static_cast<size_t>(c.slot_)]; }
  BodySlot& slotOf(const Rigidbody& rb) { return bodies_[static_cast<size_t>(rb.slot_)]; }
  const BodySlot& slotOf(const Rigidbody& rb) const { return bodies_[static_cast<size_t>(rb.slot_)]; }

  // sync
  void syncBody(BodySlot& s);
  void placeBody(BodySlot& s, b2Vec2 position, float angle);
  void syncCollider(ColliderSlot& s, bool force);
  Rigidbody* findBody(const Collider& c) const;
  const char* updateWorldGeometry(ColliderSlot& s);
  const char* updateFixture(ColliderSlot& s);
  void destroyFixture(ColliderSlot& s);
  void leaveOut(ColliderSlot& s);
  void applyMass(BodySlot& s);
  void warnMotion(BodySlot& s, const char* what);
  void writeBack();

  // movers
  void runMovers(float dt);

  // contacts
  void findContacts();
  void queueEvents();
  void deliverEvents();
  bool isCurrent(const Collider* c, uint32_t id) const;
  template <class Check>
  void deliverSide(Collider& self, Collider& other, ContactHook hook, const Check& check);
  template <class Check>
  void deliverTo(SceneObject& obj, Collider& other, ContactHook hook, const Check& check);

  Engine& engine_;
  b2World world_;
  b2DynamicTree tree_;
  const TypeInfo* rigidbodyType_;
  std::vector<ColliderSlot> colliders_;
  std::vector<BodySlot> bodies_;
  uint32_t nextColliderId_ = 1;
  bool topologyDirty_ = false;  // a body came or went: every collider looks for its body again

  std::vector<Mover*> movers_;        // creation order
  std::vector<Mover*> moversToAdd_;   // enabled while the movers run
  bool runningMovers_ = false;

  struct Event {
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter } kind;
    ContactPair pair;
  };
  std::vector<ContactPair> touching_;  // sorted by key
  std::vector<ContactPair> found_;
  std::vector<Event> events_;
  std::vector<Event> enters_;
  std::vector<uint64_t> dropped_;
};

}  // namespace physics_detail
}  // namespace platform
