/*
 * Moves the bullet by game time but ends it by real time, so slowed game time shortens its path,
 * not its life.
 */
#include "touch/bullet.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace touch {

void Bullet::start() {
  startTime = engine::Time::realtimeSinceStartup();
}

void Bullet::update() {
  if (engine::Time::realtimeSinceStartup() - startTime >= kLifeSeconds) {
    engine::destroy(&gameObject());
    return;
  }
  transform().translate(engine::vec3::forward * (kSpeed * engine::Time::deltaTime()));
}

}  // namespace touch
