// The scoped-rifle rig's kill counter: how many kills make the target, and the routine that
// reports success two seconds after it is started.
#pragma once

#include "game/mission_record.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace touch {

// The class-wide counts (killedanimals, headshoots, bodyshoots, totalanimals) come from the
// state floor.
class DragonCounter : public engine::Component, public ::DragonCounter {
 public:
  static constexpr float kCompleteAfterSeconds = 2.0f;

  int totalkilled = 10;  // kills that make the target

  static void describe(engine::Methods<DragonCounter>& m);

  engine::Routine waitcomplete();

  void start() override;
};

}  // namespace touch
