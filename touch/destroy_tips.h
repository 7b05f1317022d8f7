// Hides a toast two seconds after each time it is shown (a second showing starts the wait
// again), by the invoke "DestroyThis".
#pragma once

#include "platform/core/component.h"

namespace touch {

class DestroyTips : public engine::Component {
 public:
  static constexpr float kShownSeconds = 2.0f;

  static void describe(engine::Methods<DestroyTips>& m);

  void DestroyThis();
  void onEnable() override;
};

}  // namespace touch
