/*
 * Builds particle effects for blasts, water, broken crates and fire, with their numbers written in
 * place. Effects of one or more bursts hang their emitters under a holder object, which is
 * returned; the single ones return the emitter itself. Apart from flames, the emitters are handed
 * back with emitting off, so the caller has to trigger them. Colour is set in two places, the
 * material and colorAnimation, and each effect makes its own materials, so recolouring one leaves
 * the others alone.
 */
#include "scenes/world_effects.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/particle_emitter.h"

using engine::Color;
using engine::GameObject;
using engine::ParticleEmitter;
using engine::Vec3;

namespace scenes::world_effects {
namespace {

// Additive light: overlapping particles brighten each other, which suits fire and sparks. haze()
// covers what is behind it instead, for smoke, dust and water.
engine::MaterialPtr glow(const Color& c) {
  return engine::Material::create(c, engine::BlendMode::Additive);
}
engine::MaterialPtr haze(const Color& c) {
  return engine::Material::create(c, engine::BlendMode::Transparent);
}

// An emitter that only bursts when told to.
ParticleEmitter* burst(GameObject* holder, const char* name, int count, float life) {
  GameObject* go = engine::createObject(name, holder);
  auto* e = go->addComponent<ParticleEmitter>();
  e->emitting = false;
  // Count and life are upper limits, with the lower ones derived from them so that bursts vary.
  // The fire's 40 and 0.7 s become 32 to 40 particles living 0.42 to 0.7 s.
  e->minEmission = static_cast<float>(count) * 0.8f;
  e->maxEmission = static_cast<float>(count);
  e->minEnergy = life * 0.6f;
  e->maxEnergy = life;
  return e;
}

}  // namespace

// Four layers told apart by lifetime: the shockwave is gone within 0.35 s, fire within 0.7 s and
// sparks within 0.9 s, while smoke lasts up to 2 s. Smoke starts at alpha 0, so it does not hide
// the first flash. An object holding this effect has to outlive the smoke.
GameObject* explosion(GameObject* parent) {
  GameObject* holder = engine::createObject("ExplosionEffect", parent);
  ParticleEmitter* fire = burst(holder, "Fire", 40, 0.7f);
  fire->material = glow({1, 0.55f, 0.15f, 1});
  fire->minSize = 0.8f;
  fire->maxSize = 1.8f;
  fire->rndVelocity = {4, 3, 4};
  fire->localVelocity = {0, 2.5f, 0};
  fire->ellipsoid = {0.4f, 0.3f, 0.4f};
  fire->damping = 0.2f;
  fire->sizeOverLife = {1, 1.8f, 2.2f};
  fire->colorAnimation = {{1, 0.8f, 0.4f, 0.7f}, {1, 0.42f, 0.08f, 0.55f}, {0.5f, 0.1f, 0.02f, 0}};

  ParticleEmitter* smoke = burst(holder, "Smoke", 24, 2.0f);
  smoke->material = haze({0.25f, 0.24f, 0.22f, 1});
  smoke->minSize = 1.2f;
  smoke->maxSize = 2.2f;
  smoke->rndVelocity = {1.5f, 1, 1.5f};
  smoke->localVelocity = {0, 2.2f, 0};
  smoke->ellipsoid = {0.6f, 0.4f, 0.6f};
  smoke->damping = 0.5f;
  smoke->sizeOverLife = {0.8f, 2, 3};
  smoke->colorAnimation = {
      {0.3f, 0.28f, 0.25f, 0}, {0.3f, 0.28f, 0.25f, 0.8f}, {0.4f, 0.4f, 0.4f, 0}};

  ParticleEmitter* sparks = burst(holder, "Sparks", 30, 0.9f);
  sparks->material = glow({1, 0.8f, 0.4f, 1});
  sparks->minSize = 0.06f;
  sparks->maxSize = 0.12f;
  sparks->rndVelocity = {9, 7, 9};
  sparks->localVelocity = {0, 4, 0};
  sparks->force = {0, -9.81f, 0};
  sparks->colorAnimation = {{1, 1, 0.8f, 1}, {1, 0.6f, 0.2f, 0}};

  ParticleEmitter* ring = burst(holder, "Shockwave", 36, 0.35f);
  ring->material = haze({0.85f, 0.8f, 0.7f, 1});
  ring->minSize = 0.6f;
  ring->maxSize = 1.0f;
  // No vertical speed, so the ring spreads flat.
  ring->rndVelocity = {14, 0, 14};
  ring->damping = 0.05f;
  ring->sizeOverLife = {1, 2.5f};
  ring->colorAnimation = {{0.9f, 0.85f, 0.75f, 0.6f}, {0.9f, 0.85f, 0.75f, 0}};
  return holder;
}

// Both layers rise from the water: the spray starts on a flat disc, its ellipsoid having no
// height. At 4.5 upwards against 9.81, a drop without random speed peaks after about 0.46 s and is
// back at 0.92 s, just as the longest-lived ones fade out at 0.9 s.
GameObject* splash(GameObject* parent) {
  GameObject* holder = engine::createObject("WaterSplash", parent);
  ParticleEmitter* spray = burst(holder, "Splash", 40, 0.9f);
  spray->material = haze({0.85f, 0.92f, 1, 1});
  spray->minSize = 0.12f;
  spray->maxSize = 0.3f;
  spray->localVelocity = {0, 4.5f, 0};
  spray->rndVelocity = {1.6f, 1.5f, 1.6f};
  spray->ellipsoid = {0.3f, 0, 0.3f};
  spray->force = {0, -9.81f, 0};
  spray->colorAnimation = {{1, 1, 1, 0.9f}, {0.8f, 0.9f, 1, 0}};
  ParticleEmitter* foam = burst(holder, "FastSplash", 16, 0.6f);
  foam->material = haze({1, 1, 1, 1});
  foam->minSize = 0.5f;
  foam->maxSize = 0.9f;
  foam->rndVelocity = {1.5f, 0.4f, 1.5f};
  foam->sizeOverLife = {1, 1.6f};
  foam->colorAnimation = {{1, 1, 1, 0.8f}, {1, 1, 1, 0}};
  return holder;
}

GameObject* wake(GameObject* parent) {
  GameObject* holder = engine::createObject("SplashTrail", parent);
  ParticleEmitter* drops = burst(holder, "Wake", 3, 0.5f);
  drops->material = haze({0.9f, 0.95f, 1, 1});
  drops->minSize = 0.15f;
  drops->maxSize = 0.3f;
  drops->rndVelocity = {0.5f, 0.6f, 0.5f};
  drops->localVelocity = {0, 0.8f, 0};
  drops->force = {0, -6, 0};
  drops->colorAnimation = {{1, 1, 1, 0.7f}, {1, 1, 1, 0}};
  return holder;
}

// Sets its values directly instead of through burst(), which would vary count and life; here three
// rings live exactly 1.5 s. They have no velocity and spread only by growing.
ParticleEmitter* ripples(GameObject* parent) {
  GameObject* go = engine::createObject("Ripples", parent);
  auto* e = go->addComponent<ParticleEmitter>();
  e->emitting = false;
  e->minEmission = e->maxEmission = 3;
  e->minEnergy = e->maxEnergy = 1.5f;
  e->minSize = 0.3f;
  e->maxSize = 0.4f;
  e->ellipsoid = {0.3f, 0, 0.3f};
  e->sizeOverLife = {1, 4};
  e->material = haze({0.9f, 0.95f, 1, 1});
  e->colorAnimation = {{1, 1, 1, 0.35f}, {1, 1, 1, 0}};
  return e;
}

ParticleEmitter* motes(GameObject* parent) {
  GameObject* go = engine::createObject("UnderwaterMotes", parent);
  auto* e = go->addComponent<ParticleEmitter>();
  e->emitting = false;
  // The component is disabled as well as not emitting, so the caller has to switch both on.
  e->setEnabled(false);
  e->minEmission = e->maxEmission = 30;
  e->minEnergy = 2;
  e->maxEnergy = 3;
  e->minSize = 0.02f;
  e->maxSize = 0.05f;
  e->ellipsoid = {3, 2, 3};
  e->rndVelocity = {0.1f, 0.1f, 0.1f};
  e->material = haze({0.7f, 0.85f, 0.8f, 1});
  // Clear at both ends of life, so motes fade in and out instead of popping into view.
  e->colorAnimation = {{1, 1, 1, 0}, {1, 1, 1, 0.6f}, {1, 1, 1, 0}};
  return e;
}

// The emitter sits on the crate itself, not on a child. Destroying the crate at once would take
// the splinters with it, and they live up to 1.1 s.
ParticleEmitter* splinters(GameObject& crate) {
  auto* e = crate.addComponent<ParticleEmitter>();
  e->emitting = false;
  e->minEmission = 18;
  e->maxEmission = 24;
  e->minEnergy = 0.6f;
  e->maxEnergy = 1.1f;
  e->minSize = 0.08f;
  e->maxSize = 0.2f;
  e->ellipsoid = {0.4f, 0.4f, 0.4f};
  e->localVelocity = {0, 2, 0};
  e->rndVelocity = {3, 2, 3};
  e->force = {0, -9.81f, 0};
  e->material = haze({0.62f, 0.45f, 0.25f, 1});
  e->colorAnimation = {{1, 1, 1, 1}, {1, 1, 1, 0}};
  return e;
}

// Meant to burn steadily, so emitting is left at the component's default instead of being switched
// off.
ParticleEmitter* flames(GameObject* parent) {
  GameObject* go = engine::createObject("Flames", parent);
  auto* e = go->addComponent<ParticleEmitter>();
  e->minEmission = 30;
  e->maxEmission = 40;
  e->minEnergy = 0.5f;
  e->maxEnergy = 0.9f;
  e->minSize = 0.4f;
  e->maxSize = 0.8f;
  e->ellipsoid = {0.8f, 0.05f, 0.8f};
  e->localVelocity = {0, 1.8f, 0};
  e->rndVelocity = {0.3f, 0.5f, 0.3f};
  e->material = glow({1, 0.5f, 0.15f, 1});
  e->sizeOverLife = {1, 0.6f, 0.2f};
  e->colorAnimation = {{1, 0.9f, 0.5f, 0.9f}, {1, 0.4f, 0.1f, 0.6f}, {0.4f, 0.1f, 0.05f, 0}};
  return e;
}

}  // namespace scenes::world_effects
