// A ball joint with limits, for shoulders, hips and spines: the body twists about `axis` between
// the low and high twist limits and swings away from it, about `swingAxis` up to swing1 and about
// the axis across both up to swing2 (degrees).
#pragma once

#include "platform/physics/joint.h"

namespace engine {

class CharacterJoint final : public Joint {
 public:
  // Object-local; made square to `axis` when the joint connects (default Y).
  const Vec3& swingAxis() const { return swingAxis_; }
  void setSwingAxis(const Vec3& localAxis);
  float lowTwistLimit() const { return lowTwist_; }    // degrees, -180..180 (default -20)
  float highTwistLimit() const { return highTwist_; }  // degrees, -180..180 (default 70)
  void setTwistLimits(float low, float high);          // swapped if given the wrong way round
  float swing1Limit() const { return swing1_; }        // degrees, 0..180 (default 40)
  void setSwing1Limit(float degrees);
  float swing2Limit() const { return swing2_; }  // degrees, 0..180 (default 40)
  void setSwing2Limit(float degrees);

  JointDesc describe() const override;

 private:
  Vec3 swingAxis_{0.0f, 1.0f, 0.0f};
  float lowTwist_ = -20.0f;
  float highTwist_ = 70.0f;
  float swing1_ = 40.0f;
  float swing2_ = 40.0f;
};

}  // namespace engine
