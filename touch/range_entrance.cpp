/*
 * Exposes OpenRange as a message by name; the call loads the scene set in the field.
 */
#include "touch/range_entrance.h"

#include "platform/core/engine.h"

namespace touch {

void RangeEntrance::describe(engine::Methods<RangeEntrance>& m) {
  m.message("OpenRange", &RangeEntrance::OpenRange);
}

void RangeEntrance::OpenRange() {
  engine::loadScene(scene);
}

}  // namespace touch
