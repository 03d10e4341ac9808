// The physics world: Box2D in the ground plane, plus the engine's own contact pass and ray casts.
//
// Index
//   1. ground-plane geometry
//   2. registration: colliders, bodies, movers
//   3. sync: transforms to Box2D and the broad phase
//   4. the step
//   5. contacts
//   6. ray casts
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/engine/engine.h"

namespace platform::physics_detail {

// ---------------------------------------------------------------------------------------------------------
// 1. ground-plane geometry
// ---------------------------------------------------------------------------------------------------------

namespace {

// Things resting on each other (a machine on a trailer's deck) touch at one height, give or take how
// carefully a scene placed them; they meet only if their height ranges overlap by more than this. A flat
// trigger needs some height of its own to meet anything.
constexpr float kHeightSlop = 0.05f;
// Shapes closer than this count as touching; b2TestOverlap's own margin. Boxes carry Box2D's skin
// (b2_polygonRadius) here as in the solver, so bodies the solver keeps resting on each other touch.
constexpr float kTouchDistance = 10.0f * b2_epsilon;
// Box2D cannot build a shape without area.
constexpr float kMinExtent = 0.01f;

bool hasArea(const b2PolygonShape& box) {
  const b2Vec2* v = box.m_vertices;
  return std::abs(b2Cross(v[1] - v[0], v[3] - v[0])) >= kMinExtent * kMinExtent;
}

// Box2D checks its inputs with assertions that end the process, and a content file can hold any float.
// So physics takes only places and sizes within this many units of the origin: well past where float
// contacts lose their precision, and far enough below the float limit that squares of them, times a mass,
// stay finite in every sum Box2D makes. A velocity, turn rate or acceleration is capped far above anything
// Box2D lets a body do in a step (2 units, a quarter turn), so the cap changes nothing a player can see.
constexpr float kMaxReach = 1e6f;
constexpr float kMaxSpeed = 1e4f;          // units a second
constexpr float kMaxTurnRate = 1e4f;       // radians a second
constexpr float kMaxAcceleration = 1e6f;   // units a second squared, per push
constexpr float kMinMass = 1e-4f;
constexpr float kMaxMass = 1e9f;
constexpr float kMaxDamping = 1e9f;
// A body's inertia is given to Box2D about the body's origin, and Box2D takes the share of the centre of
// mass off again in floats. It is used when that keeps it to within this fraction.
constexpr double kInertiaTolerance = 0.2;

// Past this many units from its body or from the origin, floats place a collider more coarsely (1/128 of a
// unit) than Box2D's contact tolerance: it still takes part, and the content is pointed out.
constexpr float kFinePlace = 65536.0f;

bool isFinite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool isFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool withinReach(float v) { return std::abs(v) <= kMaxReach; }

// A vector no longer than `limit` (its length taken in doubles, where a float square would overflow).
b2Vec2 capped(b2Vec2 v, float limit) {
  const double length = std::hypot(static_cast<double>(v.x), static_cast<double>(v.y));
  if (length <= limit) return v;
  const double k = limit / length;
  return {static_cast<float>(v.x * k), static_cast<float>(v.y * k)};
}

std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

// A body setting as Box2D may take it: a number within [lo, hi], else `fallback`, and the object named.
float bodySetting(const Rigidbody& rb, const char* name, float value, float lo, float hi, float fallback) {
  if (value >= lo && value <= hi) return value;
  const float used = std::isnan(value) ? fallback : std::clamp(value, lo, hi);
  logWarning("Rigidbody on '" + rb.object().name() + "' has " + name + " " + number(value) + "; it uses " +
             number(used));
  return used;
}

// Why a collider takes no part; each said once, when it starts.
constexpr const char* kSizeNotANumber = "has a size that is not a finite number; it takes no part in physics";
constexpr const char* kTooLarge = "is larger than physics takes; it takes no part in physics";
constexpr const char* kPlaceNotANumber = "is at a place that is not a finite number; it takes no part in physics";
constexpr const char* kTooFarFromOrigin = "is too far from the origin; it takes no part in physics";
constexpr const char* kTooFarFromBody = "is too far from its body; it takes no part in collisions";
constexpr const char* kNoArea = "is too far from its body for its size; it takes no part in collisions";

// A fixture's shape relative to its body is rebuilt only when it changes by more than this (its inputs
// are local to the body, so this is far above their float noise).
constexpr float kShapeEpsilon = 1e-4f;
constexpr float kRayLimit = 1e5f;
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;

// Yaw in radians: the heading of forward in the ground plane (of right when forward is vertical).
float yawOf(Quat q) {
  const Vec3 f = q * math::kForward;
  if (f.x * f.x + f.z * f.z > 1e-8f) return std::atan2(f.x, f.z);
  const Vec3 r = q * math::kRight;
  return std::atan2(-r.z, r.x);
}

b2Vec2 ground(Vec3 p) { return {p.x, p.z}; }

float angleDifference(float a, float b) { return std::remainder(a - b, 2.0f * b2_pi); }

bool samePose(b2Vec2 p, float angle, b2Vec2 q, float otherAngle) { return p == q && angle == otherAngle; }

bool heightsOverlap(const ColliderSlot& a, const ColliderSlot& b) {
  return std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin) > kHeightSlop;
}

float shapeDistance(const ColliderSlot& a, const ColliderSlot& b) {
  b2DistanceInput input;
  input.proxyA.Set(&a.shape(), 0);
  input.proxyB.Set(&b.shape(), 0);
  input.transformA = a.xf;
  input.transformB = b.xf;
  input.useRadii = true;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  return output.distance;
}

uint64_t pairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

// Clips the ray o + t·d to lo ≤ x ≤ hi on one axis; `axis` is the world direction of that axis.
bool clipSlab(float o, float d, float lo, float hi, Vec3 axis, float& tEnter, float& tExit, Vec3& normal) {
  if (std::abs(d) < 1e-12f) return o >= lo && o <= hi;
  float t0 = (lo - o) / d;
  float t1 = (hi - o) / d;
  Vec3 n = -axis;
  if (t0 > t1) {
    std::swap(t0, t1);
    n = axis;
  }
  if (t0 > tEnter) {
    tEnter = t0;
    normal = n;
  }
  tExit = std::min(tExit, t1);
  return tEnter <= tExit;
}

// Where the ray enters the collider's prism (footprint × height range), as t along the unit direction.
bool enterCollider(const ColliderSlot& s, Vec3 o, Vec3 d, float& tEnter, Vec3& normal) {
  tEnter = -std::numeric_limits<float>::infinity();
  float tExit = std::numeric_limits<float>::infinity();
  if (!clipSlab(o.y, d.y, s.yMin, s.yMax, math::kUp, tEnter, tExit, normal)) return false;
  const b2Vec2 rel = ground(o) - s.xf.p;
  const b2Vec2 d2 = ground(d);
  if (s.kind == Collider::Shape::Box) {
    const b2Vec2 ex = s.xf.q.GetXAxis();
    const b2Vec2 ey = s.xf.q.GetYAxis();
    const b2Vec2 h = s.box.m_vertices[2];  // the (+x, +y) corner of a centred box
    if (!clipSlab(b2Dot(rel, ex), b2Dot(d2, ex), -h.x, h.x, {ex.x, 0, ex.y}, tEnter, tExit, normal))
      return false;
    if (!clipSlab(b2Dot(rel, ey), b2Dot(d2, ey), -h.y, h.y, {ey.x, 0, ey.y}, tEnter, tExit, normal))
      return false;
  } else {
    const float r = s.circle.m_radius;
    const float a = b2Dot(d2, d2);
    const float c = b2Dot(rel, rel) - r * r;
    if (a < 1e-12f) {
      if (c > 0) return false;
    } else {
      const float b = 2.0f * b2Dot(rel, d2);
      const float disc = b * b - 4.0f * a * c;
      if (disc < 0) return false;
      const float sq = std::sqrt(disc);
      const float t0 = (-b - sq) / (2.0f * a);
      const float t1 = (-b + sq) / (2.0f * a);
      if (t0 > tEnter) {
        tEnter = t0;
        const b2Vec2 p = rel + t0 * d2;
        normal = glm::normalize(Vec3{p.x, 0, p.y});
      }
      tExit = std::min(tExit, t1);
    }
  }
  // A collider holding the origin (entered at or before it) is passed through.
  return tEnter > 0 && tEnter <= tExit;
}

}  // namespace

