// One shot of the weapon: its sound, recoil and rays, what a ray hit, the muzzle flash and the
// spent case.
#include <cmath>

#include "game/game_layers.h"
#include "game/sound_rule.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "player/damage_message.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/player_weapons.h"
#include "player/shell_ejection.h"
#include "player/smooth_mouse_look.h"
#include "player/weapon_behavior.h"
#include "player/weapon_clips.h"
#include "player/weapon_effects.h"

namespace {

const engine::Name kFire("Fire");
const engine::Name kApplyDamage("ApplyDamage");

constexpr int kTriggersPassed = 4;  // trigger volumes a shot may pass through

// Each ray of a shot is as long as the weapon's range; a shot through water continues as far.
// Trigger volumes (pick-ups, zones) are no surfaces: the ray goes on through them, except into
// water, which a shot hits and passes under.
bool ray(const engine::Vec3& origin, const engine::Vec3& dir, engine::RaycastHit& hit, float range,
         int mask) {
  // At unit length, the range and the hit distances are in the same units.
  const engine::Vec3 d = engine::normalized(dir);
  engine::Vec3 from = origin;
  float left = range;
  // Five casts at most: four may end in a trigger volume, and a fifth that does counts as a miss.
  for (int i = 0; i <= kTriggersPassed; ++i) {
    if (!engine::Physics::raycast(from, d, hit, left, mask)) return false;
    const bool trigger = hit.collider && hit.collider->isTrigger();
    if (!trigger || (hit.gameObject && hit.gameObject->compareTag("Water"))) {
      // Restores the distance from the shot's origin. With a range of 100 and a trigger at 30, 70
      // is left; a hit 20 further on becomes 20 + 30 = 50.
      hit.distance += range - left;
      return true;
    }
    // A ray that starts inside a collider does not hit it, so the next one starts in the volume.
    left -= hit.distance;
    from = hit.point;
  }
  return false;
}

}  // namespace

// Guns spend a round and kick before their rays go out, while melee weapons first wait for the
// swing. Both then cast one ray per projectile, each with its own spread.
engine::Routine WeaponBehavior::FireOneShot() {
  if (!canShoot) co_return;
  engine::log("可以射击");
  if (fireSnd) {
    engine::log("有声音");
    engine::log(engine::str("声音名：", fireSnd->name()));
  }
  engine::log(engine::str("取声音值：", SoundRule::effectsOn() ? 1 : 0));
  if (engine::AudioSource* source = firefx.get()) {
    const float scale = engine::Time::timeScale();
    // A slight random drop in pitch varies repeated shots, and the time scale slows the sound with
    // the game: at half speed it lies between 0.48 and 0.5.
    source->pitch = engine::Random::range(0.96f * scale, scale);
    if (SoundRule::effectsOn() && fireSnd) {
      source->playOneShot(fireSnd, 1.0f);
      engine::log(engine::str("声音：", source->volume));
    }
  }
  // Counts flesh hits within this shot, so it must be cleared before the first ray.
  hitCount = 0;
  if (isGun()) {
    weapon_clips::crossFade(weapon_clips::of(weaponMesh.get()), kFire, fireAnimSpeed, 0.35f);
    WeaponKick();
    // One round per shot, however many projectiles it sends out.
    bulletsLeft -= 1;
    if (burstFire) ++burstShotsFired;
  } else {
    co_await meleeSwing();
  }
  engine::Transform* cam = mainCamTransform();
  // Read after the swing's wait, so a melee hit starts from where the player is by then. Without a
  // camera the weapon's own position serves.
  const engine::Vec3 origin = cam ? cam->position() : transform().position();
  for (int i = 0; i < projectileCount; ++i) {
    const engine::Vec3 d = SprayDirection();
    if (isGun()) {
      castGunRay(origin, d);
    } else {
      castMeleeRay(origin, d);
    }
  }
}

