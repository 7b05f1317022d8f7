// Fades a bullet hole out after its time, and takes it away at once with the breakable surface
// it sits on when that stops being drawn.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class MeshRenderer;
}

class FadeOutDecals : public engine::Component {
 public:
  float startTime = 0;                        // s, when the hole appeared
  int markDuration = 10;                      // s before the fade starts
  engine::Ref<engine::MeshRenderer> hitMesh;  // the surface's renderer, or none

  void awake() override;
  void update() override;

 private:
  bool hadSurface_ = false;
};