World::World(Engine& engine)
    : engine_(engine), world_(b2Vec2(0, 0)), rigidbodyType_(&engine.registry().add<Rigidbody>()) {
  world_.SetContactListener(this);
}

World::~World() {
  // Components still registered (an engine torn down without unloading) must not point back here.
  for (ColliderSlot& s : colliders_) {
    s.collider->slot_ = -1;
    s.collider->physicsId_ = 0;
  }
  for (BodySlot& s : bodies_) s.rb->slot_ = -1;
  for (Mover* m : movers_) m->registered_ = false;
}

// ---------------------------------------------------------------------------------------------------------
// 2. registration: colliders, bodies, movers
// ---------------------------------------------------------------------------------------------------------

void World::addCollider(Collider& c) {
  if (c.slot_ >= 0) return;
  c.slot_ = static_cast<int>(colliders_.size());
  ColliderSlot& s = colliders_.emplace_back();
  s.collider = &c;
  s.id = nextColliderId_++;
  c.physicsId_ = s.id;
  syncCollider(s, true);
}

void World::removeCollider(Collider& c) {
  if (c.slot_ < 0) return;
  const size_t index = static_cast<size_t>(c.slot_);
  ColliderSlot& s = colliders_[index];
  destroyFixture(s);
  if (s.ownBody) world_.DestroyBody(s.ownBody);
  if (s.proxy != b2_nullNode) tree_.DestroyProxy(s.proxy);
  c.slot_ = -1;
  c.physicsId_ = 0;
  if (index + 1 != colliders_.size()) {
    colliders_[index] = std::move(colliders_.back());
    colliders_[index].collider->slot_ = static_cast<int>(index);
  }
  colliders_.pop_back();
}

