// Listens to the on-screen movement stick: marks the walker as moving and starts or ends the
// sprint by how far the stick is pushed; keeps the stick's rest state for the weapons.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
struct JoystickMove;
}  // namespace engine

class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class PlayerWeapons;
class WeaponBehavior;

class JoystickEvent : public engine::Component {
 public:
  static constexpr const char* kStickName = "Move_Turn_Joystick";
  static constexpr float kWalkReach = 0.5f;    // below: walking, the sprint ends
  static constexpr float kSprintReach = 0.7f;  // from here: sprinting

  static bool joystickended;  // the movement stick is at rest

  engine::Ref<engine::GameObject> playerObj;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  void On_JoystickMoveStart(const engine::JoystickMove& move);
  void On_JoystickMove(const engine::JoystickMove& move);
  void On_JoystickMoveEnd(const engine::JoystickMove& move);

  static void resetStatics() { joystickended = true; }

 private:
  void subscribe();
  void unsubscribe();
  WeaponBehavior* currentWeapon() const;

  engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
  engine::Ref<InputControl> inputcontrol;
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
  engine::Ref<WeaponBehavior> WeaponBehaviorComponent;  // declared, never filled
  int startToken_ = 0, moveToken_ = 0, endToken_ = 0;
};
