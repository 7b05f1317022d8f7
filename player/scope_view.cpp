/*
 * Shows the scope overlay while the sights are up on this weapon, and turns the weapon camera off
 * for that time. lateUpdate compares the wanted state with shown_ and calls show only on a change,
 * but repeats layout every frame the scope is shown, so a new screen size is followed.
 */
#include "player/scope_view.h"

#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/gui/gui_texture.h"
#include "platform/render/camera.h"
#include "player/ironsights.h"
#include "player/weapon_behavior.h"

namespace {

engine::GUITexture* part(engine::GameObject& overlay, const char* name) {
  engine::Transform* t = overlay.transform().find(name);
  return t ? t->gameObject().getComponent<engine::GUITexture>() : nullptr;
}

}  // namespace

void ScopeView::start() {
  if (const auto* w = getComponent<WeaponBehavior>()) sights_ = w->IronsightsComponent;
}

void ScopeView::lateUpdate() {
  // The weapon may not have its sights reference yet when start runs, so the lookup is repeated
  // until it succeeds.
  if (!sights_) start();
  const Ironsights* sights = sights_.get();
  const bool on = sights && sights->sightsUp() &&
                  sights->WeaponBehaviorComponent.get() == getComponent<WeaponBehavior>();
  if (on != shown_) show(on);
  if (shown_) layout();
}

void ScopeView::onDisable() {
  // Without this, a weapon put away while scoped would leave the overlay up and the weapon camera
  // off.
  if (shown_) show(false);
}

void ScopeView::show(bool on) {
  shown_ = on;
  if (engine::GameObject* overlay = scopeOverlay.get()) overlay->setActive(on);
  const Ironsights* sights = sights_.get();
  engine::GameObject* weaponCam = sights ? sights->WeapCameraObj.get() : nullptr;
  if (auto* cam = weaponCam ? weaponCam->getComponent<engine::Camera>() : nullptr) {
    cam->setEnabled(!on);
  }
}

void ScopeView::layout() {
  engine::GameObject* overlay = scopeOverlay.get();
  if (!overlay) return;
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  const float lens = std::min(w, h);
  // At 1920 by 1080 the lens is 1080, sideX 420 and sideY 0. On a tall screen sideX is 0 and the
  // two bars lie below and above the lens instead.
  const float sideX = 0.5f * (w - lens), sideY = 0.5f * (h - lens);
  if (engine::GUITexture* t = part(*overlay, "Lens")) {
    t->pixelInset = {-lens / 2, -lens / 2, lens, lens};
  }
  // Bars fill what the square lens leaves on either side (left and right on a wide screen).
  if (engine::GUITexture* t = part(*overlay, "LeftBar")) {
    t->pixelInset =
        sideX > 0 ? engine::Rect{-w / 2, -h / 2, sideX, h} : engine::Rect{-w / 2, -h / 2, w, sideY};
  }
  if (engine::GUITexture* t = part(*overlay, "RightBar")) {
    t->pixelInset = sideX > 0 ? engine::Rect{w / 2 - sideX, -h / 2, sideX, h}
                              : engine::Rect{-w / 2, h / 2 - sideY, w, sideY};
  }
}