void World::colliderChanged(Collider& c) {
  if (c.slot_ >= 0) slotOf(c).dirty = true;
}

void World::addBody(Rigidbody& rb) {
  if (rb.slot_ >= 0) return;
  rb.slot_ = static_cast<int>(bodies_.size());
  BodySlot& s = bodies_.emplace_back();
  s.rb = &rb;
  // Placed, moving and weighed once it exists, where each value is checked on its way in.
  b2BodyDef def;
  def.type = rb.isKinematic_ ? b2_kinematicBody : b2_dynamicBody;
  def.fixedRotation = rb.freezeRotation_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  s.body = world_.CreateBody(&def);
  const Transform& t = rb.transform();
  s.transformPosition = ground(t.position());
  s.transformAngle = -yawOf(t.rotation());
  placeBody(s, s.transformPosition, s.transformAngle);
  if (!rb.isKinematic_) {
    setVelocity(rb, rb.velocity_);
    setAngularVelocity(rb, rb.angularVelocity_);
  }
  applyBodySettings(rb);
  topologyDirty_ = true;
}

void World::removeBody(Rigidbody& rb) {
  if (rb.slot_ < 0) return;
  const size_t index = static_cast<size_t>(rb.slot_);
  BodySlot& s = bodies_[index];
  // Kept for when the body comes back.
  rb.velocity_ = velocity(rb);
  rb.angularVelocity_ = angularVelocity(rb);
  // Box2D takes the body's fixtures with it; its colliders look for a body again at the next sync.
  for (ColliderSlot& c : colliders_) {
    if (c.fixtureHost == s.body) {
      c.fixture = nullptr;
      c.fixtureHost = nullptr;
    }
    if (c.attached == &rb) c.attached = nullptr;
  }
  world_.DestroyBody(s.body);
  rb.slot_ = -1;
  if (index + 1 != bodies_.size()) {
    bodies_[index] = std::move(bodies_.back());
    bodies_[index].rb->slot_ = static_cast<int>(index);
  }
  bodies_.pop_back();
  topologyDirty_ = true;
}

void World::applyBodySettings(Rigidbody& rb) {
  if (rb.slot_ < 0) return;
  BodySlot& s = slotOf(rb);
  b2Body& body = *s.body;
  const b2BodyType type = rb.isKinematic_ ? b2_kinematicBody : b2_dynamicBody;
  if (body.GetType() != type) {
    body.SetType(type);
    if (type == b2_kinematicBody) {
      body.SetLinearVelocity(b2Vec2(0, 0));
      body.SetAngularVelocity(0);
    }
  }
  body.SetLinearDamping(bodySetting(rb, "a drag of", rb.drag_, 0, kMaxDamping, 0));
  body.SetAngularDamping(bodySetting(rb, "an angular drag of", rb.angularDrag_, 0, kMaxDamping, 0));
  body.SetFixedRotation(rb.freezeRotation_);
  s.mass = bodySetting(rb, "a mass of", rb.mass_, kMinMass, kMaxMass, 1);
  applyMass(s);
}

void World::applyMass(BodySlot& s) {
  s.massDirty = false;
  b2Body& body = *s.body;
  if (body.GetType() != b2_dynamicBody) return;
  // Weighed here, not by Box2D: it weighs each shape about the body's origin and takes the centre of
  // mass's share off again, and far from the origin against its size a shape's own inertia is lost in
  // that difference; Box2D then stops the process. So fixtures carry no density, and the body's mass
  // (spread evenly over its footprints) is set as a whole.
  struct Piece {
    double area, x, y, inertia;  // inertia about its own centre, per unit of density
    const Collider* collider;
  };
  std::vector<Piece> pieces;
  double area = 0, mx = 0, my = 0;
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    const auto* c = reinterpret_cast<const Collider*>(f->GetUserData().pointer);
    const ColliderSlot& cs = slotOf(*c);
    const double hx = cs.fixtureHalfX, hz = cs.fixtureHalfZ;
    Piece p{0, cs.fixtureCenter.x, cs.fixtureCenter.y, 0, c};
    if (cs.kind == Collider::Shape::Box) {
      p.area = 4 * hx * hz;
      p.inertia = p.area * (hx * hx + hz * hz) / 3;
    } else {
      p.area = b2_pi * hx * hx;
      p.inertia = p.area * hx * hx / 2;
    }
    area += p.area;
    mx += p.area * p.x;
    my += p.area * p.y;
    pieces.push_back(p);
  }
  b2MassData md;
  md.mass = s.mass;
  md.center.SetZero();
  md.I = 0;
  bool turnless = false;
  if (area > 0) {
    const double cx = mx / area, cy = my / area;
    double inertia = 0;
    const Piece* farthest = &pieces.front();
    for (const Piece& p : pieces) {
      inertia += p.inertia + p.area * ((p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy));
      // Whose distance from the body's origin, against its size, loses the inertia first.
      if ((p.x * p.x + p.y * p.y) * p.area / p.inertia >
          (farthest->x * farthest->x + farthest->y * farthest->y) * farthest->area / farthest->inertia)
        farthest = &p;
    }
    const double I = inertia * s.mass / area;
    md.center.Set(static_cast<float>(cx), static_cast<float>(cy));
    // Box2D keeps given − shift, in floats: the inertia survives to within the spacing of floats at shift.
    const float shift = s.mass * b2Dot(md.center, md.center);
    const float given = static_cast<float>(static_cast<double>(shift) + I);
    const double spacing = std::nextafter(shift, std::numeric_limits<float>::infinity()) - shift;
    if (std::isfinite(given) && spacing <= kInertiaTolerance * I) {
      md.I = given;
    } else {
      turnless = true;
      if (!s.turnless && !body.IsFixedRotation())
        logWarning("collider on '" + farthest->collider->object().name() + "' is too far from its body on '" +
                   s.rb->object().name() + "' for its size: the body does not turn in collisions");
    }
  }
  s.turnless = turnless;
  body.SetMassData(&md);
}

