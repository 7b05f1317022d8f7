// Re-arms a ledge: anything entering this trigger switches the EdgeClimbTrigger's box back on.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class BoxCollider;
}

class EdgeClimbTriggerActivate : public engine::Component {
 public:
  engine::Ref<engine::BoxCollider> triggerToActivate;

  void onTriggerEnter(engine::Collider& other) override;
};
