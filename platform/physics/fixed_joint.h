// Holds the body to the other (or to the world) as it was when the joint connected.
#pragma once

#include "platform/physics/joint.h"

namespace engine {

class FixedJoint final : public Joint {
 public:
  JointDesc describe() const override { return {}; }
};

}  // namespace engine
