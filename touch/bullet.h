// A spawned bullet of the scoped-rifle rig: drifts along its own forward axis and goes after
// two seconds of real time. What it hits is up to the other components of its template.
#pragma once

#include "platform/core/component.h"

namespace touch {

class Bullet : public engine::Component {
 public:
  static constexpr float kLifeSeconds = 2;  // real time
  static constexpr float kSpeed = 0.8f;     // metres per second of game time

  float startTime = 0;  // real time at start

  void start() override;
  void update() override;
};

}  // namespace touch
