// An ejected cartridge case: clinks on whatever it hits (no sound setting asked) and may leave
// a small effect there.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace touch {

class ShellDrop : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> audiosource;  // own when not set
  engine::Prefab ParticleHit;                    // spawned where it lands, removed after 3 s
  std::vector<engine::AudioClip*> Sounds;        // one, chosen at random, per collision

  void awake() override;
  void update() override;
  void onCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace touch
