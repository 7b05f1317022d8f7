#include "platform/physics/rigidbody.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/world_impl.h"

namespace engine {

using physics_detail::toBt;
using physics_detail::toQuat;
using physics_detail::toVec;

namespace {

// The Bullet body that forces act on: registered and simulated.
btRigidBody* simulated(physics_detail::Record* record) {
  // Having a record is not enough: one that is not dynamic also yields null, so callers fall back
  // to stored values or do nothing.
  if (!record || !record->dynamic || !record->object) return nullptr;
  return record->rigid();
}

}  // namespace

Rigidbody::~Rigidbody() {
  if (record_) {
    if (PhysicsWorld* w = world()) w->impl().removeBody(*this);
  }
}

PhysicsWorld* Rigidbody::world() const {
  return physics_detail::worldOf(*this);
}

void Rigidbody::onEnable() {
  if (PhysicsWorld* w = world()) w->impl().addBody(*this);
}

void Rigidbody::onDisable() {
  // Asks the engine directly instead of using world(), which would log a warning when the module
  // is missing.
  if (PhysicsWorld* w = gameObject().engine().module<PhysicsWorld>()) w->impl().removeBody(*this);
}

void Rigidbody::applyState() {
  // Without a record only the stored field changes. With one, a world is taken for granted and not
  // checked.
  if (record_) world()->impl().applyBodyState(*this);
}

void Rigidbody::setMass(float kilograms) {
  // Bullet treats zero mass as static, so the mass is held at 0.0001 kg or more; setMass(0) stores
  // that minimum.
  mass_ = std::max(kilograms, 1e-4f);
  if (record_) world()->impl().bodyChanged(*this);
}

void Rigidbody::setDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
}
void Rigidbody::setAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
}

void Rigidbody::setUseGravity(bool use) {
  useGravity_ = use;
  applyState();
}

void Rigidbody::setIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  if (record_) world()->impl().bodyChanged(*this);
}

void Rigidbody::setFreezeRotation(bool freeze) {
  // Touches only the rotation bits, so frozen position axes stay as they were.
  setConstraints(freeze ? (constraints_ | kFreezeRotation) : (constraints_ & ~kFreezeRotation));
}

void Rigidbody::setConstraints(std::uint32_t constraints) {
  constraints_ = constraints & kFreezeAll;
  applyState();
}

void Rigidbody::setMaxAngularVelocity(float radiansPerSecond) {
  maxAngularVelocity_ = std::max(radiansPerSecond, 0.0f);
}

Vec3 Rigidbody::velocity() const {
  if (btRigidBody* rb = simulated(record_)) return toVec(rb->getLinearVelocity());
  return velocity_;
}

void Rigidbody::setVelocity(const Vec3& velocity) {
  if (btRigidBody* rb = simulated(record_)) {
    rb->setLinearVelocity(toBt(velocity));
    // A sleeping Bullet body is not moved, so the new velocity would have no effect without waking
    // it.
    rb->activate(true);
  } else {
    velocity_ = velocity;
  }
}

