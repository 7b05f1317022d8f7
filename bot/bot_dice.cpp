/*
 * Scales raw 32-bit draws to a unit float or an integer range.
 */
#include "bot/bot_dice.h"

namespace bot {

float BotDice::unit() {
  return static_cast<float>(bits_() >> 8) / static_cast<float>((1u << 24) - 1);
}

int BotDice::below(int lo, int hi) {
  if (hi <= lo) return lo;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  // With lo 1, hi 5 and a draw of 2^31, the product shifted down is 2, giving 3.
  return lo + static_cast<int>((static_cast<std::uint64_t>(bits_()) * span) >> 32);
}

}  // namespace bot
