/*
 * Holds the battle's record as plain statics that other classes read and write directly. Loading a
 * scene does not clear them by itself, so values last until assigned or reset, and each reset must
 * match the initial values given here.
 */
#include "game/mission_state.h"

bool GUI_ControllerState::resume = false;
bool GUI_ControllerState::missionfailed = false;
bool GUI_ControllerState::missionSuccess = false;
bool GUI_ControllerState::missionrelive = false;
bool GUI_ControllerState::gameover = true;
bool GUI_ControllerState::gamestart = true;
int GUI_ControllerState::magzenebullets = 0;
int GUI_ControllerState::totalbullets = 0;
float GUI_ControllerState::health = 0;
int GUI_ControllerState::KilledAnimals = 0;

void GUI_ControllerState::resetStatics() {
  resume = missionfailed = missionSuccess = missionrelive = false;
  gameover = gamestart = true;
  magzenebullets = totalbullets = KilledAnimals = 0;
  health = 0;
}

int GameControllerState::enemyDeathCounter = 0;
int GameControllerState::waveIndexCounter = 0;
int GameControllerState::enemiesShouldDie = 0;
float GameControllerState::playerHealthBarWidth = 0;

// Covers this struct alone; the HUD's fields need GUI_ControllerState::resetStatics as well.
void GameControllerState::resetStatics() {
  enemyDeathCounter = waveIndexCounter = enemiesShouldDie = 0;
  playerHealthBarWidth = 0;
}
