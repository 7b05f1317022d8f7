/*
 * Relays each amount that arrives through the registered ApplyDamage message, unchanged, to the
 * referenced player; without a player the amount is dropped with a warning.
 */
#include "player/lean_collider_damage.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "player/fps_player.h"

void LeanColliderDamage::describe(engine::Methods<LeanColliderDamage>& m) {
  m.message("ApplyDamage", &LeanColliderDamage::ApplyDamage);
}

void LeanColliderDamage::ApplyDamage(float damage) {
  FPSPlayer* player = FPSPlayerComponent.get();
  if (!player) {
    engine::logWarning("LeanColliderDamage: no player to pass the damage to");
    return;
  }
  player->ApplyDamage(damage);
}
