// On a dead body: destroys its object 5 s after it is enabled.
#pragma once

#include "platform/core/component.h"

class RemoveRagdoll : public engine::Component {
 public:
  static constexpr float kDelay = 5;

  void onEnable() override;
  void destroyObj();

  static void describe(engine::Methods<RemoveRagdoll>& m);
};
