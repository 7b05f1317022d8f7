/*
 * Walks from any menu to the start of a battle, one tap at a time. act waits out the pause since
 * the last tap, then picks a step by scene name and by which buttons are on screen, so the
 * position in the menus is read anew each time. The few facts it remembers are the chosen level,
 * the gun prices, the steps made in the shop and whether the shop was visited on this round.
 */
#include "bot/menu_walker.h"

#include <algorithm>
#include <charconv>

#include "bot/battle_log.h"
#include "bot/bot_dice.h"
#include "bot/bot_hands.h"
#include "bot/bot_settings.h"
#include "bot/screen_view.h"
#include "frontend/menu_controller1.h"
#include "game/stored_keys.h"
#include "platform/core/engine.h"
#include "platform/prefs/player_prefs.h"

namespace bot {
namespace {

using engine::PlayerPrefs;

constexpr int kGuns = 4;
constexpr int kGridLevels = 16;  // the level page's grid of a campaign

// Offers and panels that stand between the bot and the way it goes, and how to close them.
const std::vector<std::string> kDismiss = {"PlayFreelyClose", "SettingClose", "KongTouClose",
                                           "以后再说", "好的"};
// The ways on from a notice or an agreement on the way into the game.
const std::vector<std::string> kPassOn = {"进入游戏", "同意", "确定", "我知道了"};

bool owned(int gun) {
  // Gun 1 counts as owned without looking at the store.
  return gun == 1 || PlayerPrefs::getInt(keys::gunUnlock(gun)) == 1;
}

// Gives -1 unless the whole text is a number: "500" is 500, "500 G" is -1. Callers treat negative
// prices as not for sale.
int priceOf(const std::string& text) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc() && end == text.data() + text.size() ? v : -1;
}

MenuController1* controller() {
  engine::Engine* e = engine::Engine::current();
  return e ? e->findObjectOfType<MenuController1>() : nullptr;
}

}  // namespace

void MenuWalker::sceneLoaded(double now) {
  sceneSince_ = now;
  nextTap_ = now + kSettleTime;
  levelChosen_ = false;
  level_ = 0;
  shopSteps_ = 0;
}

int MenuWalker::levelToPlay() {
  // A stored 0 still opens level 1, and a stored 20 is held to the 16 levels of the grid.
  const int open = std::clamp(PlayerPrefs::getInt(keys::campaignCompleted(1)), 1, kGridLevels);
  if (settings_.level >= 1 && settings_.level <= open) return settings_.level;
  // below leaves out its upper end, hence open + 1: with 3 levels open it picks 1, 2 or 3.
  return settings_.randomHands ? dice_.below(1, open + 1) : open;
}

bool MenuWalker::wantsToShop() const {
  if (!settings_.shop) return false;
  if (!pricesKnown_) return true;  // a look at the shop tells the prices
  const int coins = PlayerPrefs::getInt(keys::kCash);
  for (int gun = 2; gun <= kGuns; ++gun) {
    // Needs a gun that is not owned, has a readable price and costs no more than the coins at
    // hand.
    if (!owned(gun) && prices_[gun] >= 0 && prices_[gun] <= coins) return true;
  }
  return false;
}

void MenuWalker::act(const ScreenView& screen, BotHands& hands, double now) {
  if (now < nextTap_) return;
  if (now > sceneSince_ + kLostTime) {
    // Somewhere the walk does not know: back out and start again.
    sceneSince_ = now;
    // The level is tapped again after backing out. Restarting sceneSince_ gives the walk a full
    // kLostTime before it backs out once more.
    levelChosen_ = false;
    if (tapFirst(screen, hands, {"LevelBack", "MapBack", "ShopBack"})) nextTap_ = now + kTapPause;
    return;
  }
  const std::size_t before = static_cast<std::size_t>(hands.taps());
  if (screen.scene() == "Shop") {
    shop(screen, hands);
  } else if (screen.scene() == "MainMenu") {
    mainMenu(screen, hands);
  } else {
    tapFirst(screen, hands, kPassOn);
  }
  // The pause follows only a real tap; if nothing could be tapped, the screen is looked at again
  // next frame.
  if (static_cast<std::size_t>(hands.taps()) != before) nextTap_ = now + kTapPause;
}

void MenuWalker::mainMenu(const ScreenView& screen, BotHands& hands) {
  // Offers are closed first, since they may cover the buttons below. The pages are then tested
  // from the deepest back to the front.
  if (tapFirst(screen, hands, kDismiss)) return;
  if (screen.shows("StartBattle")) {
    // The level page: a level, then the start button.
    if (level_ == 0) level_ = levelToPlay();
    const std::string level = "C1Level" + std::to_string(level_);
    // Choosing and starting take two calls, so the game can handle the level tap first. level_
    // stays fixed until the next scene load, so a random pick is not drawn again in between.
    if (!levelChosen_ && screen.shows(level)) {
      hands.tap(level);
      levelChosen_ = true;
      return;
    }
    if (levelChosen_) hands.tap("StartBattle");
    return;
  }
  if (screen.shows("MapSelect")) {
    hands.tap("MapSelect");
    return;
  }
  if (screen.shows("PlayBtn")) {
    if (!shopVisited_ && wantsToShop() && screen.shows("GunsBtn")) {
      // sceneLoaded leaves this flag alone, so it outlasts the trip to the shop and back. The next
      // pass then plays even if a gun is still wanted, and clears the flag for the following
      // round.
      shopVisited_ = true;
      hands.tap("GunsBtn");
      return;
    }
    shopVisited_ = false;
    hands.tap("PlayBtn");
  }
}

void MenuWalker::shop(const ScreenView& screen, BotHands& hands) {
  MenuController1* c = controller();
  if (!c) return;
  for (int gun = 1; gun <= kGuns; ++gun) {
    const std::size_t i = static_cast<std::size_t>(gun - 1);
    // The controller's list counts from 0 and prices_ from 1, so gun 3 reads entry 2; a missing
    // entry becomes -1.
    prices_[gun] = i < c->prices.size() ? priceOf(c->prices[i]) : -1;
  }
  if (!pricesKnown_) log_.prices(prices_);
  // Set before wantsToShop is asked below, which would otherwise answer true just to learn the
  // prices.
  pricesKnown_ = true;
  // Coins and ownership are read from the store on each call, so a purchase shows in the next
  // decision.
  const int coins = PlayerPrefs::getInt(keys::kCash);
  const int shown = c->gunIndex + 1;
  const bool affordable = !owned(shown) && prices_[shown] >= 0 && prices_[shown] <= coins;
  if (affordable && screen.shows("BuyGun")) {
    hands.tap("BuyGun");
    return;
  }
  // Round the stand once looking for a gun the coins buy, then leave.
  if (wantsToShop() && shopSteps_ < kGuns && screen.shows("NextGun")) {
    // Four steps at most per scene load, so the bot leaves even if a gun it can afford never
    // offers a buy button.
    ++shopSteps_;
    hands.tap("NextGun");
    return;
  }
  tapFirst(screen, hands, {"ShopBack"});
}

// The order of names is the priority: the first one shown is tapped and the rest wait for a later
// call.
bool MenuWalker::tapFirst(const ScreenView& screen, BotHands& hands,
                          const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (screen.shows(name)) {
      hands.tap(name);
      return true;
    }
  }
  return false;
}

}  // namespace bot
