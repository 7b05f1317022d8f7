// The pieces the weapon rig is built from: pictures made in code, the impact effects, the hole
// and spent-case templates, and the weapon camera's clips.
#pragma once

#include "platform/core/mathf.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class WeaponEffects;

namespace scenes::weapon_parts {

// A bullet hole: a dark pit with a torn rim; `rim` colours the rim (wood splinters, bright metal).
engine::TexturePtr holeTexture(const engine::Color& pit, const engine::Color& rim, int seed);
// Cracks radiating from a small hole, for glass.
engine::TexturePtr crackTexture();
// The muzzle flash: a bright star fading outwards.
engine::TexturePtr flashTexture();
// A rifle scope's view: clear inside the lens but for the cross hairs, black outside it.
engine::TexturePtr scopeTexture();

// The full-screen scope picture a ScopeView shows (inactive until then).
engine::GameObject* scopeOverlay(engine::Scene& scene);

// A bullet-hole template of this picture and size (metres).
engine::Prefab holeTemplate(const char* name, engine::TexturePtr picture, float size);

// A physics case and its visible case, in brass or shotgun-shell red.
engine::Prefab shellBody();
engine::Prefab shellMesh(const engine::Color& colour, float length, float radius);

// A gun thrown from the player's hands.
engine::Prefab droppedGun(const engine::Color& colour, const engine::Vec3& size);

// The effect objects, tracer and bubbles, the hole lists and the impact sounds.
void fillEffects(engine::Scene& scene, WeaponEffects& effects);

// The reload clips the camera plays; they drive the camera kick's turn rates.
void addCameraReloadClips(engine::GameObject& camera);

}  // namespace scenes::weapon_parts
