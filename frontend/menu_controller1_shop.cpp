// The shop half of MenuController1: paging, buying, unlocking and choosing a gun.
#include "frontend/gun_purchase.h"
#include "frontend/menu_controller1.h"
#include "game/prefs.h"
#include "game/stored_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/gui/ui_text.h"
#include "platform/prefs/player_prefs.h"
#include "sdk/my_zentri_ads_manager.h"

using engine::PlayerPrefs;

namespace {

constexpr const char* kShopScene = "Shop";
constexpr const char* kMenuScene = "MainMenu";

// Takes the 1-based gun number, so callers pass gunIndex + 1: index 3 is gun 4 and passes, index 4
// gives 5 and fails.
bool validGun(int gun) {
  return gun >= 1 && gun <= MenuController1::kGuns;
}

}  // namespace

// Sets the shop buttons from the stored key of the gun on show. At gunIndex 2 it reads the key of
// gun 3: 0 brings up the video, buy and lock objects, any other value the select button. It must
// run after gunIndex has changed.
void MenuController1::ReleaseGuns() {
  if (engine::activeSceneName() != kShopScene) return;
  engine::log("gun1 unlock");
  if (gunIndex == 0) {
    // Gun 1 is never for sale: the video offer left by another gun's page goes too.
    setShown(m_videobutton, false);
    setShown(buyGun, false);
    setShown(lockGun, false);
    setShown(selectGun, true);
    engine::log("gun1 unlock");
    return;
  }
  if (!validGun(gunIndex + 1)) return;
  const bool owned = PlayerPrefs::getInt(keys::gunUnlock(gunIndex + 1)) != 0;
  setShown(m_videobutton, !owned);
  setShown(buyGun, !owned);
  setShown(lockGun, !owned);
  setShown(selectGun, owned);
}

void MenuController1::showPrice() {
  engine::UIText* label = price.get();
  // When the list has no entry for this gun, the label keeps the text it had.
  if (!label || gunIndex < 0 || gunIndex >= static_cast<int>(prices.size())) return;
  label->text = prices[static_cast<std::size_t>(gunIndex)];
}

void MenuController1::showGun(int index, bool shown) {
  if (index >= 0 && index < static_cast<int>(waponsList.size())) {
    setShown(waponsList[static_cast<std::size_t>(index)], shown);
  }
}

void MenuController1::NextFunction() {
  // With four guns the last step goes from index 2 to 3. At 3 the press is ignored: no wrap to the
  // first gun and no click sound.
  if (gunIndex > kGuns - 2) return;
  const int previous = gunIndex;
  ++gunIndex;
  showPrice();
  showGun(previous, false);
  showGun(gunIndex, true);
  ButtonClick();
  ReleaseGuns();
}

void MenuController1::BackFunction() {
  if (gunIndex <= 0) return;
  const int previous = gunIndex;
  --gunIndex;
  showPrice();
  showGun(gunIndex, true);
  showGun(previous, false);
  ButtonClick();
  ReleaseGuns();
}

void MenuController1::unlockGunshere() {
  engine::log(engine::str("Gun ndex Is", gunIndex));
  static const char* const kDebug[] = {nullptr, "unlock gun 222", "unlock gun 333",
                                       "unlock gun 444"};
  // Has to come before the table is indexed, since kDebug has just four entries. The first is
  // null, so gun 1 logs no extra line.
  if (!validGun(gunIndex + 1)) return;
  if (const char* line = kDebug[gunIndex]) engine::log(line);
  purchase(gunIndex + 1);
}

void MenuController1::purchase(int gun) {
  if (!validGun(gun)) return;
  const std::size_t slot = static_cast<std::size_t>(gun - 1);
  // A list too short for this gun gives an empty text instead of a read past its end, and
  // purchaseGun is left to judge it.
  const std::string priceText = slot < prices.size() ? prices[slot] : std::string();
  if (gun == 2) {
    engine::log("buy this item2...................");
    engine::log(engine::str("价格", priceText, "金钱", PlayerPrefs::getInt(keys::kCash)));
  }
  if (gun == 3) engine::log("buy this ite3...................");
  if (gun == 4) engine::log("buy this item4...................");
  switch (purchaseGun(gun, priceText)) {
    case GunPurchase::AlreadyOwned:
      return;
    case GunPurchase::NotEnoughCoins:
    // A price that can't be used shows the same toast as too few coins, while a gun already owned
    // returns without a message.
    case GunPurchase::BadPrice:
      setShown(tip, true);
      return;
    case GunPurchase::Bought:
      break;
  }
  // Takes the new balance from the store, so the label shows what the purchase left there.
  cash = PlayerPrefs::getInt(keys::kCash);
  showCash();
  // Gun 1 is left out: ReleaseGuns offers it for selection without reading its key.
  if (gun >= 2) unlockGun(gun);
}

void MenuController1::unlockGun(int gun) {
  if (!validGun(gun)) return;
  PlayerPrefs::setInt(keys::gunUnlock(gun), 1);
  setShown(selectGun, true);
  setShown(buyGun, false);
  setShown(lockGun, false);
  if (gun == 1) engine::log("gun1 unlock1111111111");
  if (gun == 2) engine::log("gun1 unlock2222222222222");
}

void MenuController1::videoWithUnlockGun() {
  engine::log("fff 商店视频点 解锁对应枪支");
  MyZentriAdsManager* ads = MyZentriAdsManager::Instance();
  if (!ads) {
    engine::logWarning("Shop: no ad manager for the unlock video");
    return;
  }
  // The gun shown now is the one the video pays for; a reward that arrives after the shop has
  // gone still unlocks it.
  const int gun = gunIndex + 1;
  // The callback holds a Ref and not a bare this, because the shop may be destroyed while the
  // video runs. The Ref then gives null, and just the key is written, with no button touched.
  engine::Ref<MenuController1> self = this;
  ads->ShowAVideo(kVideoPlacement, [self, gun] {
    if (!validGun(gun)) return;
    MenuController1* shop = self.get();
    if (!shop) {
      PlayerPrefs::setInt(keys::gunUnlock(gun), 1);
      return;
    }
    setShown(shop->m_videobutton, false);
    shop->unlockGun(gun);
  });
}

void MenuController1::ReleaseGunonADD() {
  if (!validGun(gunIndex + 1)) return;
  // The key is written first because ReleaseGuns reads it to swap the offer buttons for select.
  PlayerPrefs::setInt(keys::gunUnlock(gunIndex + 1), 1);
  ReleaseGuns();
}

void MenuController1::UnlockAllGun() {
  PlayerPrefs::setInts({{keys::gunUnlock(1), 1},
                        {keys::gunUnlock(2), 1},
                        {keys::gunUnlock(3), 1},
                        {keys::gunUnlock(4), 1}});
}

// Stores the 1-based number, so the gun at index 2 is saved as 3.
void MenuController1::SelectedGun() {
  const int gun = gunIndex + 1;
  PlayerPrefs::setInt(keys::kSelectedGun, gun);
  engine::log(engine::str("selected gun is", gun));
  ButtonClick();
  engine::loadScene(kMenuScene);
}