Vec3 World::velocity(const Rigidbody& rb) const {
  if (rb.slot_ < 0) return {rb.velocity_.x, 0, rb.velocity_.z};
  const b2Vec2 v = slotOf(rb).body->GetLinearVelocity();
  return {v.x, 0, v.y};
}

void World::setVelocity(Rigidbody& rb, Vec3 v) {
  b2Vec2 g = ground(v);
  if (rb.slot_ < 0) {
    rb.velocity_ = {v.x, 0, v.z};
    return;
  }
  BodySlot& s = slotOf(rb);
  if (!isFinite(g)) {
    // Kept as it was: zero would be as much a guess, and stops a moving machine.
    warnMotion(s, "a velocity");
    g = s.body->GetLinearVelocity();
  }
  g = capped(g, kMaxSpeed);
  rb.velocity_ = {g.x, 0, g.y};
  s.body->SetLinearVelocity(g);
}

float World::angularVelocity(const Rigidbody& rb) const {
  if (rb.slot_ < 0) return rb.angularVelocity_;
  return -slotOf(rb).body->GetAngularVelocity() * math::kRad2Deg;
}

void World::setAngularVelocity(Rigidbody& rb, float degreesPerSecond) {
  if (rb.slot_ < 0) {
    rb.angularVelocity_ = degreesPerSecond;
    return;
  }
  BodySlot& s = slotOf(rb);
  float w = -degreesPerSecond * math::kDeg2Rad;
  if (!std::isfinite(w)) {
    warnMotion(s, "a turn rate");
    w = s.body->GetAngularVelocity();
  }
  w = std::clamp(w, -kMaxTurnRate, kMaxTurnRate);
  rb.angularVelocity_ = -w * math::kRad2Deg;
  s.body->SetAngularVelocity(w);
}

void World::addForce(Rigidbody& rb, Vec3 force) {
  if (rb.slot_ < 0) return;
  BodySlot& s = slotOf(rb);
  const b2Vec2 f = ground(force);
  if (!isFinite(f)) {
    warnMotion(s, "a force");
    return;
  }
  s.body->ApplyForceToCenter(capped(f, s.mass * kMaxAcceleration), true);
}

void World::warnMotion(BodySlot& s, const char* what) {
  if (s.motionWarned) return;
  s.motionWarned = true;
  logWarning("Rigidbody on '" + s.rb->object().name() + "' was given " + what +
             " that is not a finite number; it is left out");
}

void World::addMover(Mover& m) {
  if (m.registered_) return;
  m.registered_ = true;
  if (runningMovers_) {
    moversToAdd_.push_back(&m);
    return;
  }
  auto later = [](const Mover* a, const Mover* b) { return a->creationIndex() < b->creationIndex(); };
  movers_.insert(std::upper_bound(movers_.begin(), movers_.end(), &m, later), &m);
}

void World::removeMover(Mover& m) {
  if (!m.registered_) return;
  m.registered_ = false;
  std::erase(moversToAdd_, &m);
  auto it = std::find(movers_.begin(), movers_.end(), &m);
  if (it == movers_.end()) return;
  if (runningMovers_) {
    *it = nullptr;
  } else {
    movers_.erase(it);
  }
}

// ---------------------------------------------------------------------------------------------------------
// 3. sync: transforms to Box2D and the broad phase
// ---------------------------------------------------------------------------------------------------------

