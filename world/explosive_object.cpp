/*
 * Counts damage down until the hit points are spent, then runs Detonate once: a wait, effects and
 * sound, then the blast. fixedUpdate removes the object only when audioPlayed and damageDone are
 * both set and its source has gone quiet.
 */
#include "world/explosive_object.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "world/blast.h"
#include "world/emitter_burst.h"
#include "world/prop_sound.h"
#include "world/renderers.h"

void ExplosiveObject::describe(engine::Methods<ExplosiveObject>& m) {
  m.message("ApplyDamage", &ExplosiveObject::ApplyDamage);
  m.routine("Detonate", &ExplosiveObject::Detonate);
}

void ExplosiveObject::ApplyDamage(float damage) {
  hitPoints -= damage;
  if (hitPoints > 0 || detonated) return;
  // Set before the routine starts, so damage during the delay cannot start a second one: two hits
  // of 60 take 100 to -20 and detonate, a third only lowers the number.
  detonated = true;
  startRoutine("Detonate");
}

engine::Routine ExplosiveObject::Detonate() {
  co_await engine::waitSeconds(damageDelay);
  fireEffects();
  renderers::hideMeshes(gameObject());
  prop_sound::playPitched(getComponent<engine::AudioSource>(), 0.75f);
  audioPlayed = true;
  Blast blast;
  blast.source = &gameObject();
  blast.centre = transform().position();
  blast.reach = radius;
  blast.pushRadius = radius;
  blast.blastForce = blastForce;
  blast.mask = blastMask;
  blast.damage = explosionDamage;
  blast.falloffRadius = radius;
  blast.explode();
  damageDone = true;
}

void ExplosiveObject::fireEffects() {
  engine::GameObject* holder = explosionEffect.get();
  if (!holder) return;
  EmitterBurst burst{transform().position(), "Shockwave", shockwaveHeight, explosionHeight,
                     engine::kIdentity};
  burst.fire(&holder->transform());
}

void ExplosiveObject::fixedUpdate() {
  if (!audioPlayed || !damageDone) return;
  const auto* source = getComponent<engine::AudioSource>();
  // Without an audio source it goes at the first step after the blast.
  if (!source || !source->isPlaying()) engine::destroy(&gameObject());
}
