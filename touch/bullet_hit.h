// What a range bullet hits: one ray from where the bullet starts along its forward axis. The
// collider hit (then its parents) hears "ApplyDamage" with the damage times its zone's factor,
// hits on soldiers count as head or body shots, and the spot gets a sound and a puff.
#pragma once

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"

namespace engine {
class AudioClip;
}

namespace touch {

class RangeHitZone;

class BulletHit : public engine::Component {
 public:
  float damage = 100;
  float range = 1500;  // metres
  int layerMask = engine::Physics::kDefaultRaycastLayers;
  engine::AudioClip* fleshSound = nullptr;
  engine::AudioClip* hardSound = nullptr;  // anything that is not a body
  engine::Prefab impact;                   // at the spot, removed after 2 s

  // The hit delivered now: its zone (null when it has none) while "ApplyDamage" is heard.
  static const RangeHitZone* currentZone() { return current_; }

  bool hit = false;  // what the ray found
  engine::Vec3 point{0.0f};

  void start() override;

 private:
  static const RangeHitZone* current_;
};

}  // namespace touch
