/*
 * Drives a soldier with coroutines: he stands watch or walks a route, runs at a target he sees,
 * shoots, and searches for a while after losing it. onEnable() finds the player and the clips,
 * then starts StandWatch() or Patrol(). Either awaits AttackPlayer(), which awaits Shoot(), so the
 * outer routine pauses until the inner one ends. They share fields: CanSeeTarget() sets the attack
 * range and pursueTarget, speedAmt must be set before MoveTowards() reads it, and timeout counts
 * the search down.
 */
#include "enemies/ai.h"

#include <cmath>

#include "enemies/auto_way_point.h"
#include "platform/anim/animation.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/controller_collider_hit.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "player/camera_kick.h"
#include "player/fps_rigid_body_walker.h"
#include "player/player_weapons.h"
#include "player/weapon_behavior.h"

using engine::GameObject;
using engine::Routine;
using engine::Time;
using engine::Vec3;

namespace {

constexpr float kLeanThreshold = 0.1f;
constexpr float kSeenHeightDrop = 0.25f;
constexpr float kArrived = 0.5f;     // MoveTowards: close enough to a point
constexpr float kFacingDone = 0.1f;  // RotateTowards: too close to turn towards
constexpr float kPushDownLimit = -0.3f;
constexpr float kListenRangeGrowth = 6;

// Only the turn about the vertical: soldiers stay upright whatever they look at.
engine::Quat yawOnly(const engine::Quat& q) {
  return engine::euler(0, engine::eulerAngles(q).y, 0);
}

// A turn that changes nothing is not written: each write marks the whole body as moved.
void turnTo(engine::Transform& t, const engine::Quat& q) {
  // A quaternion and its negative are the same turn, hence the absolute value: near 1 means
  // nothing would change.
  if (std::fabs(glm::dot(t.rotation(), q)) < 1.0f - 1e-7f) t.setRotation(q);
}

const engine::Name kIdle("idle"), kWalk("walk"), kRun("run"), kShoot("shoot");

Vec3 flat(Vec3 v) {
  v.y = 0;
  return v;
}

}  // namespace

void AI::describe(engine::Methods<AI>& m) {
  m.routine("StandWatch", &AI::StandWatch);
  m.routine("Patrol", &AI::Patrol);
  m.routine("AttackPlayer", &AI::AttackPlayer);
  m.routine("Shoot", &AI::Shoot);
  m.message("DestroyWaypoint", &AI::DestroyWaypoint);
}

void AI::onEnable() {
  if (AutoWayPoint* first = firstWayPoint.get()) {
    engine::Transform* parent = first->transform().parent();
    waypointgroup = parent ? &parent->gameObject() : nullptr;
  }
  timeout = kSearchTime;
  withdrawn_ = false;
  // The chance is not clamped: 1 or more always stays, 0 or less always goes.
  if (engine::Random::value() > randomSpawnChance) {
    // Set before the destroy call, and the early return leaves him without a routine, a target or
    // clips.
    withdrawn_ = true;
    engine::destroy(&gameObject());
    return;
  }
  searchMask = kSightMask;
  // Must come before setUpClips(), which looks for the animation on this object.
  if (!objectWithAnims) objectWithAnims = &gameObject();
  setUpClips();
  findPlayer();
  controller = getComponent<engine::CharacterController>();
  if (!controller) engine::logWarning(engine::str("AI: ", name(), " has no character controller"));
  attackRangeAmt = attackRange;
  crossFade(kIdle);
  // Needs findPlayer() to have run. A target that is already set is kept.
  if (!target && playerObj && targetPlayer) target = playerObj.get();
  if (doPatrol) {
    curWayPoint = firstWayPoint;
    startRoutine(Patrol());
  } else {
    startRoutine(StandWatch());
  }
  if (!targetPlayer) gameObject().setLayer(layers::kFallingProps);
}

void AI::setUpClips() {
  auto* anim = objectWithAnims ? objectWithAnims->getComponent<engine::Animation>() : nullptr;
  clips_ = anim;
  if (!anim) return;
  anim->setWrapMode(engine::WrapMode::Loop);
  if (engine::AnimationState* s = anim->state("shoot")) {
    s->wrapMode = engine::WrapMode::Once;
    s->speed = shootAnimSpeed;
  }
  // The loops share a layer of their own, apart from the shot: Shoot() fades in the shot and then,
  // through SetSpeed(0), idle as well.
  for (const char* loop : {"idle", "walk", "run"}) {
    if (engine::AnimationState* s = anim->state(loop)) s->layer = -1;
  }
  if (engine::AnimationState* s = anim->state("walk")) s->speed = walkAnimSpeed;
  if (engine::AnimationState* s = anim->state("run")) s->speed = runAnimSpeed;
  anim->stop();
}

