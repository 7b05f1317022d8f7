// Sends taps and hovers of the mouse (or first finger) to the objects whose colliders it points at.
#pragma once

#include <cstdint>

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace engine {

class GuiModule;

// Each frame, after input: a ray from the main camera through the pointer finds the collider
// under it (GUI under the pointer wins). Its object's components get onMouseEnter / Over / Exit
// while hovered, onMouseDown on press, onMouseDrag while held, and onMouseUp on release, with
// onMouseUpAsButton when the release is still over the pressed object. Without a pointer (a
// headless run before any mouse or touch input) no ray is cast at all.
class ColliderTapModule final : public EngineModule {
 public:
  void beginFrame(Engine& engine) override;
  void sceneUnloading(Engine&) override {
    hovered_.reset();
    pressed_.reset();
  }
  // Rays cast so far: one a frame while there is a pointer.
  std::uint64_t raysCast() const { return raysCast_; }

 private:
  bool pointerPresent(Engine& engine);
  GameObject* objectUnderPointer(Engine& engine);

  Ref<GameObject> hovered_;
  Ref<GameObject> pressed_;
  bool pointerSeen_ = false;
  std::uint64_t raysCast_ = 0;
};

}  // namespace engine
