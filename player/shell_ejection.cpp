/*
 * Carries one spent case from ejection to removal. It starts parented to the weapon; each physics
 * step then decides whether that ride is over, and on release the case can take on the player's
 * velocity. After that the steps only watch for it to come to rest. Between steps the visible case
 * chases the physics pose through a smoothed position and rotation. The removal time fixed at the
 * start is tested before any other state, so it also ends cases that still ride or already lie
 * still.
 */
#include "player/shell_ejection.h"

#include "game/game_layers.h"
#include "game/sound_rule.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/player_weapons.h"
#include "player/weapon_behavior.h"
#include "player/world_recenter.h"

void ShellEjection::start() {
  if (engine::GameObject* player = playerObj.get()) {
    FPSWalkerComponent = player->getComponent<FPSRigidBodyWalker>();
    WorldRecenterComponent = player->getComponent<WorldRecenter>();
    if (!FPSPlayerComponent) FPSPlayerComponent = player->getComponent<FPSPlayer>();
  }
  if (FPSPlayer* p = FPSPlayerComponent.get()) PlayerWeaponsComponent = p->PlayerWeaponsComponent;
  if (PlayerWeapons* inventory = PlayerWeaponsComponent.get()) {
    WeaponBehaviorComponent = inventory->CurrentWeaponBehaviorComponent;
  }
  const WeaponBehavior* w = WeaponBehaviorComponent.get();
  const float step = engine::Time::fixedDeltaTime();
  // The weapon's value is scaled by the physics step: at 0.02 s it is divided by 2, so 0.25
  // becomes 0.125.
  shellRotateSide = w ? w->shellRotateSide / (step * 100) : 0.0f;
  if (w) shellDuration = w->shellDuration;
  startTime = engine::Time::time();
  if (engine::GameObject* gun = gunObj.get()) {
    transform().setParent(&gun->transform(), true);
    if (engine::GameObject* visible = lerpShell.get()) {
      visible->transform().setParent(&gun->transform(), true);
    }
  }
  shellRemovalTime = startTime + static_cast<float>(shellDuration);
  // Both smoothed values start at the real pose. Left at their zero defaults, the visible case
  // would sweep in from the world origin during the first frames.
  tempPos = transform().position();
  tempRot = transform().eulerAngles();
  if (engine::GameObject* visible = lerpShell.get()) visible->transform().setPosition(tempPos);
  rotateAmt = 0.1f;
  if (auto* body = getComponent<engine::Rigidbody>()) {
    body->setMaxAngularVelocity(kMaxAngularSpeed);
    body->addTorque(transform().up() *
                    (engine::Random::range(0.175f, rotateAmt) * shellRotateSide));
  }
}

void ShellEjection::update() {
  engine::GameObject* visible = lerpShell.get();
  if (!visible || resting_) return;
  // Frames of 1/64 s or longer give 1, so the visible case lands exactly on the physics pose; at
  // 120 frames per second the factor is about 0.53 and it trails a little.
  const float t = engine::mathf::clamp01(64 * engine::Time::deltaTime());
  const engine::Vec3 target = transform().position();
  const engine::Vec3 angles = transform().eulerAngles();
  tempPos = engine::lerp(tempPos, target, t);
  // Each axis goes the short way round: from 350 to 10 degrees it passes through 0 instead of
  // turning back through 180.
  tempRot = {engine::mathf::lerpAngle(tempRot.x, angles.x, t),
             engine::mathf::lerpAngle(tempRot.y, angles.y, t),
             engine::mathf::lerpAngle(tempRot.z, angles.z, t)};
  visible->transform().setPosition(tempPos);
  visible->transform().setEulerAngles(tempRot);
}

// Reads the player's parent to choose which ride rule applies. Without a recenter component, or
// with removePrefabRoot set, normal means no parent at all; otherwise the parent must be the
// walker's mainObj. A missing player counts as normal, but a missing walker or mainObj in the
// second case does not.
bool ShellEjection::standingNormally() const {
  const engine::GameObject* player = playerObj.get();
  if (!player) return true;
  const engine::Transform* parent = player->transform().parent();
  const WorldRecenter* recenter = WorldRecenterComponent.get();
  if (!recenter || recenter->removePrefabRoot) return parent == nullptr;
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  const engine::GameObject* mainObj = walker ? walker->mainObj.get() : nullptr;
  return parent && mainObj && parent == &mainObj->transform();
}

