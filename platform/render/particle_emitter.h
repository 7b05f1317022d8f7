// A legacy particle emitter: spawns billboard particles, moves, grows and recolours them over life.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/render/material.h"
#include "platform/render/render_world.h"

namespace engine {

struct Particle {
  Vec3 position{0};        // world space, or the emitter's local space when not useWorldSpace
  Vec3 velocity{0};        // metres per second, in the same space
  float startSize = 0.1f;  // metres
  float size = 0.1f;
  float energy = 1;       // seconds left to live
  float startEnergy = 1;  // lifetime it was given
  Color color{1, 1, 1, 1};
};

class ParticleEmitter : public RenderListed<ParticleEmitter> {
 public:
  bool emitting = true;       // emits minEmission..maxEmission particles per second
  bool oneShot = false;       // when emitting: one burst of minEmission..maxEmission, then stops
  bool autodestruct = false;  // destroys the object once every emitted particle has died
  bool useWorldSpace = true;  // false: particles move with the emitter
  float minSize = 0.1f, maxSize = 0.1f;            // start size range, metres
  float minEnergy = 3.0f, maxEnergy = 3.0f;        // lifetime range, seconds
  float minEmission = 50.0f, maxEmission = 50.0f;  // per second, and the burst size of emit()
  Vec3 worldVelocity{0};                           // start velocity in world axes, m/s
  Vec3 localVelocity{0};                           // start velocity in the emitter's axes, m/s
  Vec3 rndVelocity{0};                // random extra start velocity, up to ± this on each axis
  Vec3 ellipsoid{0};                  // half size of the spawn volume in the emitter's axes, metres
  Vec3 force{0};                      // acceleration in world axes, m/s²
  float damping = 1.0f;               // velocity multiplier per second (1 keeps the speed)
  std::vector<Color> colorAnimation;  // colours spread evenly over each life; empty: white
  std::vector<float> sizeOverLife;    // start-size multipliers spread over each life; empty: 1
  int maxParticles = 1000;
  MaterialPtr material;  // null: a soft white disc, alpha-blended

  static void describe(Methods<ParticleEmitter>& m);

  // A burst of a random whole number of particles in [minEmission, maxEmission].
  void emit();
  void emit(int count);
  void clearParticles();
  // Moves live world-space particles with the world when it is shifted back to the origin.
  void shiftWorldParticles(const Vec3& offset);
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  Vec3 worldPosition(const Particle& p) const;
  // Advances every particle and the continuous emission by dt seconds.
  void simulate(float dt);

  void update() override;

  static const std::vector<ParticleEmitter*>& all();

 private:
  void spawn();
  Color colorAt(float age01) const;
  float sizeAt(float age01) const;

  std::vector<Particle> particles_;
  float emissionDebt_ = 0;  // fraction of a particle owed by the continuous rate
  bool emittedAny_ = false;
  bool destroyAsked_ = false;
};

}  // namespace engine
