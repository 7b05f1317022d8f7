/*
 * Decides the run once from the kill counter, the clock and shared static flags. On the last kill
 * update starts the counter's routine, then waits for missionsuccess before win pays out; a clock
 * below zero before that loses. Leaving Outcome::Running ends all further checks, so the reward
 * cannot be paid twice.
 */
#include "touch/range_referee.h"

#include "game/mission_record.h"
#include "game/stored_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "touch/dragon_counter.h"
#include "touch/gui_controllerr.h"

using engine::PlayerPrefs;

namespace touch {

int RangeReferee::level() const {
  return PlayerPrefs::getInt(keys::kLastLevel) + 1;
}

void RangeReferee::start() {
  ::GUI_Controllerr::time_Limit = timeLimit;
  if (GUI_Controllerr* h = hud.get()) {
    h->savedlevel = PlayerPrefs::getInt(keys::kLastLevel);
    h->level = level();
  }
}

void RangeReferee::update() {
  if (outcome_ != Outcome::Running) return;
  DragonCounter* kills = counter.get();
  GUI_Controllerr* h = hud.get();
  if (!kills || !h) return;
  if (::GUI_Controllerr::missionsuccess) {
    win();
    return;
  }
  // completionAsked_ starts the routine once and also rules out a loss while success is pending.
  if (!completionAsked_ && ::DragonCounter::killedanimals >= kills->totalkilled) {
    completionAsked_ = true;
    kills->startRoutine("waitcomplete");
    ::GUI_Controllerr::timerstop = true;  // the clock stops on the last kill
    return;
  }
  // A count of exactly 0 is still in play.
  if (!completionAsked_ && !::GUI_Controllerr::gameover && h->timeCount < 0) lose();
}

void RangeReferee::win() {
  outcome_ = Outcome::Won;
  ::GUI_Controllerr::timerstop = true;
  if (GUI_Controllerr* h = hud.get()) {
    // Passes the new total, not the gain: 50 earned in the run plus 200 gives 250.
    h->earnings(::Coins::earning + reward);
    h->CheckLevel();
  }
  engine::log(engine::str("Sniper range won: level ", level() - 1, ", earnings ",
                          PlayerPrefs::getInt(keys::kEarnings)));
  jingle(successSound);
}

void RangeReferee::lose() {
  outcome_ = Outcome::Lost;
  ::GUI_Controllerr::timerstop = true;
  ::GUI_Controllerr::missionfailed = true;
  engine::log("Sniper range lost: time is up");
  jingle(failureSound);
}

void RangeReferee::jingle(engine::AudioClip* clip) {
  engine::AudioSource* source = jingles.get();
  if (clip && source && PlayerPrefs::getInt(keys::kFx) == 1) source->playOneShot(clip);
}

}  // namespace touch
