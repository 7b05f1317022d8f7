// An explosive barrel (layer 19): when its hit points run out it blows up damageDelay later,
// hurting what is in its radius by distance (nothing below 1) and pushing it; other explosives
// in reach go off in turn. It goes when its blast has sounded.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
}

class ExplosiveObject : public engine::Component {
 public:
  float hitPoints = 100;
  float explosionDamage = 200;                      // at the centre
  float damageDelay = 0.2f;                         // s from the fatal hit to the blast
  float blastForce = 15;                            // push per kilogram of the target's body
  engine::Ref<engine::GameObject> explosionEffect;  // holder of particle emitters
  float explosionHeight = 0.4f;                     // m above the origin: the fire effects
  float shockwaveHeight = 0.45f;  // m above the origin: the child named "Shockwave"
  float radius = 7;               // m
  int blastMask = 0;              // layers the blast reaches (and that shelter)

  void fixedUpdate() override;
  void ApplyDamage(float damage);
  engine::Routine Detonate();

  bool isDetonated() const { return detonated; }
  bool hasExploded() const { return audioPlayed; }

  static void describe(engine::Methods<ExplosiveObject>& m);

 private:
  void fireEffects();

  bool detonated = false, audioPlayed = false;
  bool damageDone = false;  // the barrel stays until its blast has hurt, whatever the sound
};
