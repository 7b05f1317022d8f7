/*
 * Decides a purchase inside a single store update, testing ownership, then price, then coins. The
 * entries the step returns are the changes to write, and a refusal returns none. The outcome
 * travels out through a captured variable.
 */
#include "frontend/gun_purchase.h"

#include <optional>
#include <string>

#include "frontend/decimal_text.h"
#include "game/stored_keys.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"

using engine::PrefsEntry;
using engine::PrefsStore;

GunPurchase purchaseGun(int gun, std::string_view priceText) {
  const std::string key = keys::gunUnlock(gun);
  std::optional<int> price = parseDecimal(priceText);
  // The unreadable price is the one exit that sets no result, so it relies on this starting value.
  GunPurchase result = GunPurchase::BadPrice;
  engine::PlayerPrefs::update([&](PrefsStore& store) -> std::vector<PrefsEntry> {
    // Read inside the step: another copy of the game may have spent or earned meanwhile.
    if (store.getInt(key) != 0) {
      // Tested before the price, so an owned gun reports this even when its price text is bad.
      result = GunPurchase::AlreadyOwned;
      return {};
    }
    if (!price) return {};
    const int cash = store.getInt(keys::kCash);
    if (cash < *price) {
      result = GunPurchase::NotEnoughCoins;
      return {};
    }
    result = GunPurchase::Bought;
    // With 500 coins and a price of 300, 200 remain; coins equal to the price are enough and leave
    // 0.
    return {{keys::kCash, cash - *price}, {key, 1}};
  });
  if (result == GunPurchase::BadPrice) {
    engine::logError(engine::str("Shop: the price \"", priceText, "\" of gun ", gun,
                                 " is not a decimal integer; nothing was bought"));
  }
  return result;
}
