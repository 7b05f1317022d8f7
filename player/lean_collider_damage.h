// On the lean capsule: damage it takes goes to the player.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

class FPSPlayer;

class LeanColliderDamage : public engine::Component {
 public:
  engine::Ref<FPSPlayer> FPSPlayerComponent;

  void ApplyDamage(float damage);

  static void describe(engine::Methods<LeanColliderDamage>& m);
};
