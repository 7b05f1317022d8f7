// The soak's player: random pushes of the stick, random turns, fire held and let go, and taps
// of the reload, switch, jump and sights buttons now and then; the battle's own rules do the
// rest (soldiers find him, the aim ray fires, he dies, revives and starts again).
#pragma once

namespace bot {

class BattleView;
class BotDice;
class BotHands;
class ScreenView;

class RandomHands {
 public:
  explicit RandomHands(BotDice& dice) : dice_(dice) {}

  void reset();
  void play(BattleView& view, const ScreenView& screen, BotHands& hands, double time);

 private:
  BotDice& dice_;
  double nextStick_ = 0, nextLook_ = 0, nextFire_ = 0, nextButton_ = 0;
  float stickX_ = 0, stickY_ = 0, turn_ = 0;
  bool fire_ = false;
};

}  // namespace bot
