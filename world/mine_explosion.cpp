/*
 * The same class runs on both objects, and isRadiusCollider decides the role: the child listens
 * for entries and passes them to its parent, which owns the effects, the damage and the removal.
 * Waking sizes the blast from the child's sphere and sets the mine on the ground. A body entering
 * or ApplyDamage sets detonated and starts Detonate on the mine, with triggered telling the two
 * causes apart. fixedUpdate destroys the mine once sound and damage are both over.
 */
#include "world/mine_explosion.h"

#include <algorithm>

#include "game/game_layers.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "player/world_recenter.h"
#include "world/blast.h"
#include "world/emitter_burst.h"
#include "world/prop_sound.h"
#include "world/renderers.h"

namespace {

constexpr float kRecentreGrace = 0.3f;  // s (times the time scale) of deafness after a shift
constexpr float kShockwaveLift = -0.15f;
constexpr float kFireLift = 0.1f;

bool setsMinesOff(int layer) {
  return layer == layers::kPlayer || layer == layers::kEnemy || layer == layers::kSightBlockProps ||
         layer == layers::kFallingProps;
}

}  // namespace

void MineExplosion::describe(engine::Methods<MineExplosion>& m) {
  m.message("ApplyDamage", &MineExplosion::ApplyDamage);
  m.routine("Detonate", &MineExplosion::Detonate);
}

MineExplosion* MineExplosion::mine() const {
  if (!isRadiusCollider) return const_cast<MineExplosion*>(this);
  const engine::Transform* parent = transform().parent();
  return parent ? parent->gameObject().getComponent<MineExplosion>() : nullptr;
}

engine::SphereCollider* MineExplosion::radiusSphere() const {
  if (isRadiusCollider) return getComponent<engine::SphereCollider>();
  for (engine::Transform* child : transform().children()) {
    if (auto* sphere = child->gameObject().getComponentInChildren<engine::SphereCollider>(true)) {
      return sphere;
    }
  }
  return nullptr;
}

void MineExplosion::awake() {
  player_.tryResolve();
  WorldRecenterComponent = player_.recenter();
  // The child stops here: the radius and the place on the ground belong to the mine.
  if (isRadiusCollider) return;
  if (const engine::SphereCollider* sphere = radiusSphere()) {
    const engine::Vec3 s = glm::abs(sphere->transform().lossyScale());
    // The largest axis counts: a sphere of radius 2 scaled (1, 1.5, 1) gives 3 m, so the push
    // radius is 3 m and the damage reach 4.5 m.
    radius = sphere->radius() * std::max(s.x, std::max(s.y, s.z));
  }
  placeOnGround();
}

void MineExplosion::placeOnGround() {
  engine::Transform& t = transform();
  // With no ground within kPlaceRay the mine keeps its pose and inPosition stays false.
  if (!engine::Physics::raycast(t.position(), -t.up(), hitInit, kPlaceRay, initPosMask)) return;
  // Tilts the mine's up onto the ground normal; multiplied on the left because both directions are
  // in world space.
  t.setRotation(engine::fromToRotation(t.up(), hitInit.normal) * t.rotation());
  t.setPosition(hitInit.point);
  inPosition = true;
}

bool MineExplosion::justRecentred() {
  // The lookup is retried because the player may not have been found in awake.
  if (!WorldRecenterComponent) {
    player_.tryResolve();
    WorldRecenterComponent = player_.recenter();
  }
  const WorldRecenter* recenter = WorldRecenterComponent.get();
  if (!recenter) return false;
  // A shift at 10 s keeps the mine deaf up to 10.3 s at time scale 1, or 10.15 s at 0.5.
  return recenter->worldRecenterTime + kRecentreGrace * engine::Time::timeScale() >=
         engine::Time::time();
}

void MineExplosion::onTriggerEnter(engine::Collider& other) {
  if (!isRadiusCollider || detonated || justRecentred()) return;
  if (!setsMinesOff(other.gameObject().layer())) return;
  MineExplosion* armed = mine();
  if (!armed || armed->detonated) return;
  detonated = true;
  // Must be set before the routine starts, since Detonate reads it to choose between beep and
  // flash.
  armed->triggered = true;
  armed->detonated = true;
  if (auto* sphere = getComponent<engine::SphereCollider>()) sphere->setEnabled(false);
  armed->startRoutine("Detonate");
}

void MineExplosion::ApplyDamage(float) {
  if (isRadiusCollider || detonated) return;
  // triggered stays false here, which picks the flash-first order in Detonate.
  detonated = true;
  if (engine::SphereCollider* sphere = radiusSphere()) sphere->setEnabled(false);
  startRoutine("Detonate");
}

engine::Routine MineExplosion::Detonate() {
  auto* source = getComponent<engine::AudioSource>();
  if (triggered) {
    if (source && beepFx) {
      source->clip = beepFx;
      source->pitch = 1;
      source->play();
    }
    co_await engine::waitSeconds(damageDelay);
  }
  fireEffects();
  renderers::hideMeshes(gameObject());
  if (source) {
    source->clip = explosionFX;
    prop_sound::playPitched(source, 0.75f);
  }
  audioPlayed = true;
  // A shot mine flashes first and hurts after the delay; a stepped-on one hurts at once.
  if (!triggered) co_await engine::waitSeconds(damageDelay);
  damageAround();
  damageDone = true;
  if (auto* box = getComponent<engine::BoxCollider>()) box->setEnabled(false);
}

void MineExplosion::fireEffects() {
  explodePos = transform().position();
  engine::GameObject* holder = explosionEffect.get();
  if (!holder) return;
  EmitterBurst burst{explodePos, "Shockwave", kShockwaveLift, kFireLift,
                     EmitterBurst::alongUp(holder->transform())};
  burst.fire(&holder->transform());
}

void MineExplosion::damageAround() {
  Blast blast;
  blast.source = &gameObject();
  blast.centre = transform().position();
  blast.reach = radius * kReachFactor;
  blast.pushRadius = radius;
  blast.blastForce = blastForce;
  blast.mask = blastMask;
  blast.damage = explosionDamage;
  blast.explode();
}

void MineExplosion::fixedUpdate() {
  if (isRadiusCollider || !audioPlayed || !damageDone) return;
  const auto* source = getComponent<engine::AudioSource>();
  // A mine without an audio source counts as having finished its sound.
  if (!source || !source->isPlaying()) engine::destroy(&gameObject());
}
