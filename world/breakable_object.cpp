/*
 * Breaks a prop in two stages. ApplyDamage wears down the hit points and, once they run out,
 * starts the burst and sound and hides the prop; update destroys it later. The object must outlive
 * the break because the emitter and audio source sit on it.
 */
#include "world/breakable_object.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/render/particle_emitter.h"
#include "world/prop_sound.h"
#include "world/renderers.h"

void BreakableObject::describe(engine::Methods<BreakableObject>& m) {
  m.message("ApplyDamage", &BreakableObject::ApplyDamage);
}

void BreakableObject::awake() {
  breakParticles = getComponent<engine::ParticleEmitter>();
}

void BreakableObject::ApplyDamage(float damage) {
  hitPoints -= damage;
  // Exactly 0 breaks it. Later hits still subtract, but broken_ keeps the burst from repeating.
  if (hitPoints > 0 || broken_) return;
  if (engine::ParticleEmitter* burst = breakParticles.get()) burst->emit();
  prop_sound::playPitched(getComponent<engine::AudioSource>(), 0.95f);
  renderers::hideMeshes(gameObject());
  if (auto* box = getComponent<engine::BoxCollider>()) box->setEnabled(false);
  broken_ = true;
}

void BreakableObject::update() {
  if (!broken_) return;
  const engine::ParticleEmitter* burst = breakParticles.get();
  if (burst && burst->particleCount() == 0) engine::destroy(&gameObject());
}
