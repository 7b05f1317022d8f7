// The weapon rig's inventory: the slots (slot 0 empty hands) and which are owned, the weapon
// drawn at start, cycling and selecting with the switch routine and its timings, dropping the
// weapon (at death too), and keeping the rig at the camera. Only the current weapon is active.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

class CameraKick;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class Ironsights;
class WeaponBehavior;

class PlayerWeapons : public engine::Component {
 public:
  // After the camera has been placed this frame, so the rig follows it at once.
  static constexpr int kExecutionOrder = 50;
  static constexpr float kSwitchTime = 0.87f;        // s a switch blocks the inventory
  static constexpr float kSprintSwitchTime = 0.44f;  // s the sprint pose change blocks it
  static constexpr float kStartFreeze = 2;           // s after a level loads without input

  std::vector<engine::Ref<engine::GameObject>> weaponOrder;  // slot 0: empty hands
  int firstWeapon = 0;                                       // drawn at start
  int backupWeapon = 1;  // never dropped, not counted in totalWeapons
  int maxWeapons = 10;
  int totalWeapons = 0;
  int currentWeapon = 0;
  engine::Ref<WeaponBehavior> CurrentWeaponBehaviorComponent;
  float switchTime = 0;        // s, the last switch started
  float sprintSwitchTime = 0;  // s, stamped by the weapon's sprint pose
  bool switching = false;      // for 0.87 s after switchTime
  bool sprintSwitching = false;
  bool dropWeapon = false;  // just dropped: the next switch skips the backup weapon
  bool deadDropped = false;
  bool proneMove = false;  // declared; not used
  engine::Color waterMuzzleFlashColor{0.4f, 0.55f, 0.7f, 1};
  engine::AudioClip* changesnd = nullptr;
  engine::Prefab ammoGuiObj;  // the ammunition read-out
  engine::Ref<engine::GameObject> ammoGuiObjInstance;
  engine::Ref<engine::GameObject> playerObj, cameraObj, weaponObj;

  // Resolved at start.
  engine::Ref<InputControl> InputComponent;
  engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  engine::Ref<Ironsights> IronsightsComponent;
  engine::Ref<CameraKick> CameraKickComponent;

  void start() override;
  void update() override;
  void lateUpdate() override;

  // The switch routine (also started by pickups).
  engine::Routine SelectWeapon(int index);
  void DropWeapon(int weapon);
  void UpdateTotalWeapons();

  // The weapon in a slot, or null for an empty or missing slot.
  WeaponBehavior* weaponAt(int slot) const;
  bool owned(int slot) const;
  int slotCount() const { return static_cast<int>(weaponOrder.size()); }
  // The slot the switch button or the previous-weapon input would pick now; -1 for none.
  int nextSlot() const;
  int previousSlot() const;

  static void describe(engine::Methods<PlayerWeapons>& m);

 private:
  void resolveReferences();
  engine::Transform* mainCamTransform();
  bool inputBlocked() const;
  void handleInput();
  void pauseAudio();
  void startSelect(int index);
  void lowerCurrent(const FPSRigidBodyWalker* walker);
  void raise(WeaponBehavior& w, const FPSRigidBodyWalker* walker);
  void pointRigAt(WeaponBehavior& w);
  float throwStrength() const;
  engine::AudioSource* effectSource() const;

  engine::Ref<engine::GameObject> mainCam_;
  bool audioPaused = false;
};
