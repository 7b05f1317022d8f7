// A trigger volume that hurts the player and soldiers standing in it, one tick per `delay`
// seconds; one timer serves every body inside, so several bodies share the ticks.
#pragma once

#include "platform/core/component.h"

class DamageZone : public engine::Component {
 public:
  float damage = 1;     // per tick
  float delay = 1.75f;  // s between ticks

  void onTriggerStay(engine::Collider& other) override;

  float nextTick() const { return damageTime; }

 private:
  float damageTime = 0;  // s, earliest time of the next tick
};
