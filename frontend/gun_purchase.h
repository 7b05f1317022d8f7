// Buying a shop gun with coins: the price is checked, then the coins and the gun's key change in
// one store transaction, so a killed process leaves both changed or neither.
#pragma once

#include <string_view>

enum class GunPurchase {
  Bought,
  AlreadyOwned,    // nothing changes
  NotEnoughCoins,  // nothing changes; the shop shows its toast
  BadPrice,        // the price text is no decimal integer: nothing changes, one log line
};

// Gun 1-4 ("gun1Unlock" .. "gun4Unlock") at the price its text gives.
GunPurchase purchaseGun(int gun, std::string_view priceText);
