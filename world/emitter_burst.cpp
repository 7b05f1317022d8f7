/*
 * Goes through the holder's direct children and places, turns and fires those with an emitter.
 */
#include "world/emitter_burst.h"

#include "platform/core/game_object.h"
#include "platform/render/particle_emitter.h"

void EmitterBurst::fire(engine::Transform* holder) const {
  if (!holder) return;
  for (engine::Transform* child : holder->children()) {
    auto* emitter = child->gameObject().getComponent<engine::ParticleEmitter>();
    if (!emitter) continue;
    const bool isSpecial = !special.empty() && child->gameObject().name() == special;
    // With at.y 2, lift 0.4 and specialLift 0.45, the special child goes to 2.45 and the others to
    // 2.4.
    child->setPosition(at + engine::Vec3(0, isSpecial ? specialLift : lift, 0));
    child->setRotation(rotation);
    emitter->emit();
  }
}

engine::Quat EmitterBurst::alongUp(const engine::Transform& holder) {
  return engine::fromToRotation(engine::vec3::up, holder.up());
}
