// A proximity mine (layer 19): two objects, the mine and a child with `isRadiusCollider` that
// carries its trigger sphere. Stepped on, it beeps and blows up damageDelay later; shot, it
// flashes at once and damages damageDelay later. Full damage to everything in reach with a
// clear line to it, and a push; it goes when its blast has sounded.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/raycast_hit.h"
#include "world/player_link.h"

namespace engine {
class AudioClip;
class GameObject;
class SphereCollider;
}  // namespace engine

class WorldRecenter;

class MineExplosion : public engine::Component {
 public:
  static constexpr float kReachFactor = 1.5f;  // damage reach, in trigger radii
  static constexpr float kPlaceRay = 2;        // m, the ray that sets the mine on the ground

  float explosionDamage = 200;  // to everything in reach, no falloff
  float damageDelay = 0.2f;     // s between the beep (or the flash) and the damage
  float blastForce = 15;        // push per kilogram of the target's body
  engine::Ref<engine::GameObject> explosionEffect;  // holder of particle emitters
  engine::AudioClip* explosionFX = nullptr;
  engine::AudioClip* beepFx = nullptr;
  bool isRadiusCollider = false;  // set on the child that carries the trigger sphere
  int blastMask = 0;              // layers the blast reaches (and that shelter)
  int initPosMask = 0;            // the ground it is placed on

  void awake() override;
  void fixedUpdate() override;
  void onTriggerEnter(engine::Collider& other) override;
  // The amount is ignored: the message sets the mine off with a value or without one.
  void ApplyDamage(float damage = 0);
  engine::Routine Detonate();

  float radiusValue() const { return radius; }
  bool isTriggered() const { return triggered; }
  bool isDetonated() const { return detonated; }
  bool hasExploded() const { return audioPlayed; }

  static void describe(engine::Methods<MineExplosion>& m);

 private:
  MineExplosion* mine() const;  // the radius child's parent mine; itself for the mine
  engine::SphereCollider* radiusSphere() const;
  void placeOnGround();
  bool justRecentred();
  void fireEffects();
  void damageAround();

  float radius = 0;  // m, from the trigger sphere
  bool audioPlayed = false, triggered = false, detonated = false, inPosition = false;
  bool damageDone = false;  // the mine stays until its blast has hurt, whatever the sound
  engine::RaycastHit hit, hitInit;
  engine::Vec3 explodePos{0};
  engine::Ref<WorldRecenter> WorldRecenterComponent;
  PlayerLink player_;
};
