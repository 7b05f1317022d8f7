/*
 * Starts with the touch controls blocked, opens them after a short delay and then counts the
 * mission time down in whole seconds. awake sets the shared flags to their blocked state, start
 * schedules overmethod by its registered name, and overmethod releases them. From then on update
 * works out the seconds left and switches the ticking sound.
 */
#include "touch/gui_controllerr.h"

#include <cmath>

#include "game/stored_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/prefs/player_prefs.h"

using engine::PlayerPrefs;

namespace touch {

void GUI_Controllerr::describe(engine::Methods<GUI_Controllerr>& m) {
  m.message("overmethod", &GUI_Controllerr::overmethod);
  m.message("waittoshow", &GUI_Controllerr::waittoshow);
  m.message("earnings", &GUI_Controllerr::earnings);
  m.message("CheckLevel", &GUI_Controllerr::CheckLevel);
}

void GUI_Controllerr::awake() {
  headbonus = otherbonus = 0;
  hidestart = false;
  upgradeshow = true;
  timerstop = false;
  starting = true;
  gameover = true;
  engine::Time::setTimeScale(1);
  adstatus = true;
  pause = false;
  resume = true;
  bonus = total = 0;
  missionfailed = missionsuccess = false;
  PlayerPrefs::getInt(keys::kAdFree);  // read, never used
}

void GUI_Controllerr::start() {
  invoke("overmethod", kControlsBlockedSeconds);
  hidestart = true;
  PlayerPrefs::getInt(keys::kAdFree);
  earn = 0;
}

void GUI_Controllerr::overmethod() {
  starting = false;
  gameover = false;
}

void GUI_Controllerr::update() {
  const int now = static_cast<int>(std::floor(engine::Time::time()));
  if (starting) {
    // Follows the clock until the controls open, so it keeps the second the countdown starts from.
    // With a at 12 and a limit of 60, second 15 leaves 57.
    a = now;
  } else if (!gameover && !timerstop) {
    timeCount = static_cast<int>(time_Limit) - (now - a);
  }
  if (PlayerPrefs::getInt(keys::kFx) != 1) return;
  if (engine::GameObject* tick = timeraudio.get()) {
    // Ticks through the last five values, 4 down to 0.
    tick->setActive(!pause && !gameover && timeCount >= 0 && timeCount <= 4);
  }
}

void GUI_Controllerr::waittoshow() {
  ::FPSInputController::firecount = 0;
}

void GUI_Controllerr::earnings(int money) {
  if (::Coins::earning < money) PlayerPrefs::setInt(keys::kEarnings, money);
}

void GUI_Controllerr::CheckLevel() {
  if (savedlevel < level) PlayerPrefs::setInt(keys::kLastLevel, level);
}

}  // namespace touch
