#include "touch/destroy_tips.h"

#include "platform/core/game_object.h"

namespace touch {

void DestroyTips::describe(engine::Methods<DestroyTips>& m) {
  m.message("DestroyThis", &DestroyTips::DestroyThis);
}

void DestroyTips::onEnable() {
  // The wait of an earlier showing would hide this one early.
  cancelInvoke("DestroyThis");
  invoke("DestroyThis", kShownSeconds);
}

void DestroyTips::DestroyThis() {
  gameObject().setActive(false);
}

}  // namespace touch
