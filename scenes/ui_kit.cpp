/*
 * Builds UI objects from a few shared steps: a child is created under its parent, given a
 * rectangle, then given its graphic, text or click binding. Canvases are the roots, and every
 * other builder needs an existing parent. Panels and canvases return the object so that callers
 * can nest further boxes in it, while texts and buttons return their component so that it can be
 * changed later.
 */
#include "scenes/ui_kit.h"

#include "platform/core/engine.h"
#include "platform/gui/canvas.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_button.h"
#include "platform/gui/ui_image.h"
#include "platform/gui/ui_safe_area.h"
#include "platform/gui/ui_text.h"

using engine::GameObject;
using engine::RectTransform;

namespace scenes::ui {
namespace {

void place(GameObject& go, const Place& p) {
  RectTransform& rt = RectTransform::of(go);
  // With both anchors on one point the box does not stretch, so sizeDelta is its whole size and
  // the offset is measured from that point of the parent.
  rt.anchorMin = rt.anchorMax = p.anchor;
  rt.anchoredPosition = p.offset;
  rt.sizeDelta = p.size;
}

}  // namespace

GameObject* scaledCanvas(engine::Scene& scene, const std::string& name, int sortingOrder,
                         engine::Vec2 reference) {
  GameObject* go = scene.createObject(name);
  auto* c = go->addComponent<engine::Canvas>();
  c->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
  c->referenceResolution = reference;
  c->screenMatchMode = engine::ScreenMatchMode::ShorterSide;
  c->sortingOrder = sortingOrder;
  // The returned reference is dropped; the call is made so that the canvas object has its
  // RectTransform before boxes are placed in it.
  RectTransform::of(*go);
  return go;
}

GameObject* childBox(GameObject& parent, const std::string& name) {
  return parent.scene()->createObject(name, &parent);
}

void fillParent(GameObject& box) {
  RectTransform& rt = RectTransform::of(box);
  // Anchors in opposite corners tie the box to the parent's edges, so it follows a resize.
  // sizeDelta is then added to the parent's size, and zero leaves no margin.
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.anchoredPosition = {0, 0};
  rt.sizeDelta = {0, 0};
}

engine::UIText* addLabel(GameObject& box, const std::string& content, int fontSize,
                         engine::TextAnchor alignment, const engine::Color& color) {
  auto* t = box.addComponent<engine::UIText>();
  t->text = content;
  t->fontSize = fontSize;
  t->alignment = alignment;
  t->color = color;
  t->raycastTarget = false;
  return t;
}

GameObject* canvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
  return scaledCanvas(scene, name, sortingOrder, {1024, 728});
}

GameObject* safeArea(GameObject& canvas, const std::string& name) {
  GameObject* go = childBox(canvas, name);
  go->addComponent<engine::UISafeArea>();
  return go;
}

GameObject* panel(GameObject& parent, const std::string& name, const Place& p,
                  const engine::Color& color, bool active) {
  GameObject* go = childBox(parent, name);
  place(*go, p);
  go->addComponent<engine::UIImage>()->color = color;
  go->setActive(active);
  return go;
}

GameObject* fullPanel(GameObject& parent, const std::string& name, const engine::Color& color,
                      bool active) {
  GameObject* go = childBox(parent, name);
  fillParent(*go);
  go->addComponent<engine::UIImage>()->color = color;
  go->setActive(active);
  return go;
}

engine::UIText* text(GameObject& parent, const std::string& name, const std::string& content,
                     int fontSize, const Place& p, engine::TextAnchor alignment,
                     const engine::Color& color) {
  GameObject* go = childBox(parent, name);
  place(*go, p);
  return addLabel(*go, content, fontSize, alignment, color);
}

engine::UIButton* button(GameObject& parent, const std::string& name, const std::string& label,
                         const Place& p, GameObject* target, const char* method,
                         const engine::Color& color) {
  // The extra Value selects the longer overload below, so this does not call itself.
  return button(parent, name, label, p, target, method, engine::Value{}, color);
}

engine::UIButton* button(GameObject& parent, const std::string& name, const std::string& label,
                         const Place& p, GameObject* target, const char* method,
                         const engine::Value& argument, const engine::Color& color) {
  GameObject* go = childBox(parent, name);
  place(*go, p);
  go->addComponent<engine::UIImage>()->color = color;
  auto* b = go->addComponent<engine::UIButton>();
  // A null target still gives a complete button, only without a binding; the caller can add one
  // through the returned component.
  if (target) b->onClick.addBinding(target, method, argument);
  // The label is a child as large as the button and centred on it. It is made through addLabel,
  // which turns raycastTarget off, so a tap on the words reaches the button beneath.
  text(*go, name + "Text", label, 26, Place{{0.5f, 0.5f}, {0, 0}, p.size});
  return b;
}

}  // namespace scenes::ui
