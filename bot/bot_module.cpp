/*
 * Runs the bot once per frame: it reads the screen, handles a scene change, writes due log lines
 * and then hands the frame to the menu walker or to the battle code. In a battle it keeps one
 * BattleRecord up to date, lets outcome deal with panels first and fights only when none is in the
 * way. ending_ drives the steps after a battle; it is set together with the call to finish, or to
 * Died while a revive is still possible, and newScene uses it to decide whether the record lives
 * on.
 */
#include "bot/bot_module.h"

#include <cstdio>

#include "battle/game_controller.h"
#include "battle/gui_controller.h"
#include "platform/core/log.h"
#include "platform/input/input_module.h"
#include "player/fps_player.h"

namespace bot {
namespace {

bool isBattle(const std::string& scene) {
  return scene.rfind("GamePlay", 0) == 0;
}

}  // namespace

// The walker, brain and random hands are built from settings_, dice_ and log_, so those members
// must stay declared before them.
BotModule::BotModule(const BotSettings& settings, std::FILE* out)
    : settings_(settings),
      dice_(settings.seed),
      log_(out),
      walker_(settings_, dice_, log_),
      brain_(dice_),
      random_(dice_) {}

void BotModule::sceneLoaded(engine::Engine&) {
  // Only noted here; the change is handled in endFrame, after screen_ has read the new scene's
  // name and hands_ exists.
  loaded_ = true;
}

void BotModule::endFrame(engine::Engine& engine) {
  if (!hands_) hands_ = std::make_unique<BotHands>(engine.module<engine::InputModule>());
  const double now = engine.time().unscaledTime;
  screen_.read(engine);
  if (loaded_) {
    loaded_ = false;
    newScene(now);
  }
  if (now >= nextProgress_) {
    nextProgress_ = now + kProgressLook;
    log_.watchProgress();
  }
  if (now >= nextHeartbeat_) {
    // On the first frame the deadline is still 0, so this only starts the clock: a first frame at
    // 2 s gives the first line at 62 s.
    if (nextHeartbeat_ > 0) log_.heartbeat(now);
    nextHeartbeat_ = now + kHeartbeat;
  }
  if (isBattle(screen_.scene())) {
    battleFrame(engine, now);
  } else {
    walker_.act(screen_, *hands_, now);
  }
}

// Everything held or planned belongs to the scene that went.
void BotModule::newScene(double now) {
  hands_->letGo();
  walker_.sceneLoaded(now);
  log_.sceneEntered(screen_.scene());
  view_.detach();
  // Cleared so that a pack which vanishes with its scene is not counted as taken.
  packThere_ = false;
  brain_.reset();
  random_.reset();
  deathCounted_ = false;
  decided_ = false;
  nextPanelTap_ = now + MenuWalker::kSettleTime;
  battleFrom_ = now + kBattleSettle;
  // A battle that ended is over once its scene goes; a revive reloads the same one.
  if (ending_ != Ending::None && ending_ != Ending::Died) battle_.reset();
  ending_ = Ending::None;
  // A record still held here ended as None or Died and has not been logged, since the other
  // endings were logged when they were set and their record was dropped above.
  if (!isBattle(screen_.scene()) && battle_) {
    finish(BattleResult::Left);
    battle_.reset();
  }
}

void BotModule::startRecord() {
  BattleRecord r;
  r.level = GameController::playedLevel();
  r.target = GameController::killTargetFor(r.level);
  battle_ = r;
  ending_ = Ending::None;
  doubleTaken_ = false;
  nextTrace_ = 0;
}

void BotModule::battleFrame(engine::Engine& engine, double now) {
  // now is unscaled engine time and paces taps and settling; time below counts from the level load
  // and goes to the view and the fight.
  if (now < battleFrom_) return;
  if (!view_.attached() && !view_.attach(engine)) return;
  if (!battle_) startRecord();
  BattleRecord& r = *battle_;
  const double time = engine.time().timeSinceLevelLoad;
  if (ending_ == Ending::None) r.time += engine.time().deltaTime;
  // Must come before r.kills is overwritten, as the old value shows whether a kill was added. A
  // counter that falls back after a reload does not count as a kill.
  if (GUI_Controller::KilledAnimals > r.kills) r.lastKillTime = r.time;
  r.kills = GUI_Controller::KilledAnimals;
  if (GameController::enemiesShouldDie > 0) r.target = GameController::enemiesShouldDie;
  r.health = view_.health();
  view_.refresh(engine, time);
  const bool pack = view_.packAvailable();
  // A pack that lay there last frame and is gone now counts as one taken.
  if (packThere_ && !pack) ++r.packs;
  packThere_ = pack;
  if (outcome(engine, now)) {
    brain_.stand(*hands_);
    return;
  }
  if (!GUI_Controller::resume) {
    brain_.stand(*hands_);
    return;
  }
  // With the last kill at 40 s and a limit of 90, the bot leaves once battle time passes 130 s.
  // Random play is exempt.
  if (!settings_.randomHands && r.time > r.lastKillTime + settings_.stallSeconds) {
    engine::logWarning("bot: no kill for too long, leaving the battle");
    finish(BattleResult::Stalled);
    ending_ = Ending::Leaving;
    brain_.stand(*hands_);
    return;
  }
  if (settings_.randomHands) {
    random_.play(view_, screen_, *hands_, time);
  } else {
    brain_.fight(engine, view_, screen_, *hands_, time);
  }
  if (settings_.trace && r.time >= nextTrace_) {
    nextTrace_ = r.time + 1;
    std::fprintf(stderr, "bot %.0f s: %s, kills %d\n", r.time, brain_.describe(view_).c_str(),
                 r.kills);
  }
}

// The panels a battle shows at its end (and the pause panel and the pack's offer on the way);
// true while one of them has the screen.
bool BotModule::outcome(engine::Engine& engine, double now) {
  // Offers that may come up over the battle or its panels (the airdrop, the rating prompt).
  for (const char* offer : {"KongTouClose", "以后再说", "好的"}) {
    if (!screen_.shows(offer)) continue;
    // Taps on offers and panels share one deadline. While it runs the method still returns true,
    // so no fight input goes out behind the panel.
    if (now >= nextPanelTap_) {
      nextPanelTap_ = now + kPanelPause;
      tapShown(offer);
    }
    return true;
  }
  // Success is tested before failure, so a battle that reports both counts as won. Setting ending_
  // keeps the result from being logged again on later frames.
  if (ending_ == Ending::None && GUI_Controller::missionSuccess) {
    ending_ = Ending::Won;
    finish(BattleResult::Won);
  }
  if (ending_ == Ending::None && GUI_Controller::missionfailed && !deathCounted_) {
    deathCounted_ = true;
    ending_ = Ending::Died;
    ++battle_->deaths;
  }
  if (ending_ == Ending::None) {
    if (screen_.shows("继续游戏") || screen_.shows("Accept")) {
      if (now >= nextPanelTap_) {
        nextPanelTap_ = now + kPanelPause;
        if (!tapShown("继续游戏")) tapShown("Accept");
      }
      return true;
    }
    return false;
  }
  // The ending steps run at most once per kPanelPause, and each call looks at the screen afresh,
  // so every step must cope with being repeated.
  if (now < nextPanelTap_) return true;
  nextPanelTap_ = now + kPanelPause;
  switch (ending_) {
    case Ending::Won:
      won(engine);
      break;
    case Ending::Died:
      died();
      break;
    default:
      leave(engine);
      break;
  }
  return true;
}

void BotModule::won(engine::Engine& engine) {
  if (tapShown("领取双倍")) return;
  // doubleTaken_ lets this button be tapped once per battle, so the bot moves on even if the
  // button stays on screen.
  if (!doubleTaken_ && tapShown("双倍奖励")) {
    doubleTaken_ = true;
    return;
  }
  if (screen_.shows("领取双倍")) return;
  // The win was logged when ending_ became Won, so the count already includes this battle.
  if (enoughBattles()) {
    engine.quit();
    return;
  }
  const bool menu = settings_.randomHands ? dice_.chance(0.3f) : walker_.wantsToShop();
  // Without a next-level button the bot goes back to the menu, even if it did not want to.
  if (menu || !tapShown("下一关")) tapShown("返回菜单");
}

void BotModule::died() {
  // Random play gives up now and then, or starts the level again.
  if (!decided_) {
    decided_ = true;
    // With revives at 3, deaths 1 to 3 are revived and the fourth gives the battle up.
    revive_ = battle_->deaths <= settings_.revives;
    if (settings_.randomHands) revive_ = dice_.chance(0.6f);
    // Random play thus revives in about 60% of deaths, restarts in 20% and gives up in 20%.
    retry_ = settings_.randomHands && !revive_ && dice_.chance(0.5f);
  }
  if (retry_ && !screen_.shows("立即复活")) {
    if (tapShown("重新开始")) {
      finish(BattleResult::Lost);
      // GaveUp makes newScene drop this record, so the restarted level begins a new one.
      ending_ = Ending::GaveUp;
    }
    return;
  }
  const bool revive = revive_;
  if (screen_.shows("立即复活")) {
    tapShown(revive ? "立即复活" : "放弃");
    if (!revive) {
      finish(BattleResult::Lost);
      ending_ = Ending::GaveUp;
    }
    return;
  }
  if (revive) {
    tapShown("复活");
    return;
  }
  finish(BattleResult::Lost);
  ending_ = Ending::GaveUp;
}

void BotModule::leave(engine::Engine& engine) {
  if (enoughBattles()) {
    engine.quit();
    return;
  }
  if (tapShown("返回菜单")) return;
  // A stalled battle has no end panel, so the pause button is tapped and the next call looks for
  // the menu button again.
  if (ending_ == Ending::Leaving) tapShown("PauseButton");
}

// Logs the record but keeps it; the caller must set ending_ so that the same battle is not counted
// twice.
void BotModule::finish(BattleResult result) {
  if (!battle_) return;
  log_.battleEnded(*battle_, result);
}

bool BotModule::tapShown(const std::string& name) {
  if (!screen_.shows(name)) return false;
  hands_->tap(name);
  return true;
}

bool BotModule::enoughBattles() const {
  // A limit of 0 means no limit. Every logged result counts, including lost, stalled and left
  // battles.
  return settings_.battles > 0 && log_.battles() >= settings_.battles;
}

}  // namespace bot