void World::sync() {
  for (BodySlot& s : bodies_) {
    if (s.rb->transform().hasChanged()) syncBody(s);
  }
  const bool all = topologyDirty_;
  topologyDirty_ = false;
  for (ColliderSlot& s : colliders_) syncCollider(s, all);
  for (BodySlot& s : bodies_) {
    if (s.massDirty) applyMass(s);
  }
  // Cleared only now: a body and a collider may share the transform.
  for (BodySlot& s : bodies_) s.rb->transform().clearChanged();
  for (ColliderSlot& s : colliders_) s.collider->transform().clearChanged();
}

void World::syncBody(BodySlot& s) {
  const Transform& t = s.rb->transform();
  const b2Vec2 p = ground(t.position());
  const float angle = -yawOf(t.rotation());
  if (samePose(p, angle, s.transformPosition, s.transformAngle)) return;
  s.transformPosition = p;
  s.transformAngle = angle;
  placeBody(s, p, angle);
}

// Teleports the Box2D body, or rests it (disabled, where it was) while the place is out of reach.
void World::placeBody(BodySlot& s, b2Vec2 position, float angle) {
  if (!isFinite(position) || !std::isfinite(angle) || !withinReach(position.x) || !withinReach(position.y)) {
    if (!s.outOfReach) {
      logWarning("Rigidbody on '" + s.rb->object().name() + "' is at (" + number(position.x) + ", " +
                 number(position.y) + "), out of the reach of physics; it rests until it is back");
      s.outOfReach = true;
      s.body->SetEnabled(false);
    }
    return;
  }
  s.body->SetTransform(position, angle);
  s.bodyPosition = position;
  s.bodyAngle = angle;
  if (s.outOfReach) {
    s.outOfReach = false;
    s.body->SetEnabled(true);
  }
}

Rigidbody* World::findBody(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    for (const auto& comp : t->object().components()) {
      if (!comp->type().isA(*rigidbodyType_)) continue;
      auto* rb = static_cast<Rigidbody*>(comp.get());
      if (rb->slot_ >= 0) return rb;
    }
  }
  return nullptr;
}

void World::syncCollider(ColliderSlot& s, bool force) {
  if (!force && !s.dirty && !s.collider->transform().hasChanged()) return;
  s.dirty = false;
  s.attached = findBody(*s.collider);
  s.trigger = s.collider->isTrigger_;
  s.kind = s.collider->shape();
  const char* why = updateWorldGeometry(s);
  if (why) {
    leaveOut(s);
  } else {
    why = updateFixture(s);
  }
  if (why && why != s.leftOut) logWarning("collider on '" + s.collider->object().name() + "' " + why);
  s.leftOut = why;
}

// Checks the collider's geometry where it is now and, when physics can take it, moves it there in the
// broad phase; else returns why not and leaves the slot as it was.
const char* World::updateWorldGeometry(ColliderSlot& s) {
  const Collider& c = *s.collider;
  const Transform& t = c.transform();
  const Vec3 scale = glm::abs(t.lossyScale());
  const Quat rot = t.rotation();
  float halfX = 0, halfZ = 0, halfHeight = 0;
  if (s.kind == Collider::Shape::Box) {
    const Vec3 h = glm::abs(static_cast<const BoxCollider&>(c).size()) * scale * 0.5f;
    const glm::mat3 r = glm::mat3_cast(rot);
    halfHeight = std::abs(r[0][1]) * h.x + std::abs(r[1][1]) * h.y + std::abs(r[2][1]) * h.z;
    halfX = std::max(h.x, kMinExtent);
    halfZ = std::max(h.z, kMinExtent);
  } else {
    const float r = std::abs(static_cast<const SphereCollider&>(c).radius()) *
                    std::max({scale.x, scale.y, scale.z});
    halfHeight = r;
    halfX = halfZ = std::max(r, kMinExtent);
  }
  if (!isFinite(Vec3{halfX, halfHeight, halfZ})) return kSizeNotANumber;
  if (!withinReach(halfX) || !withinReach(halfZ) || !withinReach(halfHeight)) return kTooLarge;
  if (s.attached && !s.trigger) {
    // The collider's place in the body's frame, from the transforms between them, never from world
    // positions: far from the origin their rounding would rebuild the fixture at every step.
    const Transform& bodyT = s.attached->transform();
    Vec3 p = c.center_;
    Quat q = math::identity();
    for (const Transform* u = &t; u && u != &bodyT; u = u->parent()) {
      p = u->localPosition() + u->localRotation() * (u->localScale() * p);
      q = u->localRotation() * q;
    }
    const Quat bodyRotation = bodyT.rotation();
    const Quat tilt = glm::angleAxis(-yawOf(bodyRotation), math::kUp) * bodyRotation;
    const b2Vec2 local = ground(tilt * (bodyT.lossyScale() * p));
    const float angle = -yawOf(tilt * q);
    if (!isFinite(local) || !std::isfinite(angle)) return kPlaceNotANumber;
    if (!withinReach(local.x) || !withinReach(local.y)) return kTooFarFromBody;
    s.bodyCenter = local;
    s.bodyAngle = angle;
  }
  const Vec3 center = t.transformPoint(c.center_);
  const float yaw = -yawOf(rot);
  if (!isFinite(center) || !std::isfinite(yaw)) return kPlaceNotANumber;
  if (!withinReach(center.x) || !withinReach(center.y) || !withinReach(center.z)) return kTooFarFromOrigin;
  const bool onBody = s.attached && !s.trigger;
  const float far = onBody ? std::max(std::abs(s.bodyCenter.x), std::abs(s.bodyCenter.y))
                           : std::max(std::abs(center.x), std::abs(center.z));
  if (far > kFinePlace && !s.coarseSaid) {
    s.coarseSaid = true;
    logWarning("collider on '" + c.object().name() + "' is " + number(far) + " units from " +
               (onBody ? "its body" : "the origin") + "; physics places it there only to within " +
               number(std::nextafter(far, kMaxReach) - far) + " units, so its contacts may catch or jitter");
  }

  s.xf.Set(ground(center), yaw);
  if (s.kind == Collider::Shape::Box) {
    s.box.SetAsBox(halfX, halfZ);
  } else {
    s.circle.m_p.SetZero();
    s.circle.m_radius = halfX;
  }
  s.yMin = center.y - halfHeight;
  s.yMax = center.y + halfHeight;
  b2AABB old = s.aabb;
  s.shape().ComputeAABB(&s.aabb, s.xf, 0);
  if (s.proxy == b2_nullNode) {
    s.proxy = tree_.CreateProxy(s.aabb, s.collider);
  } else {
    tree_.MoveProxy(s.proxy, s.aabb, s.aabb.GetCenter() - old.GetCenter());
  }
  return nullptr;
}

