/*
 * Switches a whole list of objects on or off, passing over references that are null.
 */
#include "enemies/hidden_group.h"

#include "platform/core/game_object.h"

namespace hidden_group {

void setActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
  for (const auto& ref : objects) {
    if (engine::GameObject* go = ref.get()) go->setActive(active);
  }
}

}  // namespace hidden_group
