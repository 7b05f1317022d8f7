/*
 * Unparents its object on awake; the true flag keeps its world pose.
 */
#include "touch/null_parent.h"

#include "platform/core/game_object.h"

namespace touch {

void nullParent::awake() {
  transform().setParent(nullptr, true);
}

}  // namespace touch
