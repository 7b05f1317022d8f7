/*
 * Sorts what enters by a fixed order of tests: the tagged player body, other player parts,
 * soldiers, then the rest. The last step destroys the object, so player parts must be sifted out
 * before it.
 */
#include "world/instant_death_collider.h"

#include "game/game_layers.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "player/damage_message.h"
#include "player/fps_player.h"
#include "world/damage_receiver.h"
#include "world/trigger_setup.h"

void InstantDeathCollider::awake() {
  trigger_setup::ensureTrigger(gameObject());
  player_.tryResolve();
}

bool InstantDeathCollider::belongsToPlayer(const engine::GameObject& object) {
  const int layer = object.layer();
  if (layer == layers::kPlayer || layer == layers::kPlayerExtra) return true;
  player_.tryResolve();
  for (const engine::GameObject* root : {player_.player(), player_.weapons()}) {
    // Roots not found yet are null and skipped, which leaves the two layers above as the only
    // test.
    if (root && (&object == root || object.transform().isChildOf(&root->transform()))) return true;
  }
  return false;
}

void InstantDeathCollider::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& body = other.gameObject();
  if (body.compareTag("Player")) {
    if (auto* player = body.getComponent<FPSPlayer>())
      player->ApplyDamage(player->maximumHitPoints + 1);
    return;
  }
  if (belongsToPlayer(body)) return;
  if (body.layer() == layers::kEnemy) {
    // An enemy-layer body with no receiver falls through to the destroy below.
    if (engine::GameObject* soldier = damage_receiver::find(body)) {
      // Lives to the end of this block, so it covers the sendMessage call.
      DamageMessage::Scope context(engine::Vec3(0), transform().position());
      soldier->sendMessage("ApplyDamage", kSoldierDamage);
      return;
    }
  }
  engine::destroy(&body);
}
