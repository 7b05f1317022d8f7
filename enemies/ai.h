// An enemy soldier's mind: stands watch or walks its route, sees and hears the player, closes
// in, turns to face him and pulls the trigger ("Fire" to its NPCAttack). Distances in metres,
// speeds in metres per second, angles in degrees, times in seconds of game time.
#pragma once

#include "game/game_layers.h"
#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"

namespace engine {
class Animation;
class CharacterController;
class GameObject;
}  // namespace engine

class AutoWayPoint;
class FPSRigidBodyWalker;
class PlayerWeapons;
class WeaponBehavior;

class AI : public engine::Component {
 public:
  // Layers that block a soldier's sight: 10 and 19.
  static constexpr int kSightMask = (1 << layers::kSightBlock) | (1 << layers::kSightBlockProps);
  static constexpr float kSightInterval = 0.75f;  // between sight tests on watch and on patrol
  static constexpr float kSearchTime = 3;         // search left after losing sight
  static constexpr float kFade = 0.3f;            // every clip change cross-fades this long

  engine::Ref<engine::GameObject> waypointgroup;  // the route's parent; goes when he dies
  engine::Ref<engine::GameObject> playerObj;
  engine::Ref<FPSRigidBodyWalker> FPSWalker;  // stance and lean
  engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
  engine::Ref<WeaponBehavior> WeaponBehaviorComponent;  // refreshed while listening
  engine::Ref<engine::CharacterController> controller;
  engine::Ref<engine::GameObject> objectWithAnims;  // holds "idle", "walk", "run", "shoot"

  float randomSpawnChance = 1;  // chance of staying in the level at each enabling
  float runSpeed = 6;           // chasing and searching
  float walkSpeed = 1;          // patrolling at a walk; above it the run clip plays
  float walkAnimSpeed = 1;
  float runAnimSpeed = 1;
  float speedAmt = 1;  // what MoveTowards moves at
  float pushPower = 5;
  float rotationSpeed = 5;
  bool targetPlayer = true;  // false: layer 9 and no target unless one is given
  float shootRange = 15;
  float attackRange = 30;  // sight: x6 once on hearing gunfire, x3 per hit taken
  float listenRange = 30;
  float shotDuration = 0;  // base of the random pause after a shot
  float shootAnimSpeed = 1;
  float attackRangeAmt = 30;   // sight after the stance modifier, as of the last test
  float sneakRangeMod = 0.4f;  // crouching; x0.75 more when prone
  float shootAngle = 3;
  float dontComeCloserRange = 5;
  float delayShootTime = 0.35f;  // from the "shoot" clip's start to the shot
  float eyeHeight = 0.4f;        // sight lines start 1 m above this; the muzzle is at it
  float pickNextWaypointDistance = 2;
  engine::Ref<engine::GameObject> target;  // normally the player

  float lastSearchTime = 0;
  float targetDistance = 0;
  bool pursueTarget = false;  // the last sight line went to the lean point, not the body
  engine::Vec3 lastVisiblePlayerPosition{0.0f};  // 0.25 below where he was last seen
  float timeout = kSearchTime;
  bool heardPlayer = false;  // once: never cleared
  bool doPatrol = true;
  bool patrolOnce = false;  // walk the route once, then stand watch at its end
  bool walkOnPatrol = true;
  engine::Ref<AutoWayPoint> curWayPoint;
  engine::Ref<AutoWayPoint> firstWayPoint;
  int searchMask = 0;  // kSightMask once enabled
  bool countBackwards = false;

  void onEnable() override;
  void onControllerColliderHit(const engine::ControllerColliderHit& hit) override;

  bool CanSeeTarget();
  // One step towards the point on the ground; true once within half a metre of it.
  bool MoveTowards(const engine::Vec3& position);
  void RotateTowards(const engine::Vec3& position);
  void SetSpeed(float speed);
  AutoWayPoint* PickNextWaypoint(AutoWayPoint* currentWaypoint);
  void DestroyWaypoint();

  engine::Routine StandWatch();
  engine::Routine Patrol();
  engine::Routine AttackPlayer();
  // One step of the search, run by AttackPlayer each frame it cannot see the player.
  void SearchPlayer(const engine::Vec3& position);
  engine::Routine Shoot();

  // True when the last enabling took him out of the level by his spawn chance.
  bool withdrawn() const { return withdrawn_; }
  // Shots this soldier's routine has triggered (for the state dump and the tests).
  int shotsTriggered() const { return shotsTriggered_; }

  static void describe(engine::Methods<AI>& m);

 private:
  void findPlayer();
  void setUpClips();
  void crossFade(engine::Name clip);
  bool sightTestDue();
  bool grounded() const;
  void fall();
  float shootClipLength() const;
  engine::Vec3 leanPoint() const;

  engine::Ref<engine::Animation> clips_;  // objectWithAnims's, found when enabled
  bool withdrawn_ = false;
  int shotsTriggered_ = 0;
};
