/*
 * Holds timeLeft at spawnTime while the placed pickup exists, lets it run down once that is gone,
 * and places a new copy at zero.
 */
#include "world/weapon_spawn.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

void WeaponSpawn::update() {
  // Lowering spawnTime during play also shortens a wait already running.
  if (timeLeft > spawnTime) {
    timeLeft = spawnTime;
  } else if (gunInstance) {
    timeLeft = spawnTime;
  } else if (timeLeft <= 0) {
    timeLeft = 0;
    if (gunPrefab) {
      gunInstance = engine::instantiate(gunPrefab, transform().position(), transform().rotation());
      timeLeft = spawnTime;
    } else if (!warned_) {
      engine::logWarning("WeaponSpawn \"" + gameObject().name() + "\": no gunPrefab");
      warned_ = true;
    }
  }
  if (!gunInstance) timeLeft -= engine::Time::deltaTime();
}
