// A trigger box at a ledge (the top of a ladder): pulls the player up and over while inside,
// and switches itself off when the player leaves, until an EdgeClimbTriggerActivate re-arms it.
#pragma once

#include "platform/core/component.h"
#include "world/player_link.h"

class EdgeClimbTrigger : public engine::Component {
 public:
  float upwardPullForce = 0.3f;  // m/s of upward velocity added per physics step

  void awake() override;
  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 private:
  PlayerLink player_;
};
