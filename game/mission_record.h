// The class-wide state of the older scoped-rifle rig and the touch front end that battles share.
#pragma once

// HUD controller of the scoped-rifle rig (the double "r" is the game's own name).
struct GUI_Controllerr {
  static bool gameover;  // true: the touch controls ignore touches
  static bool pause;
  static bool missionfailed;
  static bool missionsuccess;
  static bool timerstop;
  static float time_Limit;
  static bool resume;
  static bool adstatus;
  static bool hint;
  static bool Reward;
  static int adcount;
  static void resetStatics();
};

struct DragonCounter {
  static int killedanimals;
  static int headshoots;
  static int bodyshoots;
  static int totalanimals;
  static void resetStatics();
};

struct Coins {
  static int earning;
  static void resetStatics() { earning = 0; }
};

struct GUI_Score {
  static int score;
  static void resetStatics() { score = 0; }
};

struct FPSInputController {
  static bool firestatus;
  static int firecount;
  static float movingTime;
  static void resetStatics();
};
