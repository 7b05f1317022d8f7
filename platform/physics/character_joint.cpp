/*
 * Holds a joint's swing axis and angle limits in degrees and hands them over in radians through
 * describe(). Axis changes are announced with frameChanged(), limit changes with limitsChanged().
 */
#include "platform/physics/character_joint.h"

#include <algorithm>

#include "platform/core/log.h"

namespace engine {

void CharacterJoint::setSwingAxis(const Vec3& localAxis) {
  // Written as a negated test so that a NaN length is refused too; the previous axis then stays.
  if (!(glm::length(localAxis) > 1e-6f)) {
    logError(str("CharacterJoint on \"", name(), "\": the swing axis must not be zero"));
    return;
  }
  swingAxis_ = normalized(localAxis);
  frameChanged();
}

void CharacterJoint::setTwistLimits(float low, float high) {
  // Ordered first, then clamped: (200, -30) is stored as low -30 and high 180.
  lowTwist_ = std::clamp(std::min(low, high), -180.0f, 180.0f);
  highTwist_ = std::clamp(std::max(low, high), -180.0f, 180.0f);
  limitsChanged();
}

void CharacterJoint::setSwing1Limit(float degrees) {
  swing1_ = std::clamp(degrees, 0.0f, 180.0f);
  limitsChanged();
}

void CharacterJoint::setSwing2Limit(float degrees) {
  swing2_ = std::clamp(degrees, 0.0f, 180.0f);
  limitsChanged();
}

JointDesc CharacterJoint::describe() const {
  JointDesc d;
  d.kind = JointKind::Character;
  d.limited = true;
  d.low = lowTwist_ * mathf::kDeg2Rad;
  d.high = highTwist_ * mathf::kDeg2Rad;
  d.swing1 = swing1_ * mathf::kDeg2Rad;
  d.swing2 = swing2_ * mathf::kDeg2Rad;
  d.swingAxis = swingAxis_;
  return d;
}

}  // namespace engine
