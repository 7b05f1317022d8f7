// Interfaces a component implements to hear pointer events on the retained-UI element under it
// (or under its children): the nearest object upwards with an enabled handler gets the event.
#pragma once

#include "platform/core/mathf.h"

namespace engine {

struct PointerEventData {
  int pointerId = 0;         // finger id, or kMousePointer
  Vec2 position{0, 0};       // screen pixels from the bottom left
  Vec2 pressPosition{0, 0};  // where the press began
};

class UIPointerDownHandler {
 public:
  virtual ~UIPointerDownHandler() = default;
  virtual void onPointerDown(const PointerEventData& data) = 0;
};

// Sent to the object that got the press, wherever the pointer comes up.
class UIPointerUpHandler {
 public:
  virtual ~UIPointerUpHandler() = default;
  virtual void onPointerUp(const PointerEventData& data) = 0;
};

// A press and a release over the same handler object.
class UIPointerClickHandler {
 public:
  virtual ~UIPointerClickHandler() = default;
  virtual void onPointerClick(const PointerEventData& data) = 0;
};

class UIPointerEnterHandler {
 public:
  virtual ~UIPointerEnterHandler() = default;
  virtual void onPointerEnter(const PointerEventData& data) = 0;
};

class UIPointerExitHandler {
 public:
  virtual ~UIPointerExitHandler() = default;
  virtual void onPointerExit(const PointerEventData& data) = 0;
};

}  // namespace engine