// Detaches both cases, then adds the player's velocity to the physics one. With fullVelocity the
// whole vector is passed on; without it the vertical part is dropped, and nothing is added while
// the walker has sprintActive or canRun set.
void ShellEjection::release(bool fullVelocity) {
  transform().setParent(nullptr, true);
  if (engine::GameObject* visible = lerpShell.get()) visible->transform().setParent(nullptr, true);
  // Cleared before the early returns below, so a case that gets no velocity still moves on to
  // settle() in the next step.
  parentState = false;
  auto* body = getComponent<engine::Rigidbody>();
  const engine::GameObject* player = playerObj.get();
  auto* playerBody = player ? player->getComponent<engine::Rigidbody>() : nullptr;
  if (!body || !playerBody) return;
  engine::Vec3 v = playerBody->velocity();
  if (!fullVelocity) {
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    if (walker && (walker->sprintActive || walker->canRun)) return;
    v.y = 0;
  }
  // VelocityChange adds the vector directly, so the mass of the case plays no part.
  body->addForce(v, engine::ForceMode::VelocityChange);
}

// The visible case is an object of its own, so destroying only this one would leave it behind.
void ShellEjection::removeBoth() {
  if (engine::GameObject* visible = lerpShell.get()) engine::destroy(visible);
  engine::destroy(&gameObject());
}

void ShellEjection::fixedUpdate() {
  const float now = engine::Time::time();
  if (now > shellRemovalTime) {
    removeBoth();
    return;
  }
  if (!parentState) {
    settle();
    return;
  }
  if (standingNormally()) {
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    const PlayerWeapons* inventory = PlayerWeaponsComponent.get();
    // Any one of these ends the ride: the time is up, the weapon is being changed, the player
    // sprints, or the player crawls while prone.
    const bool leave = now - startTime > kRideTime || (inventory && inventory->switching) ||
                       (walker && walker->sprintActive && !walker->cancelSprint) ||
                       (walker && walker->prone && walker->moving && walker->grounded);
    if (leave) release(false);
  } else if (now - startTime > kPlatformRideTime) {
    // Off the normal parent only time ends the ride, and the case keeps the full velocity so that
    // it moves along with whatever carries the player.
    release(true);
  }
}

// Cases pile up where the player stands, and each one removed wakes those around it, so they
// would never sleep; one that lies still leaves the simulation (it stays where it lies).
void ShellEjection::settle() {
  if (resting_) return;
  auto* body = getComponent<engine::Rigidbody>();
  if (!body) return;
  const bool still = engine::magnitude(body->velocity()) < 0.02f &&
                     engine::magnitude(body->angularVelocity()) < 0.2f;
  // The still steps must follow one another; a single faster step starts the count again, so the
  // slow top of a bounce does not pass for rest. At 0.02 s per step, 15 steps are 0.3 s.
  stillSteps_ = still ? stillSteps_ + 1 : 0;
  if (stillSteps_ < kRestSteps) return;
  // Has to come before resting_ is set, because update() returns at once after that.
  update();  // the visible case takes the final pose
  resting_ = true;
  body->setEnabled(false);
  if (auto* collider = getComponent<engine::Collider>()) collider->setEnabled(false);
}

void ShellEjection::onCollisionEnter(const engine::Collision& collision) {
  if (soundState) {
    if (!shellSounds.empty() && SoundRule::effectsOn()) {
      const auto i =
          static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(shellSounds.size())));
      if (shellSounds[i]) {
        engine::AudioSource::playClipAtPoint(shellSounds[i], transform().position());
      }
    }
    // Cleared by the first contact even when no clip was played, so later bounces stay silent in
    // every case.
    soundState = false;
  }
  if (collision.gameObject && collision.gameObject->layer() == layers::kMovingPlatform) {
    removeBoth();
  }
}
