/*
 * Hides its soldiers in awake and shows them on the "ActivateObject" message; repeating it sets
 * the same state.
 */
#include "enemies/monster_item_trap.h"

#include "enemies/hidden_group.h"

void MonsterItemTrap::describe(engine::Methods<MonsterItemTrap>& m) {
  m.message("ActivateObject", &MonsterItemTrap::ActivateObject);
}

void MonsterItemTrap::awake() {
  hidden_group::setActive(npcsToTrigger, false);
}

void MonsterItemTrap::ActivateObject() {
  hidden_group::setActive(npcsToTrigger, true);
}
