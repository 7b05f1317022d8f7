#include "player/world_recenter.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"

void WorldRecenter::awake() {
  if (!removePrefabRoot) return;
  engine::Transform* root = transform().parent();
  if (!root) return;
  root->detachChildren();
  engine::destroy(&root->gameObject());
}

void WorldRecenter::lateUpdate() {
  const engine::Vec3 p = transform().position();
  if (engine::magnitude(p) <= threshold) return;
  worldRecenterTime = engine::Time::time();
  objects.clear();
  for (engine::GameObject* go : gameObject().scene()->rootObjects()) {
    if (go->layer() != kFadeLayer) objects.emplace_back(go);
  }
  for (auto& ref : objects) {
    if (engine::GameObject* go = ref.get()) go->transform().translate(-p, engine::Space::World);
  }
  objects.clear();
  // World-space particles stay behind for their short lives, and terrains draw from their own
  // object's pose, so neither needs touching here.
}
