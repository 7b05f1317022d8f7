/*
 * Switches its own object off at start, and the tip object on when asked, if one is set.
 */
#include "adplacements/coin_ad.h"

#include "platform/core/game_object.h"

void CoinAD::start() {
  gameObject().setActive(false);
}

void CoinAD::GiveTip() {
  if (engine::GameObject* tip = Tip.get()) tip->setActive(true);
}
