// What both traps do with their soldiers: hide them all, or let them all out.
#pragma once

#include <vector>

#include "platform/core/object.h"

namespace engine {
class GameObject;
}

namespace hidden_group {

void setActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active);

}  // namespace hidden_group
