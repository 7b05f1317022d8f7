// Mirrors the scoped-rifle rig's stored "Earnings" (600 on first use) into `Coins.earning`.
#pragma once

#include "game/mission_record.h"
#include "platform/core/component.h"

namespace touch {

class Coins : public engine::Component, public ::Coins {
 public:
  static constexpr int kFirstEarnings = 600;

  void start() override;
  void update() override;
};

}  // namespace touch
