// Shifts the whole world back towards the origin when the player gets far from it (keeps float
// precision), and removes the player template's root object at start.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class WorldRecenter : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> objects;  // scratch
  float threshold = 700;                                 // m from the origin
  bool refreshTerrain = true;
  float worldRecenterTime = -1;  // s, time of the last shift (read by the camera kick)
  bool removePrefabRoot = true;

  void awake() override;
  void lateUpdate() override;

 private:
  void collectRoots(engine::Scene& scene);
};
