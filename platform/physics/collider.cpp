/*
 * Ties a collider's life to the physics world: enabling adds it, disabling or destruction removes
 * it, and property setters report changes in between. `record_` marks whether the world currently
 * holds it; without one, setters merely store their value and queries fall back to the object
 * itself.
 */
#include "platform/physics/collider.h"

#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_impl.h"

namespace engine {

Collider::~Collider() {
  if (record_) {
    if (PhysicsWorld* w = world()) w->impl().removeCollider(*this, true);
  }
}

PhysicsWorld* Collider::world() const {
  return physics_detail::worldOf(*this);
}

void Collider::onEnable() {
  if (PhysicsWorld* w = world()) w->impl().addCollider(*this);
}

void Collider::onDisable() {
  // The module can be absent, in which case there is nothing to remove from.
  if (PhysicsWorld* w = gameObject().engine().module<PhysicsWorld>()) {
    w->impl().removeCollider(*this);
  }
}

void Collider::shapeChanged() {
  // Not registered: the stored values are enough, as nothing in the world needs updating.
  if (!record_) return;
  if (PhysicsWorld* w = world()) w->impl().colliderChanged(*this);
}

void Collider::setIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  shapeChanged();
}

void Collider::setCenter(const Vec3& center) {
  center_ = center;
  shapeChanged();
}

void Collider::setFriction(float friction) {
  friction_ = std::max(friction, 0.0f);
  shapeChanged();
}

void Collider::setBounciness(float bounciness) {
  bounciness_ = mathf::clamp01(bounciness);
  shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  // The record names the body directly; otherwise the parents are searched.
  if (record_) return record_->body;
  return getComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
  if (record_) {
    const physics_detail::Part& part = record_->parts[part_];
    if (part.shape) {
      btVector3 lo, hi;
      part.shape->getAabb(record_->partWorld(part), lo, hi);
      // Corners become centre and half size: 1 and 3 on an axis give 2 and 1.
      return {physics_detail::toVec((lo + hi) * btScalar(0.5)),
              physics_detail::toVec((hi - lo) * btScalar(0.5))};
    }
  }
  // Without a built shape the result is a box of zero size at the collider's centre.
  return {transform().transformPoint(center_), Vec3(0.0f)};
}

}  // namespace engine
