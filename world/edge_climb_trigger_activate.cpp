/*
 * Enables the linked box on any entry; an unset link does nothing.
 */
#include "world/edge_climb_trigger_activate.h"

#include "platform/physics/box_collider.h"

void EdgeClimbTriggerActivate::onTriggerEnter(engine::Collider&) {
  if (engine::BoxCollider* box = triggerToActivate.get()) box->setEnabled(true);
}
