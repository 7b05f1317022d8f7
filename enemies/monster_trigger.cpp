/*
 * Hides its soldiers in awake; the first "Player" collider to enter shows them, and the trigger
 * then destroys its own object.
 */
#include "enemies/monster_trigger.h"

#include "enemies/hidden_group.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"

void MonsterTrigger::awake() {
  hidden_group::setActive(npcsToTrigger, false);
}

void MonsterTrigger::onTriggerEnter(engine::Collider& other) {
  if (fired_ || !other.gameObject().compareTag("Player")) return;
  fired_ = true;
  hidden_group::setActive(npcsToTrigger, true);
  engine::destroy(&gameObject());
}
