// How a world prop finds the player: the main camera's CameraKick names the player's root
// (FPSPlayer, walker, footsteps, WorldRecenter) and the weapon rig (PlayerWeapons).
#pragma once

#include "platform/core/object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class FPSPlayer;
class FPSRigidBodyWalker;
class Footsteps;
class InputControl;
class PlayerWeapons;
class WorldRecenter;

class PlayerLink {
 public:
  engine::Ref<engine::GameObject> playerObj, weaponObj;

  // Looks the two roots up again while either is missing; false with one log line per link
  // naming `who` when there is no camera with a CameraKick (or it names no player).
  bool resolve(const char* who);
  // The same without the log line: for a first try while the scene is still waking.
  void tryResolve();

  engine::GameObject* player() const { return playerObj.get(); }
  engine::GameObject* weapons() const { return weaponObj.get(); }
  FPSPlayer* vitals() const;
  FPSRigidBodyWalker* walker() const;
  Footsteps* footsteps() const;
  InputControl* input() const;
  WorldRecenter* recenter() const;
  PlayerWeapons* inventory() const;
  // The main camera's transform, or null.
  static engine::Transform* mainCamera();

 private:
  bool warned_ = false;
};
