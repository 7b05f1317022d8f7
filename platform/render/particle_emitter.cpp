/*
 * Spawns, moves and retires particles on the CPU. Each update first ages and moves the living
 * ones, then removes the expired, then emits, so freed places count towards maxParticles and new
 * particles are not aged until the next step. Positions and velocities are kept in world or
 * emitter space according to useWorldSpace, which spawning, simulation and worldPosition all have
 * to agree on.
 */
#include "platform/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace engine {

namespace {
Vec3 randomIn(const Vec3& halfRange) {
  return {Random::range(-halfRange.x, halfRange.x), Random::range(-halfRange.y, halfRange.y),
          Random::range(-halfRange.z, halfRange.z)};
}

// Piecewise-linear lookup in keys spread evenly over 0..1.
template <class T>
T keyed(const std::vector<T>& keys, float t) {
  // Needs at least one key; colorAt and sizeAt check for that. With three keys, t = 0.75 gives x =
  // 1.5, halfway between the second and third. Capping i at size - 2 lets t = 1 land on the last
  // key without reading past it.
  if (keys.size() == 1) return keys[0];
  float x = mathf::clamp01(t) * static_cast<float>(keys.size() - 1);
  auto i = std::min(static_cast<std::size_t>(x), keys.size() - 2);
  float f = x - static_cast<float>(i);
  return keys[i] + (keys[i + 1] - keys[i]) * f;
}
}  // namespace

void ParticleEmitter::describe(Methods<ParticleEmitter>& m) {
  // The cast picks the overload without arguments.
  m.message("Emit", static_cast<void (ParticleEmitter::*)()>(&ParticleEmitter::emit));
  m.message("ClearParticles", &ParticleEmitter::clearParticles);
  m.field("minEmission", &ParticleEmitter::minEmission);
  m.field("maxEmission", &ParticleEmitter::maxEmission);
  m.field("minSize", &ParticleEmitter::minSize);
  m.field("maxSize", &ParticleEmitter::maxSize);
}

void ParticleEmitter::emit() {
  emit(static_cast<int>(Random::range(minEmission, std::max(minEmission, maxEmission))));
}

void ParticleEmitter::emit(int count) {
  // Particles beyond the limit are dropped, not queued for later.
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) spawn();
}

void ParticleEmitter::shiftWorldParticles(const Vec3& offset) {
  if (!useWorldSpace) return;  // local particles already follow the emitter
  for (Particle& p : particles_) p.position += offset;
}

void ParticleEmitter::clearParticles() {
  particles_.clear();
}

void ParticleEmitter::spawn() {
  const Transform& t = transform();
  Quat rotation = t.rotation();
  Vec3 offset = randomIn(ellipsoid);
  Vec3 velocity = worldVelocity + rotation * localVelocity + randomIn(rndVelocity);
  Particle p;
  if (useWorldSpace) {
    p.position = t.position() + rotation * offset;
    p.velocity = velocity;
  } else {
    p.position = offset;
    // The velocity was summed in world axes, so it is turned back into the emitter's axes here.
    p.velocity = glm::inverse(rotation) * velocity;
  }
  p.startSize = p.size = Random::range(minSize, std::max(minSize, maxSize));
  // The floor keeps startEnergy above zero, because simulate divides by it to get the age.
  p.startEnergy = p.energy =
      std::max(Random::range(minEnergy, std::max(minEnergy, maxEnergy)), 1e-3f);
  p.color = colorAt(0);
  particles_.push_back(p);
  emittedAny_ = true;
}

Color ParticleEmitter::colorAt(float age01) const {
  return colorAnimation.empty() ? Color(1) : keyed(colorAnimation, age01);
}

float ParticleEmitter::sizeAt(float age01) const {
  return sizeOverLife.empty() ? 1.0f : keyed(sizeOverLife, age01);
}

Vec3 ParticleEmitter::worldPosition(const Particle& p) const {
  return useWorldSpace ? p.position : transform().transformPoint(p.position);
}

void ParticleEmitter::simulate(float dt) {
  if (dt < 0) dt = 0;
  // Damping is the share of velocity kept per second: 0.5 over half a second keeps 0.707, however
  // the time is split into steps.
  float keep = std::pow(std::max(damping, 0.0f), dt);
  Vec3 accel = useWorldSpace ? force : glm::inverse(transform().rotation()) * force;
  for (Particle& p : particles_) {
    p.energy -= dt;
    p.velocity = (p.velocity + accel * dt) * keep;
    p.position += p.velocity * dt;
    float age = 1.0f - p.energy / p.startEnergy;
    p.size = p.startSize * sizeAt(age);
    p.color = colorAt(age);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.energy <= 0; });

  if (emitting && oneShot) {
    emit();
    emitting = false;
  } else if (emitting) {
    // Fractions carry over between steps. At 30 a second and dt = 0.016 each step adds 0.48, so
    // the third reaches 1.44, emits one and keeps 0.44.
    emissionDebt_ += Random::range(minEmission, std::max(minEmission, maxEmission)) * dt;
    int whole = static_cast<int>(emissionDebt_);
    emissionDebt_ -= static_cast<float>(whole);
    emit(whole);
  }
}

void ParticleEmitter::update() {
  simulate(Time::deltaTime());
  // Waiting for a first particle stops a new emitter from being destroyed before it has shown
  // anything, and destroyAsked_ limits the request to one.
  if (autodestruct && emittedAny_ && particles_.empty() && !destroyAsked_) {
    destroyAsked_ = true;
    gameObject().engine().destroy(&gameObject());
  }
}

const std::vector<ParticleEmitter*>& ParticleEmitter::all() {
  return RenderWorld::current().items<ParticleEmitter>();
}

}  // namespace engine
