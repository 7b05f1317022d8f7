// The player rig of a battle scene, written as code: body, look object and main camera, weapon
// rig, fades and read-out templates, the five on-screen buttons, the movement stick and its
// listener, and the desktop keys that drive them.
#pragma once

#include "platform/core/mathf.h"
#include "platform/core/object.h"
#include "scenes/weapon_rig.h"

namespace engine {
class Camera;
class GameObject;
class Joystick;
class Scene;
}  // namespace engine

class FPSPlayer;
class FPSRigidBodyWalker;
class GUI_Controller;
class InputControl;
class JoystickEvent;

struct PlayerRigSetup {
  engine::Vec3 position{0, 1.2f, 0};  // where the body's centre starts (its feet 1.1 m lower)
  float yaw = 0;                      // degrees, the way the player first looks
  engine::Ref<GUI_Controller> guicontroller;  // the HUD (Escape pauses and resumes through it)
  bool desktopControls = true;                // keys and mouse drive the on-screen kit
  scenes::WeaponRigSetup weapons;             // the guns handed out and the one drawn first
};

// The pieces the battle's controller and HUD hold on to.
struct PlayerRig {
  engine::GameObject* player = nullptr;       // the body: FPSPlayer, walker, input record
  engine::GameObject* player1 = nullptr;      // the body again (GameController joins the rig to it)
  engine::GameObject* playerupper = nullptr;  // upper-body holder the look and weapons join at 1 s
  engine::GameObject* cam11 = nullptr;        // the look object (parent of the main camera)
  engine::GameObject* weapon1 = nullptr;      // the weapon rig
  engine::GameObject* mainCamera = nullptr;
  engine::GameObject* touchControls = nullptr;  // stick and buttons: hide this to hide them
  engine::GameObject* joystick = nullptr;       // "Move_Turn_Joystick"
  FPSPlayer* fpsPlayer = nullptr;
  FPSRigidBodyWalker* walker = nullptr;
  InputControl* input = nullptr;
  engine::Joystick* stick = nullptr;
  JoystickEvent* listener = nullptr;
  engine::Camera* camera = nullptr;
};

namespace scenes {

// Builds the rig into `scene` (call it inside the scene's builder). Also registers the player's
// section of `--dump-state`.
PlayerRig buildPlayerRig(engine::Scene& scene, const PlayerRigSetup& setup);

}  // namespace scenes
