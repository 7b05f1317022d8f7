// The bot's own random choices: seeded, apart from the game's generator (so the bot never
// changes what the game draws), mapped from the generator's bits the same on every platform.
#pragma once

#include <cstdint>
#include <random>

namespace bot {

class BotDice {
 public:
  explicit BotDice(std::uint32_t seed) : bits_(seed) {}

  // 0 .. 1, both ends included.
  float unit();
  // lo .. hi, both ends included.
  float between(float lo, float hi) { return lo + (hi - lo) * unit(); }
  // lo .. hi - 1; lo when the range is empty.
  int below(int lo, int hi);
  bool chance(float p) { return unit() < p; }

 private:
  std::mt19937 bits_;
};

}  // namespace bot
