/*
 * Shows the model whose card is active, turns it, and places the shop camera so that the model
 * fits between the bars. The update step chooses the active model and the late step reads that
 * choice, so the framing follows a card change in the same frame. Band and distance are worked out
 * anew each frame, so a new screen shape needs no extra call.
 */
#include "frontend/gun_turntable.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/gui/canvas.h"
#include "platform/render/camera.h"

void GunTurntable::update() {
  const float step = degreesPerSecond * engine::Time::unscaledDeltaTime();
  for (std::size_t i = 0; i < models.size(); ++i) {
    engine::GameObject* model = models[i].get();
    if (!model) continue;
    engine::GameObject* card = i < cards.size() ? cards[i].get() : nullptr;
    model->setActive(card && card->activeSelf());
    if (model->activeSelf()) {
      engine::Transform& t = model->transform();
      // Multiplying from the left turns the model about its parent's vertical axis, whatever tilt
      // it has itself.
      t.setLocalRotation(engine::euler(0, step, 0) * t.localRotation());
    }
  }
}

float GunTurntable::distanceFor(const engine::Vec2& fit, float aspect) const {
  const engine::Camera* cam = camera.get();
  const float fov = cam ? cam->fieldOfView : 40.0f;
  const float tanHalf = std::tan(engine::mathf::kDeg2Rad * fov * 0.5f);
  // Half the size over the tangent of the half angle: at 40 degrees a 1 m high model needs 0.5 /
  // 0.364, about 1.37 m.
  const float byHeight = fit.y * 0.5f / tanHalf;
  const float byWidth = fit.x * 0.5f / (tanHalf * std::max(aspect, 0.05f));
  // The larger distance satisfies both axes. A 1 x 1 fit at aspect 2 and 40 degrees gives 1.37 +
  // 0.25, about 1.62 m.
  return std::max(byHeight, byWidth) + fit.x * 0.25f;
}

engine::Vec2 GunTurntable::shownFit() const {
  engine::Vec2 fit = fits.empty() ? engine::Vec2(1, 1) : fits.back();
  for (std::size_t i = 0; i < models.size() && i < fits.size(); ++i) {
    if (const engine::GameObject* m = models[i].get(); m && m->activeSelf()) fit = fits[i];
  }
  return fit;
}

void GunTurntable::lateUpdate() {
  engine::Camera* cam = camera.get();
  const engine::Canvas* ui = canvas.get();
  const float height = static_cast<float>(engine::Screen::height());
  if (!cam || !ui || height <= 0) return;
  const float scale = ui->computedScale();
  const float bottom = std::clamp(bandBottom * scale / height, 0.0f, 0.9f);
  // The top gets what the bottom leaves of 0.9, so at least a tenth of the height remains for the
  // picture.
  const float top = std::clamp(bandTop * scale / height, 0.0f, 0.9f - bottom);
  cam->rect = {0, bottom, 1, 1 - bottom - top};
  // The gun keeps clear of the side strips; the picture still fills the width.
  const float width = static_cast<float>(engine::Screen::width());
  const float sides = std::clamp(2 * bandSides * scale / std::max(width, 1.0f), 0.0f, 0.8f);
  const float distance = distanceFor(shownFit(), cam->aspect() * (1 - sides));
  cam->transform().setLocalPosition({0, 0, -distance});
}