void World::destroyFixture(ColliderSlot& s) {
  if (!s.fixture) return;
  b2Body* host = s.fixtureHost;
  host->DestroyFixture(s.fixture);
  s.fixture = nullptr;
  s.fixtureHost = nullptr;
  if (auto* rb = reinterpret_cast<Rigidbody*>(host->GetUserData().pointer); rb && rb->slot_ >= 0)
    slotOf(*rb).massDirty = true;
}

void World::leaveOut(ColliderSlot& s) {
  destroyFixture(s);
  if (s.ownBody) {
    world_.DestroyBody(s.ownBody);
    s.ownBody = nullptr;
  }
  if (s.proxy != b2_nullNode) {
    tree_.DestroyProxy(s.proxy);
    s.proxy = b2_nullNode;
  }
}

// Returns why the collider has no fixture when it should have one.
const char* World::updateFixture(ColliderSlot& s) {
  // Triggers stay out of Box2D: nothing pushes against them, and their contacts are found here.
  if (s.trigger) {
    destroyFixture(s);
    if (s.ownBody) {
      world_.DestroyBody(s.ownBody);
      s.ownBody = nullptr;
    }
    return nullptr;
  }
  b2Body* host = nullptr;
  b2Vec2 center(0, 0);
  float angle = 0;
  if (s.attached) {
    if (s.ownBody) {
      destroyFixture(s);
      world_.DestroyBody(s.ownBody);
      s.ownBody = nullptr;
    }
    host = slotOf(*s.attached).body;
    center = s.bodyCenter;
    angle = s.bodyAngle;
  } else {
    // A static collider sits on a static body of its own, so moving it is one teleport.
    if (!s.ownBody) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = s.xf.p;
      def.angle = s.xf.q.GetAngle();
      s.ownBody = world_.CreateBody(&def);
    } else if (!samePose(s.xf.p, s.xf.q.GetAngle(), s.ownBody->GetPosition(), s.ownBody->GetAngle())) {
      s.ownBody->SetTransform(s.xf.p, s.xf.q.GetAngle());
    }
    host = s.ownBody;
  }
  const float halfX = s.kind == Collider::Shape::Box ? s.box.m_vertices[2].x : s.circle.m_radius;
  const float halfZ = s.kind == Collider::Shape::Box ? s.box.m_vertices[2].y : s.circle.m_radius;
  if (s.fixture && s.fixtureHost == host && b2Distance(center, s.fixtureCenter) <= kShapeEpsilon &&
      std::abs(angleDifference(angle, s.fixtureAngle)) <= kShapeEpsilon &&
      std::abs(halfX - s.fixtureHalfX) <= kShapeEpsilon && std::abs(halfZ - s.fixtureHalfZ) <= kShapeEpsilon)
    return nullptr;
  destroyFixture(s);
  b2PolygonShape box;
  b2CircleShape circle;
  b2FixtureDef def;
  if (s.kind == Collider::Shape::Box) {
    box.SetAsBox(halfX, halfZ, center, angle);
    // Far enough from its body, a box's corners round onto each other and it has no area to weigh.
    if (!hasArea(box)) return kNoArea;
    def.shape = &box;
  } else {
    circle.m_p = center;
    circle.m_radius = halfX;
    def.shape = &circle;
  }
  // No density: applyMass weighs the body (see there).
  def.density = 0;
  def.friction = 0.3f;
  def.restitution = 0;
  def.userData.pointer = reinterpret_cast<uintptr_t>(s.collider);
  s.fixture = host->CreateFixture(&def);
  s.fixtureHost = host;
  s.fixtureCenter = center;
  s.fixtureAngle = angle;
  s.fixtureHalfX = halfX;
  s.fixtureHalfZ = halfZ;
  if (s.attached) slotOf(*s.attached).massDirty = true;
  return nullptr;
}

