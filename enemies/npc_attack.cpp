/*
 * Fires a soldier's gun in bursts and deals out what each bullet does. A "Fire" message starts a
 * burst; update then keeps calling Fire, with shots at least fireRate apart, until the burst's
 * count is reached. Each shot is a ray aimed by the AI's last known player position, and the layer
 * it hits decides the push, the sparks and the damage. Fire and lateUpdate both rely on the
 * elapsed time that update refreshes first.
 */
#include "enemies/npc_attack.h"

#include "enemies/ai.h"
#include "enemies/character_damage.h"
#include "game/game_layers.h"
#include "game/sound_rule.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "player/fps_player.h"
#include "player/lean_collider_damage.h"

using engine::Time;
using engine::Vec3;

void NPCAttack::describe(engine::Methods<NPCAttack>& m) {
  m.message("Fire", &NPCAttack::Fire);
}

void NPCAttack::awake() {
  if (!AIComponent) AIComponent = getComponent<AI>();
  if (!hitParticles) hitParticles = getComponentInChildren<engine::ParticleEmitter>(true);
  if (engine::ParticleEmitter* sparks = hitParticles.get()) sparks->emitting = false;
  bulletsLeft = bulletsPerClip;
  // Ready at once: with fireRate 0.1 the last shot counts as fired at -0.2, so at time 0 already
  // 0.2 s have passed.
  shootStartTime = -2 * fireRate;
}

void NPCAttack::update() {
  shootElapsedTime = Time::time() - shootStartTime;
  if (shootElapsedTime >= fireRate) shooting = false;
  // With burstShots 3 and 2 extra shots drawn, the burst runs to 5; the else branch then clears
  // the count for the next one.
  if (!doneShooting && shotsFired < randShotsAmt + burstShots) {
    Fire();
    // One draw a burst, or its length would keep changing under way.
    if (!randBurstState) {
      // An empty range (randomShots 0) gives no extra shots.
      randShotsAmt = engine::Random::range(0, randomShots);
      randBurstState = true;
    }
  } else {
    shotsFired = 0;
    doneShooting = true;
    randBurstState = false;
  }
}

void NPCAttack::Fire() {
  if (bulletsLeft == 0) return;
  if (reloading) {
    shooting = false;
    return;
  }
  if (shooting) {
    // The next shot comes on a later call, once the rate has passed.
    if (shootElapsedTime >= fireRate) shooting = false;
    return;
  }
  FireOneShot();
  shootStartTime = Time::time();
  shooting = true;
  doneShooting = false;
}

void NPCAttack::FireOneShot() {
  AI* ai = AIComponent.get();
  if (!ai) {
    engine::logWarning(engine::str("NPCAttack: ", name(), " has no AI to aim with"));
    return;
  }
  const Vec3 own = transform().position();
  const Vec3 aim = ai->lastVisiblePlayerPosition +
                   Vec3(engine::Random::range(-inaccuracy, inaccuracy),
                        engine::Random::range(-inaccuracy, inaccuracy) - ai->eyeHeight * 0.5f,
                        engine::Random::range(-inaccuracy, inaccuracy));
  const Vec3 direction = aim - own;
  // Only the start is raised, not the direction, so the ray runs parallel to the line from own to
  // aim. With eyeHeight 0.4 the aim drops 0.2 and the ray gains 0.4: without scatter it passes 0.2
  // above lastVisiblePlayerPosition.
  const Vec3 origin = own + Vec3(0, ai->eyeHeight, 0);
  engine::RaycastHit hit;
  if (engine::Physics::raycast(origin, direction, hit, range)) {
    // Never the player's own body: its walker would not hold it still once he is dead, and a
    // burst would slide the corpse across the level.
    const int layer = hit.gameObject->layer();
    engine::Rigidbody* body = hit.rigidbody;
    if (body && layer != layers::kPlayer && layer != layers::kPlayerExtra) {
      // The direction keeps its full length, so a farther aim point pushes harder; a 0.02 s step
      // makes the divisor 2.
      body->addForceAtPosition(direction * force / (Time::fixedDeltaTime() * 100), hit.point);
    }
    sparkAt(hit);
    damageAmt = engine::Random::range(damage, damage * 2);
    damageByLayer(hit);
  }
  playShot();
  ++shotsFired;
  ++totalShots_;
  mFlashState = true;
  // Enabled so that update can carry on the burst and lateUpdate can show the flash.
  setEnabled(true);
}

void NPCAttack::sparkAt(const engine::RaycastHit& hit) {
  engine::ParticleEmitter* sparks = hitParticles.get();
  const int layer = hit.gameObject->layer();
  if (!sparks || layer == layers::kPlayer || layer == layers::kPlayerExtra ||
      layer == layers::kEnemy) {
    return;
  }
  sparks->transform().setPosition(hit.point);
  sparks->transform().setRotation(engine::fromToRotation(engine::vec3::up, hit.normal));
  sparks->emit();
}

void NPCAttack::damageByLayer(const engine::RaycastHit& hit) {
  engine::GameObject& struck = *hit.gameObject;
  switch (struck.layer()) {
    case layers::kPlayer:
    case layers::kPlayerExtra:
      if (auto* player = struck.getComponent<FPSPlayer>()) player->ApplyDamage(damageAmt);
      if (auto* lean = struck.getComponent<LeanColliderDamage>()) lean->ApplyDamage(damageAmt);
      break;
    case layers::kEnemy:
      // Soldiers hurt each other; a shot of theirs has no direction, only a shooter.
      if (auto* other = struck.getComponent<CharacterDamage>()) {
        // With no direction, a killing shot skips the sphere cast in pushRagdoll and throws the
        // chest away from this shooter.
        other->ApplyDamage(damageAmt, Vec3(0.0f), transform().position());
      }
      break;
    case layers::kFallingProps:
    case layers::kSightBlockProps:
      // Falling fruit, breakables, barrels and mines live in the world's folder: by name.
      struck.sendMessage("ApplyDamage", damageAmt, engine::SendMessageOptions::DontRequireReceiver);
      break;
    default:
      break;
  }
}

void NPCAttack::playShot() {
  auto* source = getComponent<engine::AudioSource>();
  if (!source) return;
  source->clip = firesnd;
  source->pitch = engine::Random::range(fireSndRandPitch, 1.0f);
  if (!SoundRule::effectsOn() || !firesnd) return;
  // The shot is meant at 0.9 whatever the source's own volume; a muted one stays silent.
  const float scale = source->volume > 0 ? kShotVolume / source->volume : 0.0f;
  // At a source volume of 0.5 the scale is 1.8, which brings the shot back to 0.9.
  source->playOneShot(firesnd, scale);
}

void NPCAttack::lateUpdate() {
  engine::MeshRenderer* flash = muzzleFlash.get();
  if (!flash) return;
  if (shootElapsedTime < fireRate / 3) {
    // The flag marks a flash still to be shown. A shot fired from update leaves the old elapsed
    // time in place, so its flash waits for the next frame; with fireRate 0.09 it goes off once
    // 0.03 s have passed.
    if (mFlashState) {
      flash->setEnabled(true);
      mFlashState = false;
    }
  } else if (!mFlashState) {
    flash->setEnabled(false);
  }
}