// Alternates left and right swings through swingSide, on the camera and the model together. The
// caller awaits it, so the blow lands meleeSwingDelay after the animation starts.
engine::Routine WeaponBehavior::meleeSwing() {
  engine::GameObject* cam = mainCam_.get();
  engine::Animation* camClips = weapon_clips::of(cam);
  engine::Animation* model = weapon_clips::of(weaponMesh.get());
  if (!swingSide) {
    weapon_clips::crossFade(camClips, "CameraMeleeSwingLeft", 1.6f, 0.35f);
    weapon_clips::crossFade(model, "MeleeSwingLeft", fireAnimSpeed, 0.1f);
    swingSide = true;
  } else {
    weapon_clips::crossFade(camClips, "CameraMeleeSwingRight", 1.7f, 0.35f);
    weapon_clips::crossFade(model, "MeleeSwingRight", fireAnimSpeed, 0.1f);
    swingSide = false;
  }
  co_await engine::waitSeconds(meleeSwingDelay);
}

void WeaponBehavior::castGunRay(const engine::Vec3& origin, const engine::Vec3& dir) {
  engine::RaycastHit hit;
  if (!ray(origin, dir, hit, range, bulletMask)) return;
  HitObject(hit, dir);
  // A shot into water goes on under the surface.
  if (hit.gameObject && hit.gameObject->compareTag("Water")) {
    engine::RaycastHit below;
    // Starts at the surface point with liquidMask in place of bulletMask. HitObject can therefore
    // run twice for one ray: once for the water, once for what lies below.
    if (ray(hit.point, dir, below, range, liquidMask)) HitObject(below, dir);
  }
}

// Sweeps a sphere first, so a blow need not be aimed exactly, and tries a thin ray only if the
// sphere finds nothing. One hit at most is passed on.
void WeaponBehavior::castMeleeRay(const engine::Vec3& origin, const engine::Vec3& dir) {
  const engine::CapsuleCollider* body = capsule.get();
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  // A third of the player's capsule radius: 0.3 gives 0.1, the same as the value used without a
  // capsule.
  const float radius = body ? body->radius() / 3 : 0.1f;
  const float heightMod = walker ? walker->playerHeightMod : 0.0f;
  engine::RaycastHit hit;
  if (engine::Physics::sphereCast(origin, radius, engine::normalized(dir), hit,
                                  range + range * heightMod * 0.5f, bulletMask) ||
      ray(origin, dir, hit, range, bulletMask)) {
    HitObject(hit, dir);
  }
}

// Builds a random direction around the weapon's forward axis. Crouching, zooming and a selectable
// semi-automatic mode narrow it, and sustained fire can widen it.
engine::Vec3 WeaponBehavior::SprayDirection() {
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  const float c = walker && walker->crouched ? 0.75f : 1.0f;
  const bool selectableSemi = fireModeSelectable && semiAuto;
  float s = 0;
  if (!zoomed() || !isGun()) {
    s = selectableSemi ? shotSpread / 2 : shotSpread;
  } else {
    // With a shotSpread of 0.06, a zoomed gun gets 0.02, or 0.012 in selectable semi-automatic
    // mode; crouching takes that to 0.009. From the hip the values are 0.06 and 0.03.
    s = selectableSemi ? shotSpread / 5 : shotSpread / 3;
  }
  shotSpreadAmt = c * s;
  float r = 1;
  if (useRecoilIncrease) {
    // Growth starts one shot past the threshold. With shotsBeforeRecoil at 4 and
    // aimDirRecoilIncrease at 1.2, the fourth shot has 1.2, the fifth 2 and the sixth 3. A larger
    // aimDirRecoilIncrease flattens the curve.
    r = bulletsJustFired > shotsBeforeRecoil
            ? std::pow(static_cast<float>(bulletsJustFired + 1 - shotsBeforeRecoil),
                       1.2f / aimDirRecoilIncrease)
            : 1.2f;
  }
  const float u = engine::Random::value();
  const float v = engine::Random::value();
  // Sideways offsets at depth 1 act as tangents: 0.06 is about 3.4 degrees. The vector comes out
  // slightly longer than 1, and the casts normalise it themselves.
  const engine::Vec3 local{r * shotSpreadAmt * (1 - 2 * u), r * shotSpreadAmt * (1 - 2 * v), 1};
  return transform().rotation() * local;
}

