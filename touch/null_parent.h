// Detaches its object from its parent when created; it keeps its place in the world.
#pragma once

#include "platform/core/component.h"

namespace touch {

class nullParent : public engine::Component {
 public:
  void awake() override;
};

}  // namespace touch
