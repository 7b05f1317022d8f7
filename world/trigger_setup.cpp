/*
 * An object that already has a collider keeps it unchanged, whatever its shape or trigger flag.
 */
#include "world/trigger_setup.h"

#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"

namespace trigger_setup {

void ensureTrigger(engine::GameObject& object) {
  if (object.getComponent<engine::Collider>()) return;
  object.addComponent<engine::BoxCollider>()->setIsTrigger(true);
}

}  // namespace trigger_setup
