// A hinge: the body turns about one axis through the anchor, within limits if asked (a door, a
// knee, an elbow).
#pragma once

#include "platform/physics/joint.h"

namespace engine {

// Degrees of turn about the hinge's axis; min <= max.
struct JointLimits {
  float min = 0.0f;
  float max = 0.0f;
};

class HingeJoint final : public Joint {
 public:
  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool use);
  const JointLimits& limits() const { return limits_; }
  void setLimits(const JointLimits& limits);  // swapped if given the wrong way round

  // Degrees this body has turned about `axis` (right-hand rule) relative to the connected body
  // (or the world) since the joint connected; 0 while not connected.
  float angle() const;

  JointDesc describe() const override;

 private:
  bool useLimits_ = false;
  JointLimits limits_;
};

}  // namespace engine