void World::PreSolve(b2Contact* contact, const b2Manifold*) {
  const auto* a = reinterpret_cast<Collider*>(contact->GetFixtureA()->GetUserData().pointer);
  const auto* b = reinterpret_cast<Collider*>(contact->GetFixtureB()->GetUserData().pointer);
  if (!a || !b || a->slot_ < 0 || b->slot_ < 0) return;
  if (!heightsOverlap(slotOf(*a), slotOf(*b))) contact->SetEnabled(false);
}

// ---------------------------------------------------------------------------------------------------------
// 4. the step
// ---------------------------------------------------------------------------------------------------------

void World::step(float dt) {
  runMovers(dt);
  sync();
  world_.Step(dt, kVelocityIterations, kPositionIterations);
  writeBack();
  // Picks up the bodies just written back and whatever rides on them.
  sync();
  findContacts();
  queueEvents();
  deliverEvents();
}

void World::runMovers(float dt) {
  runningMovers_ = true;
  for (size_t i = 0; i < movers_.size(); ++i) {
    Mover* m = movers_[i];
    if (m && Engine::mayRun(*m)) m->move(dt);
  }
  runningMovers_ = false;
  std::erase(movers_, nullptr);
  if (moversToAdd_.empty()) return;
  std::vector<Mover*> added;
  added.swap(moversToAdd_);
  for (Mover* m : added) {
    m->registered_ = false;
    addMover(*m);
  }
}

void World::writeBack() {
  for (BodySlot& s : bodies_) {
    const b2Body& body = *s.body;
    if (body.GetType() == b2_staticBody) continue;
    const b2Vec2 p = body.GetPosition();
    const float angle = body.GetAngle();
    if (samePose(p, angle, s.bodyPosition, s.bodyAngle)) continue;
    Transform& t = s.rb->transform();
    const Vec3 old = t.position();
    const Quat rot = t.rotation();
    const float turn = -angle - yawOf(rot);
    t.setPositionAndRotation({p.x, old.y, p.y}, glm::angleAxis(turn, math::kUp) * rot);
    s.bodyPosition = p;
    s.bodyAngle = angle;
    s.transformPosition = ground(t.position());
    s.transformAngle = -yawOf(t.rotation());
  }
}

// ---------------------------------------------------------------------------------------------------------
// 5. contacts
// ---------------------------------------------------------------------------------------------------------

void World::findContacts() {
  found_.clear();
  for (ColliderSlot& s : colliders_) {
    // Pairs are searched from the side that moves with a body: two static colliders never meet.
    if (!s.attached || s.proxy == b2_nullNode) continue;
    struct Query {
      World& world;
      ColliderSlot& self;
      bool QueryCallback(int32 proxy) {
        auto* other = static_cast<Collider*>(world.tree_.GetUserData(proxy));
        if (other == self.collider) return true;
        const ColliderSlot& o = world.slotOf(*other);
        if (o.attached == self.attached) return true;
        if (o.attached && o.id < self.id) return true;  // found from the other side
        if (!b2TestOverlap(self.aabb, o.aabb) || !heightsOverlap(self, o)) return true;
        if (shapeDistance(self, o) >= kTouchDistance) return true;
        const bool trigger = self.trigger || o.trigger;
        ContactPair& pair = world.found_.emplace_back();
        pair.key = pairKey(self.id, o.id);
        const bool selfFirst = self.id < o.id;
        pair.a = selfFirst ? self.collider : other;
        pair.b = selfFirst ? other : self.collider;
        pair.trigger = trigger;
        return true;
      }
    } query{*this, s};
    tree_.Query(&query, s.aabb);
  }
  std::sort(found_.begin(), found_.end(), [](const ContactPair& a, const ContactPair& b) { return a.key < b.key; });
}

void World::queueEvents() {
  // Exits first, so a collider moving from one zone into the next leaves before it arrives.
  events_.clear();
  enters_.clear();
  auto ended = [&](const ContactPair& p) {
    if (p.trigger) events_.push_back({Event::Kind::TriggerExit, p});
  };
  auto started = [&](const ContactPair& p) {
    enters_.push_back({p.trigger ? Event::Kind::TriggerEnter : Event::Kind::CollisionEnter, p});
  };
  size_t i = 0, j = 0;
  while (i < touching_.size() || j < found_.size()) {
    if (j == found_.size() || (i < touching_.size() && touching_[i].key < found_[j].key)) {
      ended(touching_[i++]);
    } else if (i == touching_.size() || found_[j].key < touching_[i].key) {
      started(found_[j++]);
    } else {
      if (touching_[i].trigger != found_[j].trigger) {
        ended(touching_[i]);
        started(found_[j]);
      }
      ++i;
      ++j;
    }
  }
  events_.insert(events_.end(), enters_.begin(), enters_.end());
  touching_.swap(found_);
}

