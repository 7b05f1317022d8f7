// The bot as an engine facility: after every frame it looks at the screen and the battle and
// queues the next frame's input: through the menus into a battle, the fight itself, and the
// panels at its end (double reward, next level, revive, back to the menu), counting each
// battle in its log. It quits the game after the battles it was asked to play.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "bot/battle_brain.h"
#include "bot/battle_log.h"
#include "bot/battle_view.h"
#include "bot/bot_dice.h"
#include "bot/bot_hands.h"
#include "bot/bot_settings.h"
#include "bot/menu_walker.h"
#include "bot/random_hands.h"
#include "bot/screen_view.h"
#include "platform/core/engine.h"

namespace bot {

class BotModule final : public engine::EngineModule {
 public:
  static constexpr double kPanelPause = 0.4;     // s between taps on a battle's panels
  static constexpr double kProgressLook = 0.25;  // s between looks at the stored progress
  static constexpr double kBattleSettle = 0.25;  // s after a battle loads
  static constexpr double kHeartbeat = 60;       // s between the lines on how long it played

  explicit BotModule(const BotSettings& settings, std::FILE* out = stdout);

  void endFrame(engine::Engine& engine) override;
  void sceneLoaded(engine::Engine& engine) override;

  const BattleLog& log() const { return log_; }
  const std::optional<BattleRecord>& battle() const { return battle_; }

 private:
  // What the end of a battle still asks of the bot.
  enum class Ending { None, Won, Died, GaveUp, Leaving };

  void newScene(double now);
  void battleFrame(engine::Engine& engine, double now);
  void startRecord();
  bool outcome(engine::Engine& engine, double now);
  void won(engine::Engine& engine);
  void died();
  void leave(engine::Engine& engine);
  void finish(BattleResult result);
  bool tapShown(const std::string& name);
  bool enoughBattles() const;

  BotSettings settings_;
  BotDice dice_;
  BattleLog log_;
  std::unique_ptr<BotHands> hands_;
  ScreenView screen_;
  MenuWalker walker_;
  BattleView view_;
  BattleBrain brain_;
  RandomHands random_;
  std::optional<BattleRecord> battle_;
  Ending ending_ = Ending::None;
  bool doubleTaken_ = false;
  bool deathCounted_ = false;
  bool decided_ = false;  // what to do about this death
  bool revive_ = false;
  bool retry_ = false;
  bool loaded_ = false;     // a scene load since the last frame
  bool packThere_ = false;  // the health pack lay there last frame
  double nextPanelTap_ = 0;
  double nextProgress_ = 0;
  double battleFrom_ = 0;
  double nextTrace_ = 0;
  double nextHeartbeat_ = 0;  // a freshly loaded battle wakes before the bot looks at it
};

}  // namespace bot
