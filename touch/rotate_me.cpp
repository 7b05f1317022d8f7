/*
 * Drives the yaw from the summed frame time, reading pitch and roll back from the local angles
 * each frame.
 */
#include "touch/rotate_me.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace touch {

void rotateMe::update() {
  count += engine::Time::deltaTime();
  speed = transform().rotation().y + count;
  const engine::Vec3 local = transform().localEulerAngles();
  transform().setRotation(engine::euler(local.x, speed, local.z));
}

}  // namespace touch
