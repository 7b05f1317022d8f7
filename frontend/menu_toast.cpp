/*
 * Counts unscaled time, so a toast goes away even while the game is paused.
 */
#include "frontend/menu_toast.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

void MenuToast::update() {
  shownFor_ += engine::Time::unscaledDeltaTime();
  if (shownFor_ >= seconds) gameObject().setActive(false);
}
