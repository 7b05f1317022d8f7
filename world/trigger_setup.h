// Zones that need a trigger: one is added (a unit box) when the object has no collider.
#pragma once

namespace engine {
class GameObject;
}

namespace trigger_setup {

void ensureTrigger(engine::GameObject& object);

}  // namespace trigger_setup
