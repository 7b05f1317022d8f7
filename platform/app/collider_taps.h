// Sends taps and hovers of the mouse (or first finger) to the objects whose colliders it points at.
#pragma once

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace engine {

class GuiModule;

// Each frame, after input: a ray from the main camera through the pointer finds the collider
// under it (GUI under the pointer wins). Its object's components get onMouseEnter / Over / Exit
// while hovered, onMouseDown on press, onMouseDrag while held, and onMouseUp on release, with
// onMouseUpAsButton when the release is still over the pressed object.
class ColliderTapModule final : public EngineModule {
 public:
  void beginFrame(Engine& engine) override;
  void sceneUnloading(Engine&) override {
    hovered_.reset();
    pressed_.reset();
  }

 private:
  GameObject* objectUnderPointer(Engine& engine) const;

  Ref<GameObject> hovered_;
  Ref<GameObject> pressed_;
};

}  // namespace engine