// Goes from the main camera's CameraKick to the player, his weapons and his walker. If the camera
// has none, onEnable() gets no player from here, and without a target CanSeeTarget() stays false.
void AI::findPlayer() {
  engine::Camera* main = engine::Camera::main();
  CameraKick* kick = main ? main->gameObject().getComponent<CameraKick>() : nullptr;
  if (!kick) {
    engine::logWarning(
        engine::str("AI: ", name(), " finds no player (no CameraKick on the main camera)"));
    return;
  }
  playerObj = kick->playerObj;
  GameObject* weapons = kick->weaponObj.get();
  PlayerWeaponsComponent = weapons ? weapons->getComponentInChildren<PlayerWeapons>(true) : nullptr;
  GameObject* player = playerObj.get();
  FPSWalker = player ? player->getComponent<FPSRigidBodyWalker>() : nullptr;
}

void AI::crossFade(engine::Name clip) {
  engine::Animation* anim = clips_.get();
  // A model may lack a clip; he then keeps the pose he has.
  if (anim && anim->state(clip)) anim->crossFade(clip, kFade);
}

// Picks the clip from the real speed, so exactly walkSpeed still walks. With walkSpeed 3, a run of
// 6 halved by a turn plays the walk.
void AI::SetSpeed(float speed) {
  if (speed > walkSpeed) {
    crossFade(kRun);
  } else if (speed > 0) {
    crossFade(kWalk);
  } else {
    crossFade(kIdle);
  }
}

// Gives the world origin when there is no lean object. AttackPlayer() asks for it when
// pursueTarget is set, which CanSeeTarget() does after finding that object.
Vec3 AI::leanPoint() const {
  FPSRigidBodyWalker* walker = FPSWalker.get();
  GameObject* lean = walker ? walker->leanObj.get() : nullptr;
  return lean ? lean->transform().position() : Vec3(0.0f);
}

// More than a question: it also refreshes attackRangeAmt and targetDistance, may set heardPlayer,
// and on success says through pursueTarget which point was seen.
bool AI::CanSeeTarget() {
  FPSRigidBodyWalker* walker = FPSWalker.get();
  // Starts from the full range on each call, so the cuts don't pile up. With attackRange 100 and
  // sneakRangeMod 0.4, a crouched player is seen within 40 and a prone one within 30.
  attackRangeAmt = attackRange;
  if (walker && walker->crouched) {
    attackRangeAmt = attackRange * sneakRangeMod;
  } else if (walker && walker->prone) {
    attackRangeAmt = attackRange * sneakRangeMod * 0.75f;
  }
  GameObject* t = target.get();
  if (!t) return false;
  const Vec3 own = transform().position();
  const Vec3 goal = t->transform().position();
  targetDistance = engine::distance(own, goal);

  if (!heardPlayer && targetDistance < listenRange) {
    PlayerWeapons* weapons = PlayerWeaponsComponent.get();
    WeaponBehaviorComponent = weapons ? weapons->CurrentWeaponBehaviorComponent.get() : nullptr;
    WeaponBehavior* weapon = WeaponBehaviorComponent.get();
    // A loud shot within listenRange is noticed without a line of sight. heardPlayer lets the
    // range grow here once: 20 becomes 120 and stays so.
    if (weapon && weapon->shooting && !weapon->silentShots) {
      heardPlayer = true;
      attackRange *= kListenRangeGrowth;  // counts from the next test on
    }
  }

  if (targetDistance > attackRangeAmt) return false;
  const Vec3 eye = own + transform().up() * (eyeHeight + 1.0f);
  GameObject* lean = walker ? walker->leanObj.get() : nullptr;
  // The lean point is tried first: a player leaning round a corner shows it while his body is
  // still covered, and the soldier then goes for that point.
  if (walker && std::fabs(walker->leanAmt) > kLeanThreshold && lean &&
      !engine::Physics::linecast(eye, lean->transform().position(), searchMask)) {
    pursueTarget = true;
    return true;
  }
  if (!engine::Physics::linecast(eye, goal, searchMask)) {
    pursueTarget = false;
    return true;
  }
  return false;
}

