// Fruit hanging in a tree (layer 9): a body without gravity that drops, with its own sound, when
// it is hit or bumped; afterwards an ordinary falling body.
#pragma once

#include "platform/core/component.h"

class AppleFall : public engine::Component {
 public:
  void awake() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  // Any amount drops it.
  void ApplyDamage(float damage);

  static void describe(engine::Methods<AppleFall>& m);

 private:
  void drop();
};
