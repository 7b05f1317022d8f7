/*
 * Switches its own object off a fixed delay after each enabling, first dropping a call still
 * pending.
 */
#include "enemies/hide_ai_name.h"

#include "platform/core/game_object.h"

void hideAIName::describe(engine::Methods<hideAIName>& m) {
  m.message("setInvoke", &hideAIName::setInvoke);
}

void hideAIName::onEnable() {
  cancelInvoke("setInvoke");
  invoke("setInvoke", kDelay);
}

void hideAIName::setInvoke() {
  gameObject().setActive(false);
}