bool AI::MoveTowards(const Vec3& position) {
  const Vec3 offset = flat(position - transform().position());
  // Height is left out, so a point above or below him counts as reached. Returning here also keeps
  // a zero offset from the direction maths below.
  if (engine::magnitude(offset) < kArrived) {
    SetSpeed(0);
    return true;
  }
  const engine::Quat look = engine::lookRotation(offset);
  turnTo(transform(),
         yawOnly(engine::slerp(transform().rotation(), look, rotationSpeed * Time::deltaTime())));
  const Vec3 forward = transform().forward();
  // Slows him while he faces away: 60 degrees off gives half speed, and 90 or more gives none, so
  // he turns on the spot instead of walking in a wide curve.
  const float speedModifier = engine::mathf::clamp01(glm::dot(forward, engine::normalized(offset)));
  if (engine::CharacterController* c = controller.get()) {
    c->simpleMove(forward * speedAmt * speedModifier);
  }
  SetSpeed(speedAmt * speedModifier);
  return false;
}

// Turns in place, at ten times the rate of MoveTowards().
void AI::RotateTowards(const Vec3& position) {
  SetSpeed(0);
  const Vec3 direction = flat(position - transform().position());
  if (engine::magnitude(direction) < kFacingDone) return;
  const engine::Quat look = engine::lookRotation(direction);
  transform().setRotation(
      yawOnly(engine::slerp(transform().rotation(), look, rotationSpeed * Time::deltaTime() * 10)));
}

// Walks the route to and fro: with 4 links the numbers go 1, 2, 3, 4, 3, 2, 1, 2. countBackwards
// remembers the direction between calls.
AutoWayPoint* AI::PickNextWaypoint(AutoWayPoint* current) {
  if (!current) return nullptr;
  // Done before the number and links are read, so both come from the same state of the route.
  AutoWayPoint::RebuildIfDue();
  const int number = current->waypointNumber;
  const auto& links = current->connected;
  // Numbers start at 1, so the last point's number equals the count of links.
  const bool atLast = number == static_cast<int>(links.size());
  for (auto it = links.rbegin(); it != links.rend(); ++it) {
    AutoWayPoint* m = it->get();
    if (!m) continue;
    if (countBackwards) {
      if (number - 1 == 0) {
        if (m->waypointNumber == 2) {
          countBackwards = false;
          return m;
        }
      } else if (m->waypointNumber == number - 1) {
        return m;
      }
    } else if (atLast) {
      if (m->waypointNumber == number - 1) {
        countBackwards = true;
        return m;
      }
    } else if (m->waypointNumber == number + 1) {
      return m;
    }
  }
  // When no link has the wanted number he keeps his present point.
  return current;
}

void AI::DestroyWaypoint() {
  if (!firstWayPoint) return;
  // Takes the whole group, not one point; a routine walking it must look its waypoint up again, as
  // Patrol() does on each step.
  if (GameObject* group = waypointgroup.get()) engine::destroy(group);
}

void AI::onControllerColliderHit(const engine::ControllerColliderHit& hit) {
  engine::Rigidbody* body = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
  if (!body || body->isKinematic()) return;
  if (body->gameObject().layer() == layers::kPlayer) return;
  // A push that goes mostly down means he is standing on the thing, which must not be shoved from
  // under him.
  if (hit.moveDirection.y < kPushDownLimit) return;
  // Sets the speed outright instead of adding to it, so repeated hits don't build it up.
  body->setVelocity(Vec3(hit.moveDirection.x, 0, hit.moveDirection.z) * pushPower);
}

// A true answer uses up the turn: the time is noted at once. Callers ask it just before
// CanSeeTarget() to space out the line tests.
bool AI::sightTestDue() {
  const float now = Time::time();
  if (now <= lastSearchTime + kSightInterval) return false;
  lastSearchTime = now;
  return true;
}

// False without a controller, so StandWatch() and Patrol() then make no sight tests.
bool AI::grounded() const {
  engine::CharacterController* c = controller.get();
  return c && c->isGrounded();
}

void AI::fall() {
  if (engine::CharacterController* c = controller.get()) c->simpleMove(-transform().up());
}

// Has no way out of its loop, so a routine that awaits it has ended its own work.
Routine AI::StandWatch() {
  while (true) {
    crossFade(kIdle);
    if (grounded()) {
      if (sightTestDue() && CanSeeTarget()) co_await AttackPlayer();
    } else {
      fall();
    }
    co_await engine::waitFixedStep();
  }
}