// Kicks the camera at once and, with useViewClimb, also pushes the mouse look's recoil so the aim
// itself drifts. Both use the same random side and up values.
void WeaponBehavior::WeaponKick() {
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  const bool prone = walker && walker->prone;
  if ((zoomed() || prone) && isGun()) {
    kickUpAmt = kickUp;
    kickSideAmt = kickSide;
  } else {
    const bool crouchMoving = walker && walker->crouched && (horizontal != 0 || vertical != 0);
    // A kickUp of 2 becomes 3.5 from the hip and 5.5 when moving crouched. The random upward kick
    // is then 5.25 to 7 degrees, or 8.25 to 11.
    const float m = crouchMoving ? 2.75f : 1.75f;
    kickUpAmt = kickUp * m;
    kickSideAmt = kickSide * m;
  }
  const float side = engine::Random::range(-2 * kickSideAmt, 2 * kickSideAmt);
  const float up = engine::Random::range(1.5f * kickUpAmt, 2 * kickUpAmt);
  if (engine::Transform* cam = mainCamTransform()) {
    kickRotation = engine::euler(cam->localEulerAngles() - engine::Vec3(up, side, 0));
    // Only a tenth of the way to the kicked rotation is taken per shot, so a 7 degree kick turns
    // the camera by about 0.7.
    cam->setLocalRotation(engine::slerp(cam->localRotation(), kickRotation, 0.1f));
  }
  SmoothMouseLook* look = MouseLookComponent.get();
  if (!useViewClimb || !look) return;
  const bool sideClimb = viewClimbSide > 0 || viewClimbRight > 0;
  if (!useRecoilIncrease) {
    if (viewClimbUp > 0) look->recoilY += up * 0.125f * viewClimbUp;
    // viewClimbRight is a steady push to one side, while viewClimbSide scales the random part,
    // which can go either way.
    if (sideClimb) look->recoilX += viewClimbRight + side * 0.25f * viewClimbSide;
    return;
  }
  // Prone keeps 0.5 however long the burst. Otherwise it is 1.2 up to the threshold and then a
  // power of the shots past it: 7 shots with a threshold of 4 and a viewKickIncrease of 2.4 give
  // the square root of 4, which is 2.
  float f = prone ? 0.5f : 1.2f;
  if (bulletsJustFired > shotsBeforeRecoil && !prone) {
    f = std::pow(static_cast<float>(bulletsJustFired + 1 - shotsBeforeRecoil),
                 1.2f / viewKickIncrease);
  }
  if (viewClimbUp > 0) look->recoilY += (f / 6) * up * 0.125f * viewClimbUp;
  if (sideClimb) look->recoilX += f * 0.5f * (viewClimbRight + side * 0.25f * viewClimbSide);
}

// Runs for each ray that hits, in a fixed order: push, damage, then effects. The effects come
// last, so a weapon without a WeaponEffects component still pushes and hurts.
void WeaponBehavior::HitObject(const engine::RaycastHit& hit, const engine::Vec3& direction) {
  engine::GameObject* target = hit.gameObject;
  if (!target) return;
  if (engine::Rigidbody* body = hit.rigidbody; body && body->useGravity()) {
    const float step = engine::Time::fixedDeltaTime();
    // Dividing by the step makes the push independent of the physics rate, as a force acts for one
    // step. At 0.02 s a force of 40 is applied as 20, and 20 times 0.02 is 0.4, or force / 100.
    body->addForceAtPosition(direction * static_cast<float>(force) / (step * 100), hit.point);
  }
  const int layer = target->layer();
  if (layer == layers::kEnemy || layer == layers::kSightBlockProps ||
      layer == layers::kFallingProps) {
    engine::Transform* cam = mainCamTransform();
    // Lives to the end of this block, so the shot's direction and origin are in place during both
    // kinds of message below.
    DamageMessage::Scope context(direction, cam ? cam->position() : transform().position());
    // A soldier's hit colliders may sit below the body that takes the damage.
    if (layer == layers::kEnemy) {
      target->sendMessageUpwards(kApplyDamage, static_cast<float>(damage),
                                 engine::SendMessageOptions::DontRequireReceiver);
    } else {
      target->sendMessage(kApplyDamage, static_cast<float>(damage),
                          engine::SendMessageOptions::DontRequireReceiver);
    }
  }
  WeaponEffects* effects = WeaponEffectsComponent.get();
  if (!effects) return;
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  if (isGun()) {
    // Drawn from here, a tracer appears only for rays that hit something; holding the breath
    // selects bubbles.
    effects->BulletTracers(direction, muzzleFlash.get(), walker && walker->holdingBreath);
  }
  if (target->compareTag("Flesh")) {
    // Pellets that find the same soldier show one burst of blood.
    if (++hitCount == 1) effects->ImpactEffects(hit);
  } else {
    effects->ImpactEffects(hit);
    effects->BulletMarks(hit);
  }
}

