/*
 * Kills the first tagged body with an FPSPlayer that enters, then latches fxPlayed so later
 * entries are ignored.
 */
#include "world/elevator_crush_collider.h"

#include "platform/physics/collider.h"
#include "player/fps_player.h"
#include "world/prop_sound.h"
#include "world/trigger_setup.h"

void ElevatorCrushCollider::awake() {
  trigger_setup::ensureTrigger(gameObject());
}

void ElevatorCrushCollider::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& body = other.gameObject();
  if (fxPlayed || !body.compareTag("Player")) return;
  auto* player = body.getComponent<FPSPlayer>();
  if (!player) return;
  // One point above the maximum, so it exceeds full health: 100 gives 101.
  player->ApplyDamage(player->maximumHitPoints + 1);
  prop_sound::playAt(squishSnd, body.transform().position(), 1);
  fxPlayed = true;
}
