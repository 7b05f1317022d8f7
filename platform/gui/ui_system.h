// The retained-UI pass: lays out every shown canvas, draws it, and routes pointers to the
// top-most tap-taking element (and from there to the nearest handler upwards).
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/core/object.h"
#include "platform/gui/pointer.h"
#include "platform/gui/screen_button.h"
#include "platform/gui/ui_graphic.h"
#include "platform/render/draw_list_2d.h"

namespace engine {

class Canvas;
class Engine;
class GameObject;

class UiSystem {
 public:
  // Lays out the canvases and lists what takes taps, as things stand now.
  void refresh(const Engine& engine);
  // Lays out again (handlers may have changed things) and draws, canvases in sort order;
  // drawing false lays out only.
  void draw(const Engine& engine, DrawList2D& out, bool drawing = true);

  // Pointers in pixels from the top left. press() is true when a UI element lies under it.
  bool press(const PointerSample& p);
  void release(const PointerSample& p);
  void hover(std::optional<Vec2> point);
  bool contains(const Vec2& point) const;
  void clear();

  // The interactable buttons and toggles that take taps as last laid out, top-most first,
  // appended to out.
  void listButtons(std::vector<ScreenButton>& out) const;

 private:
  struct Target {
    Ref<UIGraphic> graphic;
    Vec2 corners[4];  // screen pixels from the top left
    bool contains(const Vec2& p) const;
  };
  struct Press {
    Ref<GameObject> upTarget;
    Ref<GameObject> clickTarget;
    Vec2 pressPosition;  // bottom left, for the handlers
  };

  void walk(const Engine& engine, DrawList2D* out);
  void visit(GameObject& object, DrawList2D* out, const Mat4& flip);
  GameObject* raycast(const Vec2& point) const;

  std::vector<Target> targets_;    // in drawing order: the last is on top
  std::vector<Canvas*> canvases_;  // working list, kept for its storage
  std::map<int, Press> presses_;
  Ref<GameObject> hovered_;
};

}  // namespace engine
