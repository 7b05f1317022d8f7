/*
 * Sums unscaled frame time since the last enable and deactivates its object at the limit.
 */
#include "scenes/toast_timeout.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace scenes {

void ToastTimeout::update() {
  shownFor_ += engine::Time::unscaledDeltaTime();
  if (shownFor_ >= seconds) gameObject().setActive(false);
}

}  // namespace scenes
