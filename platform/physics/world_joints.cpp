/*
 * Turns joint components into Bullet constraints and keeps the two in step. A joint's record is
 * either connected, holding a constraint and listed in the records of the bodies it ties, or
 * waiting in pendingJoints_. Adding a joint tries to connect it at once and queues it if a body is
 * not ready; connectPending retries the queue later. Disconnecting undoes the links on both sides
 * and either queues the joint again or drops it, which is how changes and removals are handled.
 */
#include <algorithm>

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_impl.h"

namespace engine::physics_detail {

namespace {

// A unit vector square to `axis`, as close to `hint` as may be.
btVector3 squareTo(const btVector3& axis, const btVector3& hint) {
  // Taking away the part of the hint that lies along the axis leaves the square part; this holds
  // for an axis of unit length.
  btVector3 v = hint - axis * axis.dot(hint);
  // A hint parallel to the axis leaves almost nothing, which cannot be normalized, so any
  // perpendicular direction is taken instead.
  if (v.length2() > btScalar(1e-8)) return v.normalized();
  btVector3 p, q;
  btPlaneSpace1(axis, p, q);
  return p;
}

// The joint's frame in its object's frame (scaled metres). Bullet hinges turn about the frame's
// Z axis; cone-twist joints twist about X and swing about Y and Z.
btTransform frameInObject(const Joint& joint, const JointDesc& d, const Vec3& scale) {
  btVector3 axis = toBt(joint.axis());
  btMatrix3x3 basis = btMatrix3x3::getIdentity();
  if (d.kind == JointKind::Hinge) {
    btVector3 x = squareTo(axis, btVector3(1, 0, 0)), y = axis.cross(x);
    // setValue takes rows, so x, y and the axis end up as columns: the frame's Z maps onto the
    // joint's axis, and x, y, axis stay right-handed because y is axis cross x.
    basis.setValue(x.x(), y.x(), axis.x(), x.y(), y.y(), axis.y(), x.z(), y.z(), axis.z());
  } else if (d.kind == JointKind::Character) {
    btVector3 y = squareTo(axis, toBt(d.swingAxis)), z = axis.cross(y);
    basis.setValue(axis.x(), y.x(), z.x(), axis.y(), y.y(), z.y(), axis.z(), y.z(), z.z());
  }
  return btTransform(basis, toBt(joint.anchor() * scale));
}

// Takes a point from the object's frame to its body's frame by subtracting the centre of mass:
// with com (0, 1, 0), an anchor at (0, 1, 0) lands on the body's origin.
btTransform comOffset(const Record& record) {
  return btTransform(btQuaternion::getIdentity(), -record.com);
}

}  // namespace

// Builds the constraint for the joint's kind and hands ownership to the caller. A null `b` ties
// the joint to the world.
btTypedConstraint* WorldImpl::makeConstraint(Joint& joint, Record& a, Record* b) {
  JointDesc d = joint.describe();
  btRigidBody& ra = *a.rigid();
  // Bullet's bodies sit at their centre of mass; the frames are kept in the objects' frames.
  btTransform frameA = comOffset(a) * frameInObject(joint, d, a.scale);
  // The first build records where the other side sits from the current poses. Later builds reuse
  // that frame, so a joint made again pulls back to its first pose instead of adopting whatever
  // pose the bodies have drifted into.
  if (!joint.framed_) {
    btTransform world = ra.getWorldTransform() * frameA;
    btTransform local =
        b ? (b->rigid()->getWorldTransform() * comOffset(*b)).inverse() * world : world;
    joint.connectedPosition_ = toVec(local.getOrigin());
    joint.connectedRotation_ = toQuat(local.getRotation());
    joint.framed_ = true;
  }
  btTransform frameB(toBt(joint.connectedRotation_), toBt(joint.connectedPosition_));
  // The saved frame is relative to the other object, not its centre of mass, so the offset goes on
  // again here. Without `b` it is already in world space, which matches Bullet's fixed body at the
  // origin.
  if (b) frameB = comOffset(*b) * frameB;
  btRigidBody& rb = b ? *b->rigid() : btTypedConstraint::getFixedBody();
  switch (d.kind) {
    case JointKind::Hinge: {
      auto* hinge = new btHingeConstraint(ra, rb, frameA, frameB);
      if (d.limited) hinge->setLimit(d.low, d.high);
      return hinge;
    }
    case JointKind::Character: {
      // Bullet's twist limit is symmetric: turning the connected frame by the middle of the
      // range centres it.
      btScalar middle = (d.low + d.high) / 2, span = (d.high - d.low) / 2;
      // Multiplying on the right turns the frame about its own X, the twist axis. A range of -0.2
      // to 0.8 gives middle 0.3 and span 0.5.
      frameB = frameB * btTransform(btQuaternion(btVector3(1, 0, 0), middle));
      auto* cone = new btConeTwistConstraint(ra, rb, frameA, frameB);
      // A gentle pull back from the limits: a limb resting against one then comes to rest
      // instead of trembling.
      cone->setLimit(d.swing2, d.swing1, span, btScalar(1), btScalar(0.1));
      return cone;
    }
    case JointKind::Fixed:
      break;
  }
  return new btFixedConstraint(ra, rb, frameA, frameB);
}

// Returns true if the joint is connected on return. The checks come before any change, so a false
// result leaves the record as it was; the pending list is left to the caller.
bool WorldImpl::connect(JointRecord& jr) {
  if (jr.constraint) return true;
  Joint& joint = *jr.joint;
  Rigidbody* own = joint.gameObject().getComponent<Rigidbody>();
  if (!own || !own->record_ || !own->record_->inWorld) return false;
  Record* a = own->record_;
  Record* b = nullptr;
  if (!joint.toWorld_) {
    Rigidbody* other = joint.connected_.get();
    if (!other || other == own || !other->record_ || !other->record_->inWorld) return false;
    b = other->record_;
  }
  jr.constraint.reset(makeConstraint(joint, *a, b));
  // Bullet's flag switches collisions between the two bodies off, so the joint's setting is
  // inverted.
  world_->addConstraint(jr.constraint.get(), !joint.enableCollision_);
  jr.a = a;
  jr.b = b;
  for (Record* r : {a, b}) {
    if (!r) continue;
    // This back link lets disconnectJointsOf find the joint from either body.
    r->joints.push_back(&jr);
    if (r->dynamic) r->object->activate(true);
  }
  return true;
}

// Also works on a joint that never connected: then just the pending list changes. `keepPending`
// chooses between waiting for another try and being forgotten.
void WorldImpl::disconnect(JointRecord& jr, bool keepPending) {
  if (jr.constraint) {
    // The world has to let go of the constraint before it is destroyed, or it would keep a
    // dangling pointer.
    world_->removeConstraint(jr.constraint.get());
    jr.constraint.reset();
  }
  for (Record* r : {jr.a, jr.b}) {
    if (!r) continue;
    std::erase(r->joints, &jr);
    if (r->dynamic && r->object) r->object->activate(true);  // what it held may fall now
  }
  jr.a = jr.b = nullptr;
  bool pending =
      std::find(pendingJoints_.begin(), pendingJoints_.end(), &jr) != pendingJoints_.end();
  if (keepPending && !pending) pendingJoints_.push_back(&jr);
  if (!keepPending && pending) std::erase(pendingJoints_, &jr);
}

void WorldImpl::disconnectJointsOf(Record& body) {
  // A copy, because disconnect erases from body.joints while this loop runs.
  std::vector<JointRecord*> held = body.joints;
  for (JointRecord* jr : held) disconnect(*jr, true);
}

void WorldImpl::connectPending() {
  // The index moves on after a failure alone: with A, B, C waiting, connecting A shifts B into
  // slot 0, which is tried next.
  for (std::size_t i = 0; i < pendingJoints_.size();) {
    if (connect(*pendingJoints_[i])) {
      pendingJoints_.erase(pendingJoints_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void WorldImpl::addJoint(Joint& joint) {
  if (joint.record_) return;
  auto jr = std::make_unique<JointRecord>();
  jr->joint = &joint;
  // The slot is the record's index in joints_, which lets removeJoint find it without a search.
  jr->slot = joints_.size();
  joint.record_ = jr.get();
  joints_.push_back(std::move(jr));
  JointRecord& record = *joints_.back();
  if (connect(record)) return;
  pendingJoints_.push_back(&record);
  Rigidbody* own = joint.gameObject().getComponent<Rigidbody>();
  // Two causes get a warning. Others, such as a connected body that is not in the world yet, wait
  // silently.
  if (!own) {
    logWarning(str(joint.typeName(), " on \"", joint.name(),
                   "\": its object has no Rigidbody; it holds nothing until one is added"));
  } else if (!joint.toWorld_ && joint.connected_.get() == own) {
    logWarning(str(joint.typeName(), " on \"", joint.name(),
                   "\": it is connected to its own body; it holds nothing"));
  }
}

void WorldImpl::removeJoint(Joint& joint) {
  JointRecord* jr = joint.record_;
  if (!jr) return;
  // Must come first: it takes the record out of the bodies' lists and the pending list, which hold
  // plain pointers to it.
  disconnect(*jr, false);
  joint.record_ = nullptr;
  std::size_t slot = jr->slot;
  // The last record fills the gap, so its slot must be updated: removing slot 1 of four moves the
  // record from slot 3 to 1. If `jr` is itself the last, nothing moves.
  std::swap(joints_[slot], joints_.back());
  joints_[slot]->slot = slot;
  joints_.pop_back();  // frees `jr`
}

// Rebuilds the constraint from the joint's present settings. The saved connected frame is kept,
// since framed_ is not cleared here, and the other waiting joints get a try too.
void WorldImpl::jointChanged(Joint& joint) {
  JointRecord* jr = joint.record_;
  if (!jr) return;
  disconnect(*jr, true);
  connectPending();
}

bool WorldImpl::jointConnected(const Joint& joint) const {
  return joint.record_ && joint.record_->constraint;
}

// The record keeps ownership, so the pointer is good until the joint is next disconnected; it is
// null while the joint waits.
btTypedConstraint* WorldImpl::constraintOf(const Joint& joint) const {
  return joint.record_ ? joint.record_->constraint.get() : nullptr;
}

}  // namespace engine::physics_detail
