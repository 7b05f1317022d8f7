// Tap and hover hooks (onMouseDown, Drag, Up, UpAsButton, Enter, Over, Exit) for the objects of
// the legacy screen-space elements, sent to the top-most element under the pointer.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/core/object.h"
#include "platform/gui/pointer.h"

namespace engine {

class Engine;
class GameObject;
class GUIElement;

class GuiElementEvents {
 public:
  // Pointers in pixels from the top left. press() is true when an element lies under it.
  bool press(const Engine& engine, const PointerSample& p);
  void hold(const PointerSample& p);
  void release(const Engine& engine, const PointerSample& p);
  void hover(const Engine& engine, std::optional<Vec2> point);
  bool contains(const Engine& engine, const Vec2& point) const;
  void clear();

 private:
  GameObject* topmost(const Engine& engine, const Vec2& point) const;

  std::map<int, Ref<GameObject>> pressed_;
  Ref<GameObject> hovered_;
  mutable std::vector<GUIElement*> shown_;  // working list, kept for its storage
};

}  // namespace engine