Routine AI::Patrol() {
  while (true) {
    // The route may go while he walks it (a comrade's death takes his route with him).
    AutoWayPoint* waypoint = curWayPoint.get();
    if (!waypoint) {
      co_await StandWatch();
      co_return;
    }
    AutoWayPoint::RebuildIfDue();
    // Copied before the possible fight below: the waypoint may be destroyed during it, and the
    // walk at the end of the step uses this copy.
    const Vec3 waypointPosition = waypoint->transform().position();
    const bool reached =
        engine::distance(transform().position(), waypointPosition) < pickNextWaypointDistance;
    const bool routeEnd = waypoint->waypointNumber == static_cast<int>(waypoint->connected.size());
    // With patrolOnce the last point is final: he walks up to it and stands watch there.
    if (routeEnd && patrolOnce) {
      if (reached) {
        co_await StandWatch();
        co_return;
      }
    } else if (reached) {
      curWayPoint = PickNextWaypoint(waypoint);  // this step still walks to the old point
    }
    if (grounded()) {
      if (target && sightTestDue() && CanSeeTarget()) co_await AttackPlayer();
    } else {
      fall();
    }
    // Set after the fight, since AttackPlayer() leaves its own value in speedAmt.
    speedAmt = walkOnPatrol ? walkSpeed : runSpeed;
    MoveTowards(waypointPosition);
    co_await engine::waitFixedStep();
  }
}

// Runs while the target is seen or the search time lasts, then returns to the watch or route that
// awaited it. It steps once a frame, not once a physics step.
Routine AI::AttackPlayer() {
  while (true) {
    if (CanSeeTarget()) {
      GameObject* t = target.get();
      if (!t) {
        speedAmt = walkSpeed;
        co_return;
      }
      lastVisiblePlayerPosition = pursueTarget ? leanPoint() : t->transform().position();
      lastVisiblePlayerPosition.y -= kSeenHeightDrop;
      const float distance = engine::distance(transform().position(), t->transform().position());
      if (distance > attackRangeAmt) {
        speedAmt = walkSpeed;
        co_return;
      }
      speedAmt = runSpeed;
      // Each sighting refills the search time, so the countdown runs from the last one.
      timeout = kSearchTime;
      // Inside this range he stops advancing and just turns to face the target.
      if (distance > dontComeCloserRange) {
        MoveTowards(lastVisiblePlayerPosition);
      } else {
        RotateTowards(lastVisiblePlayerPosition);
      }
      const float angle = engine::angleBetween(
          transform().forward(), flat(lastVisiblePlayerPosition - transform().position()));
      // Both range and aim must fit; he neither moves nor turns by this routine until Shoot() has
      // ended.
      if (distance < shootRange && angle < shootAngle) co_await Shoot();
    } else if (timeout > 0) {
      speedAmt = runSpeed;
      SearchPlayer(lastVisiblePlayerPosition);
    } else if (!CanSeeTarget()) {
      // Reached when the time is up and a second look fails too. If that look succeeds, he carries
      // on next frame.
      speedAmt = walkSpeed;
      co_return;
    }
    co_await engine::nextFrame();
  }
}

void AI::SearchPlayer(const Vec3& position) {
  // Looks again first: if the target has just come into view, he takes no step towards the old
  // spot and no time is spent.
  if (timeout <= 0 || CanSeeTarget()) return;
  MoveTowards(position);
  // The search time runs out there too: one who reached the spot would otherwise wait on it
  // for ever instead of going back to his route.
  timeout -= Time::deltaTime();
}

float AI::shootClipLength() const {
  const engine::Animation* anim = clips_.get();
  const engine::AnimationState* s = anim ? anim->state(kShoot) : nullptr;
  // One second stands in for a missing clip, so Shoot() keeps its rhythm.
  return s ? s->length() : 1.0f;
}

Routine AI::Shoot() {
  crossFade(kShoot);
  speedAmt = 0;
  SetSpeed(0);
  // The shot waits for this point in the clip and then goes off without another sight test.
  co_await engine::waitSeconds(delayShootTime);
  ++shotsTriggered_;
  broadcastMessage("Fire", {}, engine::SendMessageOptions::DontRequireReceiver);
  const float rest = engine::Random::range(shotDuration, shotDuration + 0.75f);
  // The delay cancels out, so the whole takes clip plus rest. With a clip of 1 s, a delay of 0.3
  // and shotDuration 0.5, he fires at 0.3 s and is done between 1.5 and 2.25 s.
  co_await engine::waitSeconds(shootClipLength() - delayShootTime + rest);
}
