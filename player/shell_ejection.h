// A spent case thrown from the weapon: the physics case flies and tumbles, a separate visible
// case follows it smoothly; it rides with the weapon briefly, bounces once with a sound and is
// removed after its time (or at once on a moving platform).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"

namespace engine {
class AudioClip;
class GameObject;
class Transform;
struct Collision;
}  // namespace engine

class FPSPlayer;
class FPSRigidBodyWalker;
class PlayerWeapons;
class WeaponBehavior;
class WorldRecenter;

class ShellEjection : public engine::Component {
 public:
  static constexpr float kRideTime = 0.35f;         // s with the weapon, standing
  static constexpr float kPlatformRideTime = 0.5f;  // s with the weapon, on a platform
  static constexpr float kMaxAngularSpeed = 100;    // radians per second
  static constexpr int kRestSteps = 15;  // steps lying still before a case leaves the simulation

  // Set by the weapon's "SpawnShell".
  engine::Ref<FPSPlayer> FPSPlayerComponent;
  engine::Ref<engine::GameObject> playerObj, gunObj, lerpShell;
  // Taken from the player when first activated.
  engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
  engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
  engine::Ref<WorldRecenter> WorldRecenterComponent;
  engine::Ref<WeaponBehavior> WeaponBehaviorComponent;

  engine::Vec3 tempPos{0}, tempRot{0};  // smoothed pose of the visible case
  std::vector<engine::AudioClip*> shellSounds;
  bool parentState = true;  // still rides with the weapon
  bool soundState = true;   // the bounce has not sounded yet
  float rotateAmt = 0.1f;
  float shellRotateSide = 0;
  float shellRemovalTime = 0;
  int shellDuration = 5;
  float startTime = 0;

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onCollisionEnter(const engine::Collision& collision) override;

 private:
  bool standingNormally() const;
  void release(bool fullVelocity);
  void removeBoth();
  void settle();

  int stillSteps_ = 0;
  bool resting_ = false;  // lies still: no longer simulated, the visible case stays put
};
