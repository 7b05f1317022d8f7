// The particle effects of the world's props, written as code: explosion, splashes, wake,
// ripples, underwater motes, splinters and flames. Each holder's children are the emitters the
// props fire by name ("Shockwave", "FastSplash").
#pragma once

namespace engine {
class GameObject;
class ParticleEmitter;
}  // namespace engine

namespace scenes::world_effects {

// Fire, smoke, sparks and a flat "Shockwave" ring: about two seconds in all.
engine::GameObject* explosion(engine::GameObject* parent);
// "Splash" (spray thrown up) and "FastSplash" (a low white burst) for something falling in.
engine::GameObject* splash(engine::GameObject* parent);
// A few droplets behind a swimmer, fired every few hundredths of a second.
engine::GameObject* wake(engine::GameObject* parent);
// Rings round a player standing in the water (emits while switched on).
engine::ParticleEmitter* ripples(engine::GameObject* parent);
// Specks drifting round the camera under water.
engine::ParticleEmitter* motes(engine::GameObject* parent);
// Wood splinters burst from a breaking crate (on the crate itself).
engine::ParticleEmitter* splinters(engine::GameObject& crate);
// A steady fire on the ground.
engine::ParticleEmitter* flames(engine::GameObject* parent);

}  // namespace scenes::world_effects
