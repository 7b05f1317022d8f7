// How the bot finds its way through the menus, one tap at a time as a player would: from the
// main menu to the map page, the level page, a level and "开始"; into the gun shop and back when
// the coins buy a gun it lacks; and out of any offer or panel in its way.
#pragma once

#include <string>
#include <vector>

namespace bot {

class BattleLog;
class BotDice;
class BotHands;
class ScreenView;
struct BotSettings;

class MenuWalker {
 public:
  static constexpr double kTapPause = 0.35;   // s between taps: screens slide and fade
  static constexpr double kSettleTime = 0.6;  // s after a scene loads before the first tap
  static constexpr double kLostTime = 20;     // s on one scene without getting anywhere

  MenuWalker(const BotSettings& settings, BotDice& dice, BattleLog& log)
      : settings_(settings), dice_(dice), log_(log) {}

  // A scene was loaded at `now` (seconds of unscaled time).
  void sceneLoaded(double now);
  // One look at the screen; at most one tap.
  void act(const ScreenView& screen, BotHands& hands, double now);

  // The level the bot picks: the chosen one when open, else the last one open (any open one
  // for random play).
  int levelToPlay();
  // The bot wants a gun the coins buy (prices as the shop last showed them).
  bool wantsToShop() const;

 private:
  void mainMenu(const ScreenView& screen, BotHands& hands);
  void shop(const ScreenView& screen, BotHands& hands);
  bool tapFirst(const ScreenView& screen, BotHands& hands, const std::vector<std::string>& names);

  const BotSettings& settings_;
  BotDice& dice_;
  BattleLog& log_;
  int level_ = 0;  // the level picked on this visit of the level page
  double sceneSince_ = 0;
  double nextTap_ = 0;
  bool levelChosen_ = false;
  bool shopVisited_ = false;  // this time in the menu
  bool pricesKnown_ = false;
  int prices_[5] = {0, 0, 0, 0, 0};  // gun 1..4
  int shopSteps_ = 0;
};

}  // namespace bot