Vec3 Rigidbody::angularVelocity() const {
  if (btRigidBody* rb = simulated(record_)) return toVec(rb->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& velocity) {
  if (btRigidBody* rb = simulated(record_)) {
    // Bullet does not apply the angular factor in this setter, so locked axes are cleared here: a
    // factor of (0, 1, 0) turns (1, 2, 3) into (0, 2, 0).
    rb->setAngularVelocity(toBt(velocity) * rb->getAngularFactor());
    rb->activate(true);
  } else {
    angularVelocity_ = velocity;
  }
}

Vec3 Rigidbody::getPointVelocity(const Vec3& worldPoint) const {
  btRigidBody* rb = record_ ? record_->rigid() : nullptr;
  // Linear velocity plus spin times arm, taken about the object's position: spin (0, 2, 0) at
  // offset (1, 0, 0) adds (0, 0, -2).
  if (!rb) return velocity_ + glm::cross(angularVelocity_, worldPoint - transform().position());
  return toVec(rb->getVelocityInLocalPoint(toBt(worldPoint) - rb->getCenterOfMassPosition()));
}

Vec3 Rigidbody::position() const {
  if (!record_) return transform().position();
  const btTransform& t = record_->object->getWorldTransform();
  // Bullet's origin is the centre of mass, so the offset is taken back in body space. With com (0,
  // 1, 0), no rotation and a Bullet origin of (0, 5, 0), the object is at (0, 4, 0).
  return toVec(t(-record_->com));
}

Quat Rigidbody::rotation() const {
  if (!record_) return transform().rotation();
  return toQuat(record_->object->getWorldTransform().getRotation());
}

Vec3 Rigidbody::worldCenterOfMass() const {
  if (!record_) return transform().position();
  return toVec(record_->object->getWorldTransform().getOrigin());
}

void Rigidbody::movePosition(const Vec3& position) {
  // Moves go through the object's transform; the Bullet body is not written here.
  transform().setPosition(position);
}
void Rigidbody::moveRotation(const Quat& rotation) {
  transform().setRotation(rotation);
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
  btRigidBody* rb = simulated(record_);
  if (!rb) return;
  rb->activate(true);
  btVector3 f = toBt(force);
  switch (mode) {
    case ForceMode::Force:
      rb->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Multiplying by the mass cancels Bullet's division by it. At mass 5, an acceleration of 3
      // becomes a force of 15, and a VelocityChange of 2 becomes an impulse of 10. Forces act over
      // the next step, impulses change the velocity at once.
      rb->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      rb->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      rb->applyCentralImpulse(f * mass_);
      break;
  }
}

void Rigidbody::addRelativeForce(const Vec3& localForce, ForceMode mode) {
  addForce(rotation() * localForce, mode);
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  btRigidBody* rb = simulated(record_);
  if (!rb) return;
  rb->activate(true);
  btVector3 f = toBt(force);
  // Bullet expects the arm from the centre of mass in world axes. The mass scaling below makes
  // only the linear part independent of mass; the resulting spin still depends on the inertia.
  btVector3 arm = toBt(worldPoint) - rb->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      rb->applyForce(f, arm);
      break;
    case ForceMode::Acceleration:
      rb->applyForce(f * mass_, arm);
      break;
    case ForceMode::Impulse:
      rb->applyImpulse(f, arm);
      break;
    case ForceMode::VelocityChange:
      rb->applyImpulse(f * mass_, arm);
      break;
  }
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
  btRigidBody* rb = simulated(record_);
  if (!rb) return;
  rb->activate(true);
  btVector3 t = toBt(torque);
  switch (mode) {
    case ForceMode::Force:
      rb->applyTorque(t);
      break;
    case ForceMode::Acceleration:
      // Inertia plays the part of mass for rotation, so the wanted acceleration is multiplied by
      // the world inertia tensor, recovered by inverting the inverse that Bullet stores.
      rb->applyTorque(rb->getInvInertiaTensorWorld().inverse() * t);
      break;
    case ForceMode::Impulse:
      rb->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      // Bypasses inertia altogether, and must therefore apply the angular factor itself, which
      // Bullet's torque calls do on their own.
      rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor());
      break;
  }
}

void Rigidbody::addRelativeTorque(const Vec3& localTorque, ForceMode mode) {
  addTorque(rotation() * localTorque, mode);
}

void Rigidbody::addExplosionForce(float force, const Vec3& center, float radius,
                                  float upwardsModifier, ForceMode mode) {
  btRigidBody* rb = simulated(record_);
  if (!rb) return;
  Vec3 body = toVec(rb->getCenterOfMassPosition());
  float distance = glm::length(body - center);
  // Range and falloff use the real centre; only the direction uses the lowered one. A radius of
  // zero or less means no limit and no falloff.
  if (radius > 0.0f && distance > radius) return;
  // Lowering the centre tilts the push upwards.
  Vec3 from = center - Vec3(0.0f, upwardsModifier, 0.0f);
  // A body 3 m to the side with a modifier of 4 is pushed along (0.6, 0.8, 0). One lying exactly
  // on the lowered centre has no direction and goes straight up.
  Vec3 direction = normalized(body - from);
  if (direction == vec3::zero) direction = vec3::up;
  // Falls off linearly to zero at the edge: force 100, radius 10 and distance 4 give 60.
  float strength = radius > 0.0f ? force * (1.0f - distance / radius) : force;
  addForce(direction * strength, mode);
}

bool Rigidbody::isSleeping() const {
  btRigidBody* rb = simulated(record_);
  return rb && rb->isInWorld() && !rb->isActive();
}

void Rigidbody::sleep() {
  btRigidBody* rb = simulated(record_);
  if (!rb) return;
  // Velocities are cleared first, so that a later wake-up does not resume the old motion.
  rb->setLinearVelocity(btVector3(0, 0, 0));
  rb->setAngularVelocity(btVector3(0, 0, 0));
  rb->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
  if (btRigidBody* rb = simulated(record_)) rb->activate(true);
}

btRigidBody* Rigidbody::bulletBody() const {
  // Unlike simulated(), this also returns a body that is not dynamic; it is null while
  // unregistered.
  return record_ ? record_->rigid() : nullptr;
}

}  // namespace engine
