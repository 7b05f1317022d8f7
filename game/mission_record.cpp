/*
 * Defines the shared statics and puts them back to their starting values on request. They belong
 * to the process rather than to a scene or an object, so a value stays until it is assigned or
 * reset. Each reset repeats the initial values, and the two must be changed together.
 */
#include "game/mission_record.h"

bool GUI_Controllerr::gameover = true;
bool GUI_Controllerr::pause = false;
bool GUI_Controllerr::missionfailed = false;
bool GUI_Controllerr::missionsuccess = false;
bool GUI_Controllerr::timerstop = false;
float GUI_Controllerr::time_Limit = 0;
bool GUI_Controllerr::resume = false;
bool GUI_Controllerr::adstatus = false;
bool GUI_Controllerr::hint = false;
bool GUI_Controllerr::Reward = false;
int GUI_Controllerr::adcount = 0;

void GUI_Controllerr::resetStatics() {
  // The one flag here that starts true, so it stays out of the chained assignment to false.
  gameover = true;
  pause = missionfailed = missionsuccess = timerstop = resume = adstatus = hint = Reward = false;
  time_Limit = 0;
  adcount = 0;
}

int DragonCounter::killedanimals = 0;
int DragonCounter::headshoots = 0;
int DragonCounter::bodyshoots = 0;
int DragonCounter::totalanimals = 0;

void DragonCounter::resetStatics() {
  killedanimals = headshoots = bodyshoots = totalanimals = 0;
}

int Coins::earning = 0;
int GUI_Score::score = 0;

bool FPSInputController::firestatus = false;
int FPSInputController::firecount = 0;
float FPSInputController::movingTime = 0;

void FPSInputController::resetStatics() {
  firestatus = false;
  firecount = 0;
  movingTime = 0;
}
