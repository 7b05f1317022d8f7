// A prop that breaks when its hit points run out (layer 19): a burst from its own particle
// emitter and its own sound, then hidden and without its box collider; it goes once the
// particles have died out.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class ParticleEmitter;
}

class BreakableObject : public engine::Component {
 public:
  float hitPoints = 150;

  void awake() override;
  void update() override;
  void ApplyDamage(float damage);

  bool broken() const { return broken_; }

  static void describe(engine::Methods<BreakableObject>& m);

 private:
  engine::Ref<engine::ParticleEmitter> breakParticles;  // the emitter on the object itself
  bool broken_ = false;
};
