// A kill volume: the player entering it dies; a soldier dies by its own damage, so the kill is
// counted; anything else that enters is removed. The player's other colliders are left alone.
#pragma once

#include "platform/core/component.h"
#include "world/player_link.h"

class InstantDeathCollider : public engine::Component {
 public:
  static constexpr float kSoldierDamage = 1e6f;  // more than any soldier's hit points

  void awake() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  bool belongsToPlayer(const engine::GameObject& object);

  PlayerLink player_;
};
