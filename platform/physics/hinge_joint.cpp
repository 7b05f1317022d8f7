/*
 * Keeps a hinge's limits in degrees, passes them on in radians and reads the current angle back
 * from Bullet's constraint.
 */
#include "platform/physics/hinge_joint.h"

#include <algorithm>

#include "platform/physics/world_impl.h"

namespace engine {

void HingeJoint::setUseLimits(bool use) {
  if (use == useLimits_) return;
  useLimits_ = use;
  limitsChanged();
}

void HingeJoint::setLimits(const JointLimits& limits) {
  // Limits of 90 and -10 are stored as -10 and 90.
  limits_ = {std::min(limits.min, limits.max), std::max(limits.min, limits.max)};
  limitsChanged();
}

float HingeJoint::angle() const {
  physics_detail::WorldImpl* w = worldImpl();
  // The cast is unchecked: this joint's constraint must be a btHingeConstraint.
  auto* hinge = w ? static_cast<btHingeConstraint*>(w->constraintOf(*this)) : nullptr;
  return hinge ? hinge->getHingeAngle() * mathf::kRad2Deg : 0.0f;
}

JointDesc HingeJoint::describe() const {
  JointDesc d;
  d.kind = JointKind::Hinge;
  d.limited = useLimits_;
  d.low = limits_.min * mathf::kDeg2Rad;
  d.high = limits_.max * mathf::kDeg2Rad;
  return d;
}

}  // namespace engine
