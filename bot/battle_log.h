// The bot's account of its battles and of the progress it saw stored: one line per battle
// (level, result, kills, time, health, deaths, health packs) and one whenever the stored coins,
// guns or campaign progress change. Lines go to standard output at once, so a killed run keeps
// them.
#pragma once

#include <cstdio>
#include <string>

namespace bot {

enum class BattleResult { Won, Lost, Stalled, Left };

const char* resultName(BattleResult result);

// One battle from its first load to its end, across restarts and revives.
struct BattleRecord {
  int level = 0;
  int target = 0;    // kills that win it
  int kills = 0;     // as the HUD counts them
  double time = 0;   // game seconds in the battle scene
  float health = 0;  // hit points at the end
  int deaths = 0;
  int packs = 0;  // health packs taken
  double lastKillTime = 0;
};

std::string battleLine(const BattleRecord& record, BattleResult result);

// What the store holds of the player's progress.
struct StoredProgress {
  int coins = 0;
  int guns[5] = {0, 0, 0, 0, 0};  // gun 1..4: 1 owned
  int campaign = 0;               // highest open level of the first campaign
  int currentLevel = 0;

  static StoredProgress read();
  bool operator==(const StoredProgress&) const = default;
};

std::string progressLine(const StoredProgress& progress);

class BattleLog {
 public:
  explicit BattleLog(std::FILE* out = stdout) : out_(out) {}

  void battleEnded(const BattleRecord& record, BattleResult result);
  // Where the bot is now (a scene load) and, now and then, how long it has played.
  void sceneEntered(const std::string& scene);
  void heartbeat(double seconds);
  // The shop's prices, once the bot has seen them.
  void prices(const int (&price)[5]);
  // Writes a progress line when the store changed since the last one.
  void watchProgress();
  int battles() const { return battles_; }
  int won() const { return won_; }

 private:
  void write(const std::string& line);

  std::FILE* out_;
  StoredProgress last_;
  bool progressShown_ = false;
  int battles_ = 0;
  int won_ = 0;
};

}  // namespace bot
