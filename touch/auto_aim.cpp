/*
 * Zeroes local yaw and roll, keeps pitch, and skips the write when both are already zero.
 */
#include "touch/auto_aim.h"

#include "platform/core/game_object.h"

namespace touch {

void autoAim::update() {
  const engine::Vec3 e = transform().localEulerAngles();
  if (e.y == 0 && e.z == 0) return;
  transform().setLocalEulerAngles({e.x, 0, 0});
}

}  // namespace touch