// Only switches things on: the light and smoke above water, and the flash in either case.
void WeaponBehavior::MuzzFlash() {
  engine::GameObject* flash = muzzleFlash.get();
  if (!flash) return;
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  const bool underwater = walker && walker->holdingBreath;
  if (!underwater) {
    if (engine::GameObject* lightObj = muzzleLightObj.get()) {
      if (auto* light = lightObj->getComponent<engine::Light>()) {
        light->setEnabled(true);
        light->intensity = 8;
      }
    }
    if (engine::ParticleEmitter* smoke = muzzleSmokeParticles.get()) {
      if (smoke->material) {
        engine::Color c = muzzleSmokeColor;
        // The opacity has its own field and replaces the alpha stored in the colour.
        c.a = muzzleSmokeAlpha;
        smoke->material->setColor("_TintColor", c);
      }
      smoke->transform().setPosition(flash->transform().position());
      smoke->emit();
    }
  }
  engine::Color rgb{1, 1, 1, 1};
  if (underwater) {
    if (const PlayerWeapons* inventory = PlayerWeaponsComponent.get()) {
      rgb = inventory->waterMuzzleFlashColor;
    }
  }
  // The tint is white in air and the inventory's water colour below the surface. The random alpha
  // makes the flash flicker from shot to shot.
  muzzleFlashColor = {rgb.r, rgb.g, rgb.b, engine::Random::range(0.4f, 0.5f)};
  auto* r = flash->getComponent<engine::MeshRenderer>();
  if (r) r->material()->setColor("_TintColor", muzzleFlashColor);
  // A random roll about the muzzle's axis keeps one flash mesh from looking the same each time.
  flash->transform().rotate(engine::vec3::forward, engine::Random::range(0.0f, 360.0f));
  // Shown last, once the new colour and roll are set.
  if (r) r->setEnabled(true);
}

// Ejects a physics body and, if there is a mesh template, a separate visible case that
// ShellEjection receives as lerpShell.
engine::Routine WeaponBehavior::SpawnShell() {
  if (shellEjectDelay > 0) co_await engine::waitSeconds(shellEjectDelay);
  // Looked up after the delay, so the case leaves from where the moving gun has its port by then.
  engine::GameObject* port = shellEjectPosition.get();
  if (!port || !shellPrefabRB) co_return;
  const engine::Vec3 at = port->transform().position();
  const engine::Quat turn = port->transform().rotation();
  engine::Engine& e = gameObject().engine();
  engine::GameObject* shell = e.instantiate(shellPrefabRB, at, turn);
  engine::GameObject* visible =
      shellPrefabMesh ? e.instantiate(shellPrefabMesh, at, turn) : nullptr;
  if (visible) visible->transform().setLocalScale(shellScale);
  using engine::Random;
  // Each axis has a fixed part plus a random one: with the three factors at 1, side is 0.7 to 1.1,
  // up 0.6 to 1.1 and forward 0.4 to 0.6. The vector is not normalised, so its length varies the
  // speed too.
  shellEjectDirection = {shellSide * 0.7f + shellSide * 0.4f * Random::value(),
                         shellUp * 0.6f + shellUp * 0.5f * Random::value(),
                         shellForward * 0.4f + shellForward * 0.2f * Random::value()};
  if (auto* body = shell->getComponent<engine::Rigidbody>()) {
    // The direction is in the weapon's own axes and has to be turned into world space before it is
    // applied.
    body->addForce(transform().transformDirection(shellEjectDirection) * shellForce,
                   engine::ForceMode::Impulse);
  }
  if (auto* eject = shell->getComponent<ShellEjection>()) {
    eject->playerObj = playerObj;
    eject->FPSPlayerComponent = FPSPlayerComponent;
    eject->lerpShell = visible;
    eject->gunObj = &gameObject();
  }
  // Parented after placement with the world pose kept, so the cases move along with the gun
  // without jumping.
  shell->transform().setParent(&transform(), true);
  if (visible) visible->transform().setParent(&transform(), true);
}
