// How the bot plays, as the command line sets it (`--bot` and the `--bot-...` options).
#pragma once

#include <cstdint>

namespace bot {

struct BotSettings {
  bool enabled = false;      // --bot
  bool randomHands = false;  // --bot-random: random input in battle (the soak)
  int level = 0;             // --bot-level N: the level to pick (0: the highest one open)
  int battles = 0;           // --bot-battles N: quit once N battles ended (0: play on)
  std::uint32_t seed = 1;    // --bot-seed N: the bot's own choices
  double stallSeconds = 90;  // --bot-stall S: game seconds without a kill that end a battle
  int revives = 3;           // revives a battle may take before the bot gives it up
  bool shop = true;          // --bot-shop=off: never buy guns
  bool trace = false;        // --bot-trace: a line a second on what the bot does (stderr)

  static BotSettings& current();
};

// `--bot`, `--bot-random`, `--bot-level`, `--bot-battles`, `--bot-seed`, `--bot-stall`,
// `--bot-shop`; before the command line is read.
void addCommandLineOptions();

}  // namespace bot