bool World::isCurrent(const Collider* c, uint32_t id) const {
  return c && c->physicsId_ == id && c->isLive() && !c->isDestroying();
}

template <class Check>
void World::deliverTo(SceneObject& obj, Collider& other, ContactHook hook, const Check& check) {
  for (size_t i = 0; i < obj.components().size(); ++i) {
    if (!check()) return;
    Component* c = obj.components()[i].get();
    if (Engine::mayRun(*c)) (c->*hook)(other);
  }
}

template <class Check>
void World::deliverSide(Collider& self, Collider& other, ContactHook hook, const Check& check) {
  if (!check()) return;
  SceneObject& obj = self.object();
  Rigidbody* body = self.slot_ >= 0 ? slotOf(self).attached : nullptr;
  deliverTo(obj, other, hook, check);
  if (body && &body->object() != &obj && check()) deliverTo(body->object(), other, hook, check);
}

void World::deliverEvents() {
  dropped_.clear();
  for (Event& e : events_) {
    Collider* a = e.pair.a.get();
    Collider* b = e.pair.b.get();
    const uint32_t idA = e.pair.idA();
    const uint32_t idB = e.pair.idB();
    if (e.kind == Event::Kind::TriggerExit) {
      // The side that left (disabled, hidden) gets nothing, the other side still does; once a side is
      // destroyed there is no collider left to report.
      if (!a || !b) continue;
      deliverSide(*a, *b, &Component::onTriggerExit, [&] { return isCurrent(a, idA); });
      deliverSide(*b, *a, &Component::onTriggerExit, [&] { return isCurrent(b, idB); });
      continue;
    }
    auto both = [&] { return isCurrent(a, idA) && isCurrent(b, idB); };
    if (!both()) {
      // Never entered: no exit will follow either.
      dropped_.push_back(e.pair.key);
      continue;
    }
    const ContactHook hook =
        e.kind == Event::Kind::TriggerEnter ? &Component::onTriggerEnter : &Component::onCollisionEnter;
    deliverSide(*a, *b, hook, both);
    deliverSide(*b, *a, hook, both);
  }
  for (uint64_t key : dropped_) {
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                               [](const ContactPair& p, uint64_t k) { return p.key < k; });
    if (it != touching_.end() && it->key == key) touching_.erase(it);
  }
}

// ---------------------------------------------------------------------------------------------------------
// 6. ray casts
// ---------------------------------------------------------------------------------------------------------

std::optional<RaycastHit> World::raycast(Vec3 origin, Vec3 direction, float maxDistance) {
  if (!isFinite(origin) || !isFinite(direction)) return std::nullopt;
  const float length = glm::length(direction);
  if (!(length > 1e-12f) || !(maxDistance > 0)) return std::nullopt;
  const Vec3 d = direction / length;
  sync();
  const float limit = std::min(maxDistance, kRayLimit);
  struct Cast {
    World& world;
    Vec3 origin, dir;
    float limit;
    float best;
    ColliderSlot* hit = nullptr;
    Vec3 normal{0, 0, 0};
    // Returns the fraction of the ground segment still worth searching.
    float test(int32 proxy) {
      auto* c = static_cast<Collider*>(world.tree_.GetUserData(proxy));
      ColliderSlot& s = world.slotOf(*c);
      float t = 0;
      Vec3 n{0, 0, 0};
      if (!s.trigger && enterCollider(s, origin, dir, t, n) && (hit ? t < best : t <= best)) {
        best = t;
        hit = &s;
        normal = n;
      }
      return best / limit;
    }
    float RayCastCallback(const b2RayCastInput&, int32 proxy) { return test(proxy); }
    bool QueryCallback(int32 proxy) {
      test(proxy);
      return true;
    }
  } cast{*this, origin, d, limit, limit};
  const b2Vec2 from = ground(origin);
  const b2Vec2 to = from + limit * ground(d);
  if ((to - from).LengthSquared() > 1e-12f) {
    b2RayCastInput input;
    input.p1 = from;
    input.p2 = to;
    input.maxFraction = 1;
    tree_.RayCast(&cast, input);
  } else {
    // Straight up or down: every footprint under the point.
    b2AABB box;
    box.lowerBound = from - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = from + b2Vec2(1e-4f, 1e-4f);
    tree_.Query(&cast, box);
  }
  if (!cast.hit) return std::nullopt;
  RaycastHit hit;
  hit.collider = cast.hit->collider;
  hit.object = &hit.collider->object();
  hit.rigidbody = cast.hit->attached;
  hit.distance = cast.best;
  hit.point = origin + d * cast.best;
  hit.normal = cast.normal;
  return hit;
}

}  // namespace platform::physics_detail
