// Keeps one weapon pickup of its own in the level: places a copy of the template on the first
// frame, and again spawnTime seconds after the placed one has been taken.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace engine {
class GameObject;
}

class WeaponSpawn : public engine::Component {
 public:
  engine::Prefab gunPrefab;                     // the weapon pickup to place
  float spawnTime = 30;                         // s before a taken pickup is replaced
  engine::Ref<engine::GameObject> gunInstance;  // the pickup placed now

  void update() override;

  float timeLeftValue() const { return timeLeft; }

 private:
  float timeLeft = 0;  // s; counts down only while no pickup is placed
  bool warned_ = false;
};
