/*
 * Once this object is farther than threshold from the origin, translates the root objects by minus
 * its position, which brings it back to zero.
 */
#include "player/world_recenter.h"

#include "game/game_layers.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/render/particle_emitter.h"

void WorldRecenter::awake() {
  if (!removePrefabRoot) return;
  engine::Transform* root = transform().parent();
  if (!root) return;
  // Detached first, so the children, this object among them, don't go down with the root.
  root->detachChildren();
  engine::destroy(&root->gameObject());
}

void WorldRecenter::lateUpdate() {
  const engine::Vec3 p = transform().position();
  if (engine::magnitude(p) <= threshold) return;
  worldRecenterTime = engine::Time::time();
  objects.clear();
  collectRoots(*gameObject().scene());
  // Objects kept across scene loads live in the world too.
  collectRoots(gameObject().engine().persistentScene());
  for (auto& ref : objects) {
    engine::GameObject* go = ref.get();
    if (!go) continue;
    go->transform().translate(-p, engine::Space::World);
    // Particles already in world space don't follow their emitter's transform, so they need the
    // same shift.
    for (auto* emitter : go->getComponentsInChildren<engine::ParticleEmitter>(true)) {
      emitter->shiftWorldParticles(-p);
    }
  }
  objects.clear();
}

void WorldRecenter::collectRoots(engine::Scene& scene) {
  for (engine::GameObject* go : scene.rootObjects()) {
    if (go->layer() != layers::kScreenFades) objects.emplace_back(go);
  }
}
