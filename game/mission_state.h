// The class-wide part of the battle's mission record: what the HUD, the referee, the player
// and the soldiers tell each other. The battle's classes inherit these, so the game's own
// spellings (`GUI_Controller::KilledAnimals`) stay; lower folders use the record directly.
#pragma once

// The HUD's class-wide fields.
struct GUI_ControllerState {
  static bool resume;  // the battle runs: HUD drawn, joystick shown
  static bool missionfailed;
  static bool missionSuccess;
  static bool missionrelive;  // the player died and the failure is not handled yet
  static bool gameover;
  static bool gamestart;
  static int magzenebullets;  // rounds in the current magazine
  static int totalbullets;    // rounds left outside it
  static float health;        // the player's hit points as last shown
  static int KilledAnimals;   // soldiers killed in this battle
  static void resetStatics();
};

// The mission controller's class-wide fields.
struct GameControllerState {
  static int enemyDeathCounter;
  static int waveIndexCounter;
  static int enemiesShouldDie;  // kills that win this battle
  static float playerHealthBarWidth;
  static void resetStatics();
};
