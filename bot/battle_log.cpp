/*
 * Formats the bot's report lines and writes them to one stream. Finished battles arrive as records
 * and advance the counters that the heartbeat prints and BotModule holds against its battle limit,
 * while stored progress is polled and reported only when it differs from the last snapshot. Every
 * line passes through write, which ends and flushes it.
 */
#include "bot/battle_log.h"

#include <cmath>

#include "game/stored_keys.h"
#include "platform/core/text_format.h"
#include "platform/prefs/player_prefs.h"

namespace bot {

using engine::PlayerPrefs;

const char* resultName(BattleResult result) {
  switch (result) {
    case BattleResult::Won:
      return "won";
    case BattleResult::Lost:
      return "lost";
    case BattleResult::Stalled:
      return "stalled";
    default:
      return "left";
  }
}

std::string battleLine(const BattleRecord& r, BattleResult result) {
  char time[32];
  std::snprintf(time, sizeof time, "%.1f", r.time);
  // Clamped at zero before rounding down, so -5 prints as 0 and 37.9 as 37.
  const int health = static_cast<int>(std::floor(std::max(0.0f, r.health)));
  return engine::str("bot: level ", r.level, " ", resultName(result), ": kills ", r.kills, "/",
                     r.target, ", time ", time, " s, health ", health, ", deaths ", r.deaths,
                     ", packs ", r.packs);
}

StoredProgress StoredProgress::read() {
  StoredProgress p;
  p.coins = PlayerPrefs::getInt(keys::kCash);
  // Indexed by gun number, so slot 0 keeps its 0 and never makes two snapshots differ.
  for (int gun = 1; gun <= 4; ++gun) p.guns[gun] = PlayerPrefs::getInt(keys::gunUnlock(gun));
  p.campaign = PlayerPrefs::getInt(keys::campaignCompleted(1));
  p.currentLevel = PlayerPrefs::getInt(keys::kCurrentLevel);
  return p;
}

std::string progressLine(const StoredProgress& p) {
  return engine::str("bot: stored Cash ", p.coins, ", gun2Unlock ", p.guns[2], ", gun3Unlock ",
                     p.guns[3], ", gun4Unlock ", p.guns[4], ", campaign1Completed ", p.campaign,
                     ", currentLevel ", p.currentLevel);
}

void BattleLog::battleEnded(const BattleRecord& record, BattleResult result) {
  // The counters advance even when out_ is null, so the battle limit does not depend on a stream.
  ++battles_;
  if (result == BattleResult::Won) ++won_;
  write(battleLine(record, result));
}

void BattleLog::sceneEntered(const std::string& scene) {
  write("bot: scene " + scene);
}

void BattleLog::heartbeat(double seconds) {
  write(engine::str("bot: played ", static_cast<long long>(seconds), " s, battles ", battles_,
                    ", won ", won_));
}

void BattleLog::prices(const int (&price)[5]) {
  write(engine::str("bot: prices gun2 ", price[2], ", gun3 ", price[3], ", gun4 ", price[4]));
}

void BattleLog::watchProgress() {
  const StoredProgress now = StoredProgress::read();
  // The first call always writes, even if the store matches the zero defaults in last_; later
  // calls need a changed field.
  if (progressShown_ && now == last_) return;
  last_ = now;
  progressShown_ = true;
  write(progressLine(now));
}

void BattleLog::write(const std::string& line) {
  if (!out_) return;
  std::fputs(line.c_str(), out_);
  std::fputc('\n', out_);
  std::fflush(out_);
}

}  // namespace bot
