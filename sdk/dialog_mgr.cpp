/*
 * Builds a small message box on its own canvas, fills it on request and hides it after a fixed
 * time. Get creates the canvas, the hidden box and its label, and awake registers the component in
 * _Instance. ShowDialog reveals the box and sets isShow, which lets update count unscaled frame
 * time until the box is hidden again. There is one box and one timer, so messages are not queued.
 */
#include "sdk/dialog_mgr.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/gui/canvas.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_image.h"
#include "platform/gui/ui_text.h"

DialogMgr* DialogMgr::_Instance = nullptr;

namespace {

constexpr int kDialogSortingOrder = 950;  // over the game's panels, under the ad overlays

engine::GameObject* buildDialog(engine::GameObject& root) {
  engine::GameObject* box = engine::createObject("Dialog", &root);
  engine::RectTransform& rt = engine::RectTransform::of(*box);
  rt.anchorMin = rt.anchorMax = {0.5f, 0.35f};
  rt.sizeDelta = {560, 96};
  auto* image = box->addComponent<engine::UIImage>();
  image->color = {0.08f, 0.09f, 0.12f, 0.9f};
  image->raycastTarget = false;  // a message never swallows a tap
  box->setActive(false);
  return box;
}

engine::UIText* buildInfo(engine::GameObject& box) {
  engine::GameObject* go = engine::createObject("Info", &box);
  engine::RectTransform& rt = engine::RectTransform::of(*go);
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  // With the anchors stretched over the whole box, a negative size is a margin: the label is 528
  // by 80 inside the 560 by 96 box.
  rt.sizeDelta = {-32, -16};
  auto* text = go->addComponent<engine::UIText>();
  text->fontSize = 30;
  text->alignment = engine::TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  return text;
}

}  // namespace

DialogMgr* DialogMgr::Get() {
  if (_Instance) return _Instance;
  if (!engine::Engine::current()) return nullptr;
  engine::GameObject* root = engine::createObject("DialogMgr");
  auto* canvas = root->addComponent<engine::Canvas>();
  canvas->uiScaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1024, 728};
  canvas->screenMatchMode = engine::ScreenMatchMode::ShorterSide;
  canvas->sortingOrder = kDialogSortingOrder;
  engine::RectTransform::of(*root);
  engine::GameObject* box = buildDialog(*root);
  engine::UIText* info = buildInfo(*box);
  auto* mgr = root->addComponent<DialogMgr>();
  mgr->dialog = box;
  mgr->info = info;
  return _Instance == mgr ? mgr : _Instance;
}

void DialogMgr::awake() {
  if (_Instance) return;  // a later one stays a plain component
  _Instance = this;
  engine::dontDestroyOnLoad(&gameObject());
}

void DialogMgr::onDestroy() {
  // Only the registered component clears the pointer, so destroying an extra one leaves the
  // working dialog in place.
  if (_Instance == this) _Instance = nullptr;
}

void DialogMgr::ShowDialog(const std::string& text) {
  engine::log("提示：" + text);
  if (engine::GameObject* box = dialog.get()) box->setActive(true);
  if (engine::UIText* label = info.get()) label->text = text;
  isShow = true;
}

void DialogMgr::update() {
  if (!isShow) return;
  // The count goes back to 0 only when the box hides. A message arriving at 2 seconds therefore
  // stays for about one more second.
  waiteTime += engine::Time::unscaledDeltaTime();
  if (waiteTime < kShowSeconds) return;
  waiteTime = 0;
  isShow = false;
  if (engine::GameObject* box = dialog.get()) box->setActive(false);
}
