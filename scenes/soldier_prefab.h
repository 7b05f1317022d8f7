// The enemy soldier and his ragdoll as templates: the animated model with its rifle, a muzzle
// flash and impact sparks, the mover and the head and body hit colliders on the enemy layer,
// his mind (AI), gun (NPCAttack) and hit points (CharacterDamage).
#pragma once

#include <string>

#include "platform/core/mathf.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

class AutoWayPoint;

// Where one soldier of a level's pack starts and what he does there.
struct SoldierPost {
  std::string name;
  engine::Vec3 position{0.0f};              // the body's centre, a metre above his feet
  float yaw = 0;                            // degrees, the way he faces at first
  engine::Ref<AutoWayPoint> firstWayPoint;  // his route's first marker; none: he stands watch
  bool walkOnPatrol = true;                 // false: he runs his route
  bool patrolOnce = false;
};

namespace scenes {

inline constexpr const char* kSoldierModel = "models/soldier.glb";
// The model's object under the soldier's root (the ragdoll has the same, so poses copy over).
inline constexpr const char* kSoldierModelChild = "Model";
inline constexpr float kSoldierFeet = 1.0f;  // from the root down to the soles

engine::Prefab soldierPrefab(const SoldierPost& post);
// What a soldier leaves when he dies: the same model on jointed bodies, on layer 9, removed
// after its time by RemoveBody.
engine::Prefab soldierRagdollPrefab();

}  // namespace scenes
