// Minimap blips for every enemy and health pack: inner blips near, border blips on the rim.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class Radar : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> trackedobjects;
  std::vector<engine::Ref<engine::GameObject>> radarobjects;
  engine::Prefab radarprefab;
  std::vector<engine::Ref<engine::GameObject>> borderobjects;
  float switchDistance = 30.0f;  // metres from the player where blips move to the rim
  engine::Ref<engine::GameObject> helptransform;  // turned toward far objects
  std::vector<engine::Ref<engine::GameObject>> radarprefabname;
  bool startradar = false;  // false for the first 2 s
  std::vector<engine::Ref<engine::GameObject>> healthObjects;
  engine::Prefab healthprefab;
  std::vector<engine::Ref<engine::GameObject>> healthradarObjects;
  std::vector<engine::Ref<engine::GameObject>> bohealthradarObjects;

  void awake() override;
  void update() override;

  void callFunction();
  void GetHealthobj();
  void DestroypreviousRadarPrefabs();

  static void describe(engine::Methods<Radar>& m);

 private:
  engine::Routine startAfterDelay();
  void createBlips(const std::vector<engine::Ref<engine::GameObject>>& tracked,
                   const engine::Prefab& prefab, const char* innerName,
                   std::vector<engine::Ref<engine::GameObject>>& inner,
                   std::vector<engine::Ref<engine::GameObject>>& border);
  void placeOnRim(engine::GameObject& innerBlip, engine::GameObject& borderBlip);
  void updateEnemyBlips();
  void updateHealthBlips();
};
