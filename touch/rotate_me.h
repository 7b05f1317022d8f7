// Turns its object slowly about the vertical, about a degree a second.
#pragma once

#include "platform/core/component.h"

namespace touch {

class rotateMe : public engine::Component {
 public:
  float count = 0;  // seconds so far
  float speed = 0;  // degrees of yaw set this frame

  void update() override;
};

}  // namespace touch
