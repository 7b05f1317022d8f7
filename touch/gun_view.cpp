// What the player sees of the rifle: its sway and lag on every physics step, and the crosshair
// or the scope's picture in the GUI pass.
#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_texture.h"
#include "platform/render/camera.h"
#include "touch/fps_controller.h"
#include "touch/gun.h"

using engine::Rect;
using engine::Vec3;

namespace touch {

void Gun::fixedUpdate() {
  FPSController* motor = FPSmotor.get();
  if (!motor || !Active) return;
  const float s = engine::mathf::clamp(motor->halfSpeed(), 0.0f, 10.0f);
  float frequency = 0, amplitude = 0.05f;
  if (s > 5) {
    frequency = 1.4f;
    amplitude = 0.2f;
  } else if (s >= 2) {
    frequency = 1;
    amplitude = 0.1f;
  }
  const float dt = engine::Time::fixedDeltaTime();
  const float t = engine::Time::fixedTime();
  const Vec3 bob{amplitude * std::sin(frequency * t * 5) * 0.2f,
                 amplitude * std::cos(frequency * t * 10) * 0.3f, 0};
  engine::Transform& tr = transform();
  tr.setLocalPosition(engine::lerp(tr.localPosition(), positionTemp + bob, dt * 4));
  // The rifle lags the turn of the view and leans into a strafe.
  const Vec3 rest = engine::eulerAngles(rotationTemp);
  const Vec3 lag{rest.x + motor->rotationDif.x, rest.y + motor->rotationDif.y,
                 rest.z + motor->direction.x * 7};
  tr.setLocalRotation(engine::slerp(tr.localRotation(), engine::euler(lag), dt * 3));
}

void Gun::onGUI() {
  engine::Camera* cam = viewCamera();
  if (!Active || !cam || !cam->enabled() || Zooming || !CrosshairImg) return;
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  scale = {w / originalWidth, h / originalHeight, 1};
  const float cw = static_cast<float>(CrosshairImg->width());
  const float ch = static_cast<float>(CrosshairImg->height());
  engine::GUI::color = {1, 1, 1, 0.8f};
  engine::GUI::drawTexture({(w - cw) / 2, (h - ch) / 2, cw, ch}, CrosshairImg);
  engine::GUI::color = {1, 1, 1, 1};
}

namespace {
constexpr float kScopeDepth = -10;  // below the touch kit's buttons

engine::GUITexture* screenPicture(const std::string& name, const engine::TexturePtr& picture,
                                  const engine::Color& colour) {
  engine::GameObject* go = engine::createObject(name);
  go->transform().setPosition({0, 0, kScopeDepth});
  go->transform().setLocalScale({0, 0, 1});
  auto* image = go->addComponent<engine::GUITexture>();
  image->texture = picture;
  image->color = colour;
  image->setEnabled(false);
  return image;
}
}  // namespace

void Gun::makeScope() {
  if (scopeLens_ || !CrosshairZoom) return;
  const engine::Color dark{0, 0, 0, 0.5f};  // doubled when drawn: opaque black
  scopeLens_ = screenPicture(name() + "ScopeLens", CrosshairZoom, {0.5f, 0.5f, 0.5f, 0.5f});
  scopeSideA_ = screenPicture(name() + "ScopeSideA", engine::Texture::white(), dark);
  scopeSideB_ = screenPicture(name() + "ScopeSideB", engine::Texture::white(), dark);
}

bool Gun::scopeShown() const {
  const engine::GUITexture* lens = scopeLens_.get();
  return lens && lens->enabled();
}

// The lens keeps its round shape on every screen: a square as large as the shorter side in
// the middle, the rest of the screen dark.
void Gun::showScope(bool shown) {
  engine::GUITexture* lens = scopeLens_.get();
  engine::GUITexture* sideA = scopeSideA_.get();
  engine::GUITexture* sideB = scopeSideB_.get();
  if (!lens || !sideA || !sideB) return;
  lens->setEnabled(shown);
  sideA->setEnabled(shown);
  sideB->setEnabled(shown);
  if (!shown) return;
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  const float side = std::min(w, h);
  const Rect square{(w - side) / 2, (h - side) / 2, side, side};  // pixels from the bottom left
  lens->pixelInset = square;
  if (w >= h) {
    sideA->pixelInset = {0, 0, square.x + 1, h};
    sideB->pixelInset = {square.xMax() - 1, 0, w - square.xMax() + 1, h};
  } else {
    sideA->pixelInset = {0, 0, w, square.y + 1};
    sideB->pixelInset = {0, square.yMax() - 1, w, h - square.yMax() + 1};
  }
}

void Gun::onDisable() {
  showScope(false);
}

void Gun::onDestroy() {
  for (engine::Ref<engine::GUITexture>* part : {&scopeLens_, &scopeSideA_, &scopeSideB_}) {
    if (engine::GUITexture* image = part->get()) engine::destroy(&image->gameObject());
  }
}

}  // namespace touch
