// An object the player uses ("ActivateObject") that lets hidden soldiers out; using it again
// does no harm.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
}

class MonsterItemTrap : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> npcsToTrigger;

  void awake() override;
  void ActivateObject();

  static void describe(engine::Methods<MonsterItemTrap>& m);
};
