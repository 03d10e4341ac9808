/*
 * Keeps a tree of local poses and works out world poses on demand. A local write marks the
 * transform and its descendants dirty, and the world getters go through updateWorld, which
 * refreshes the ancestors first and caches the result. World setters turn their argument into the
 * parent's space and store that, so the local pose stays the source the cache is rebuilt from.
 * Reparenting writes the local fields directly and then dirties the subtree itself.
 */
#include "platform/engine/transform.h"

#include <algorithm>

#include "platform/engine/object.h"

namespace platform {

// Both flags must be set to stop: after a world read worldDirty_ is false while changed_ may still
// be true, and descendants cached from the old pose must be dirtied again.
void Transform::markDirty() {
  // A subtree already dirty and flagged has dirty, flagged children too; stop there.
  if (worldDirty_ && changed_) return;
  worldDirty_ = true;
  changed_ = true;
  for (Transform* c : children_) c->markDirty();
}

void Transform::updateWorld() const {
  if (!worldDirty_) return;
  if (parent_) {
    parent_->updateWorld();
    const Vec3 ps = parent_->worldScale_;
    // Scale, then rotate, then move: with the parent at (10,0,0), yaw 90 and scale 2, local
    // (0,0,3) becomes (0,0,6), then (6,0,0), then world (16,0,0).
    worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_ * (ps * localPosition_);
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    worldScale_ = ps * localScale_;
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldDirty_ = false;
}

Vec3 Transform::position() const {
  updateWorld();
  return worldPosition_;
}

Quat Transform::rotation() const {
  updateWorld();
  return worldRotation_;
}

Vec3 Transform::lossyScale() const {
  updateWorld();
  return worldScale_;
}

void Transform::setPosition(Vec3 p) {
  if (parent_) {
    setLocalPosition(parent_->inverseTransformPoint(p));
  } else {
    setLocalPosition(p);
  }
}

void Transform::setRotation(const Quat& q) {
  if (parent_) {
    // With the parent at yaw 90, a wanted world yaw of 120 is stored as local yaw 30.
    setLocalRotation(glm::inverse(parent_->rotation()) * q);
  } else {
    setLocalRotation(q);
  }
}

void Transform::setPositionAndRotation(Vec3 p, const Quat& q) {
  setPosition(p);
  setRotation(q);
}

void Transform::lookAt(Vec3 worldTarget) {
  const Vec3 dir = worldTarget - position();
  if (glm::length(dir) < 1e-6f) return;
  setRotation(math::lookRotation(dir));
}

Vec3 Transform::transformPoint(Vec3 local) const {
  updateWorld();
  return worldPosition_ + worldRotation_ * (worldScale_ * local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  updateWorld();
  // Undoes transformPoint in reverse order: move, rotation, then scale.
  const Vec3 v = glm::inverse(worldRotation_) * (world - worldPosition_);
  // An axis scaled to 0 has no inverse; it gives 0 rather than an infinity or NaN that would
  // spread into local poses.
  auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {safeDiv(v.x, worldScale_.x), safeDiv(v.y, worldScale_.y), safeDiv(v.z, worldScale_.z)};
}

void Transform::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Refuse cycles: a transform cannot become a child of its own descendant.
  for (Transform* p = newParent; p; p = p->parent_) {
    if (p == this) return;
  }
  // Captured before detaching, because refreshing a dirty cache needs the old parent.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  const bool wasRoot = parent_ == nullptr;
  detachFromParent();
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->inverseTransformPoint(worldPos);
      localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
      const Vec3 ps = parent_->lossyScale();
      auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
      localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  worldDirty_ = false;  // force the whole subtree to be marked again
  changed_ = false;
  markDirty();
  owner_.onParentChanged(wasRoot);
}

size_t Transform::siblingIndex() const {
  if (!parent_) return owner_.rootIndex();
  const auto& s = parent_->children_;
  return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// Starts at this transform even with a leading '/', since empty parts are skipped, and an empty
// path gives this transform. The first child with a matching name is taken with no backtracking to
// a later namesake.
Transform* Transform::find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (head.empty() || head == ".") continue;
    if (head == "..") {
      cur = cur->parent_;
      if (!cur) return nullptr;
      continue;
    }
    const Transform* next = nullptr;
    for (Transform* c : cur->children_) {
      if (c->owner_.name() == head) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

// A transform counts as a child of itself, as the walk starts at this.
bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* p = this; p; p = p->parent_) {
    if (p == &ancestor) return true;
  }
  return false;
}

}  // namespace platform
