// A ladder: a trigger in front of the rungs; while the player is in it the walker climbs, and
// leaving it gives a short landing pause with the jump disarmed.
#pragma once

#include "platform/core/component.h"
#include "world/player_link.h"

class Ladder : public engine::Component {
 public:
  static constexpr float kLandPause = 0.25f;  // s

  bool playClimbingAudio = true;  // false silences the climbing steps on this ladder

  void awake() override;
  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 private:
  PlayerLink player_;  // the walker and InputComponent come from the player's root
};
