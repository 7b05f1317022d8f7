// An enemy soldier's rifle: each "Fire" from his AI starts (or carries on) a burst of hitscan
// shots at where he last saw the player, with spread; a shot damages what it hits by that
// collider's layer, pushes bodies, sparks, flashes at the muzzle and sounds.
#pragma once

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"

namespace engine {
class AudioClip;
class MeshRenderer;
class ParticleEmitter;
struct RaycastHit;
}  // namespace engine

class AI;

class NPCAttack : public engine::Component {
 public:
  static constexpr float kShotVolume = 0.9f;

  engine::Ref<AI> AIComponent;  // the aim point and the eye height
  float range = 100;
  float inaccuracy = 0.5f;  // half-width of the aim's random offset on each axis, metres
  float fireRate = 0.097f;  // s between the shots of a burst
  int burstShots = 0;
  int randomShots = 0;  // exclusive upper bound of the random extra shots of a burst
  float force = 20;
  float damage = 30;  // a hit takes damage .. 2 x damage
  float damageAmt = 0;
  int bulletsPerClip = 50;
  int ammo = 150;            // not used up
  float reloadTime = 1.75f;  // no reload happens
  bool doneShooting = true;
  int shotsFired = 0;  // in this burst
  bool randBurstState = false;
  int randShotsAmt = 0;
  bool shooting = false;  // a shot interval runs
  bool reloading = false;
  bool mFlashState = false;                           // a shot left and its flash is not shown yet
  engine::Ref<engine::ParticleEmitter> hitParticles;  // the first in the children by default
  engine::Ref<engine::MeshRenderer> muzzleFlash;
  engine::AudioClip* firesnd = nullptr;
  float fireSndRandPitch = 0.86f;  // lowest shot pitch (the highest is 1)
  engine::AudioClip* reloadsnd = nullptr;
  engine::AudioClip* noammosnd = nullptr;
  int bulletsLeft = 0;       // bulletsPerClip at start; never used up
  float shootStartTime = 0;  // of the last shot
  float shootElapsedTime = 0;

  void awake() override;
  void update() override;
  void lateUpdate() override;

  void Fire();
  void FireOneShot();
  int GetBulletsLeft() const { return bulletsLeft; }

  // Every shot this gun has fired (the state dump and the tests count them).
  int totalShots() const { return totalShots_; }

  static void describe(engine::Methods<NPCAttack>& m);

 private:
  void damageByLayer(const engine::RaycastHit& hit);
  void sparkAt(const engine::RaycastHit& hit);
  void playShot();

  int totalShots_ = 0;
};
