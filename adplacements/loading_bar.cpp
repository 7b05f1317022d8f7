/*
 * Turns the time since the level loaded into a fill fraction, so 0.5 of 2 seconds gives 0.25.
 */
#include "adplacements/loading_bar.h"

#include "platform/core/engine.h"
#include "platform/gui/ui_image.h"

void LoadingBar::update() {
  auto* image = getComponent<engine::UIImage>();
  if (!image) return;
  image->type = engine::ImageType::Filled;
  image->fillAmount =
      duration > 0 ? engine::mathf::clamp01(engine::Time::timeSinceLevelLoad() / duration) : 1.0f;
}
