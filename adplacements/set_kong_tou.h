// The airdrop trial-gun and rating panels of the battle.
#pragma once

#include "platform/core/component.h"

class setKongTou : public engine::Component {
 public:
  // Rating check at mission end: the prompt decides by itself whether to open.
  void setHaoPingPanle();

  static void describe(engine::Methods<setKongTou>& m) {
    m.message("setHaoPingPanle", &setKongTou::setHaoPingPanle);
  }
};
