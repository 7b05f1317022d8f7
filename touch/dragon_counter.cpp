/*
 * Resets the target and shot counts at start, and offers a named routine that waits, then marks
 * the mission as succeeded and not failed.
 */
#include "touch/dragon_counter.h"

namespace touch {

void DragonCounter::describe(engine::Methods<DragonCounter>& m) {
  m.routine("waitcomplete", &DragonCounter::waitcomplete);
}

void DragonCounter::start() {
  totalkilled = 10;
  headshoots = bodyshoots = killedanimals = 0;
}

engine::Routine DragonCounter::waitcomplete() {
  co_await engine::waitSeconds(kCompleteAfterSeconds);
  GUI_Controllerr::missionsuccess = true;
  GUI_Controllerr::missionfailed = false;
}

}  // namespace touch
