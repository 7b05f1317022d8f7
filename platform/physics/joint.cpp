/*
 * Holds a joint's settings and reports changes to the physics world. Enabling adds the joint
 * there; disabling or destroying it takes it out. Setters store their value first and then notify,
 * which reaches the world only while the joint has a record.
 */
#include "platform/physics/joint.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_impl.h"

namespace engine {

Joint::~Joint() {
  if (!record_) return;
  if (PhysicsWorld* w = gameObject().engine().module<PhysicsWorld>()) w->impl().removeJoint(*this);
}

physics_detail::WorldImpl* Joint::worldImpl() const {
  PhysicsWorld* w = physics_detail::worldOf(*this);
  return w ? &w->impl() : nullptr;
}

void Joint::onEnable() {
  if (physics_detail::WorldImpl* w = worldImpl()) w->addJoint(*this);
}

void Joint::onDisable() {
  if (PhysicsWorld* w = gameObject().engine().module<PhysicsWorld>()) w->impl().removeJoint(*this);
}

Rigidbody* Joint::connectedBody() const {
  return connected_.get();
}

void Joint::setConnectedBody(Rigidbody* body) {
  connected_ = body;
  // Tells a joint meant for the world from one whose body has since gone.
  toWorld_ = body == nullptr;
  frameChanged();
}

void Joint::setAnchor(const Vec3& localPoint) {
  anchor_ = localPoint;
  frameChanged();
}

void Joint::setAxis(const Vec3& localAxis) {
  // Written as a negated comparison so that a NaN length is refused as well.
  if (!(glm::length(localAxis) > 1e-6f)) {
    logError(str("Joint on \"", name(), "\": an axis must not be zero"));
    return;
  }
  axis_ = normalized(localAxis);
  frameChanged();
}

void Joint::setEnableCollision(bool enable) {
  if (enable == enableCollision_) return;
  enableCollision_ = enable;
  limitsChanged();
}

bool Joint::isConnected() const {
  if (!record_) return false;
  PhysicsWorld* w = gameObject().engine().module<PhysicsWorld>();
  return w && w->impl().jointConnected(*this);
}

void Joint::limitsChanged() {
  if (!record_) return;
  if (PhysicsWorld* w = gameObject().engine().module<PhysicsWorld>()) w->impl().jointChanged(*this);
}

void Joint::frameChanged() {
  // Cleared even without a record, so a frame taken earlier is not mistaken for a current one.
  framed_ = false;
  limitsChanged();
}

}  // namespace engine
