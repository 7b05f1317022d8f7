#include "player/fade_out_decals.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/render/decal.h"
#include "platform/render/mesh_renderer.h"

void FadeOutDecals::awake() {
  startTime = engine::Time::time();
}

void FadeOutDecals::update() {
  if (engine::Time::time() > startTime + static_cast<float>(markDuration)) {
    if (auto* decal = getComponent<engine::Decal>()) {
      // A one-second fade to nothing.
      decal->color.a = std::max(0.0f, decal->color.a - engine::Time::deltaTime());
    }
  }
  engine::MeshRenderer* surface = hitMesh.get();
  if (surface) hadSurface_ = true;
  // The surface broke (its renderer switched off) or went: the holder goes with the hole.
  const bool gone = hadSurface_ && (!surface || !surface->isActiveAndEnabled());
  if (!gone) return;
  engine::Transform* holder = transform().parent();
  engine::destroy(holder ? &holder->gameObject() : &gameObject());
  hitMesh.reset();
  hadSurface_ = false;
}
