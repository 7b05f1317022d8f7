/*
 * Takes the player's two roots from the main camera's CameraKick, keeps them, and looks components
 * up on them afresh at each call. Resolving can be repeated freely, since it returns at once when
 * both roots are held. The component getters give null for a missing root or component, so callers
 * must check.
 */
#include "world/player_link.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "player/camera_kick.h"
#include "player/footsteps.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "player/player_weapons.h"
#include "player/world_recenter.h"

namespace {

template <class T>
T* on(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* go = object.get();
  return go ? go->getComponent<T>() : nullptr;
}

}  // namespace

void PlayerLink::tryResolve() {
  if (playerObj && weaponObj) return;
  engine::Camera* cam = engine::Camera::main();
  const CameraKick* kick = cam ? cam->getComponent<CameraKick>() : nullptr;
  if (!kick) return;
  // A root already held is kept; only a missing one is filled.
  if (!playerObj) playerObj = kick->playerObj;
  if (!weaponObj) weaponObj = kick->weaponObj;
}

bool PlayerLink::resolve(const char* who) {
  tryResolve();
  // The player root alone decides success; weaponObj may still be null, so weapons() and
  // inventory() need their own check.
  if (playerObj) return true;
  if (!warned_)
    engine::logWarning(std::string(who) + ": no player (main camera without CameraKick)");
  // Not reset afterwards, so a trigger asking on each step logs once.
  warned_ = true;
  return false;
}

FPSPlayer* PlayerLink::vitals() const {
  return on<FPSPlayer>(playerObj);
}
FPSRigidBodyWalker* PlayerLink::walker() const {
  return on<FPSRigidBodyWalker>(playerObj);
}
Footsteps* PlayerLink::footsteps() const {
  return on<Footsteps>(playerObj);
}
InputControl* PlayerLink::input() const {
  return on<InputControl>(playerObj);
}
WorldRecenter* PlayerLink::recenter() const {
  return on<WorldRecenter>(playerObj);
}
PlayerWeapons* PlayerLink::inventory() const {
  return on<PlayerWeapons>(weaponObj);
}

engine::Transform* PlayerLink::mainCamera() {
  engine::Camera* cam = engine::Camera::main();
  return cam ? &cam->transform() : nullptr;
}
