/*
 * Hurts the player or a soldier who stays in the trigger, at intervals. damageTime is one clock
 * for the whole zone, so a hit on either delays the next for both.
 */
#include "world/damage_zone.h"

#include "game/game_layers.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "player/damage_message.h"
#include "player/fps_player.h"
#include "world/damage_receiver.h"

void DamageZone::onTriggerStay(engine::Collider& other) {
  engine::GameObject& body = other.gameObject();
  const float now = engine::Time::time();
  if (body.compareTag("Player") && now > damageTime) {
    if (auto* player = body.getComponent<FPSPlayer>()) {
      player->ApplyDamage(damage);
      damageTime = now + delay;
    }
  }
  if (body.layer() != layers::kEnemy || now <= damageTime) return;
  if (engine::GameObject* soldier = damage_receiver::find(body)) {
    DamageMessage::Scope context(engine::Vec3(0), transform().position());
    soldier->sendMessage("ApplyDamage", damage);
    // Moved on only after a hit, so a body without a receiver uses up no interval.
    damageTime = now + delay;
  }
}
