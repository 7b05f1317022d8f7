/*
 * Each enable cancels the pending removal before scheduling a new one, so enabling the body again
 * restarts the full delay.
 */
#include "enemies/remove_ragdoll.h"

#include "platform/core/engine.h"

void RemoveRagdoll::describe(engine::Methods<RemoveRagdoll>& m) {
  m.message("destroyObj", &RemoveRagdoll::destroyObj);
}

void RemoveRagdoll::onEnable() {
  cancelInvoke("destroyObj");
  invoke("destroyObj", kDelay);
}

void RemoveRagdoll::destroyObj() {
  engine::destroy(&gameObject());
}
