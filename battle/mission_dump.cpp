/*
 * Adds the battle's state to the engine's state dump. registerMissionDump installs one callback,
 * which writes the static mission values first and the live HUD second. The static part needs no
 * scene objects, so it is written in any scene; the HUD part depends on finding a GUI_Controller.
 * The keys are plain strings, so renaming a C++ field does not change its name in the dump.
 */
#include "battle/mission_dump.h"

#include "battle/game_controller.h"
#include "battle/gui_controller.h"
#include "game/mission_record.h"
#include "battle/player_health.h"
#include "platform/app/state_dump.h"
#include "platform/core/engine.h"
#include "platform/gui/ui_text.h"
#include "player/joystick_event.h"

namespace {

// GUI_Controller and GUI_Controllerr, with its extra r, are separate sets of flags: PlayerHealth
// reports failure to the second, while successRoutine and failureStep work on the first. Both are
// written, so a key's prefix tells which set changed.
void writeMission(engine::StateWriter& w) {
  auto set = [&w](const char* key, engine::StateValue v) { w.set("mission", key, v); };
  set("GUI_Controller.resume", GUI_Controller::resume);
  set("GUI_Controller.missionfailed", GUI_Controller::missionfailed);
  set("GUI_Controller.missionSuccess", GUI_Controller::missionSuccess);
  set("GUI_Controller.missionrelive", GUI_Controller::missionrelive);
  set("GUI_Controller.gameover", GUI_Controller::gameover);
  set("GUI_Controller.gamestart", GUI_Controller::gamestart);
  set("GUI_Controller.magzenebullets", GUI_Controller::magzenebullets);
  set("GUI_Controller.totalbullets", GUI_Controller::totalbullets);
  set("GUI_Controller.health", static_cast<double>(GUI_Controller::health));
  set("GUI_Controller.KilledAnimals", GUI_Controller::KilledAnimals);
  set("GameController.enemiesShouldDie", GameController::enemiesShouldDie);
  set("GameController.waveIndexCounter", GameController::waveIndexCounter);
  set("GameController.enemyDeathCounter", GameController::enemyDeathCounter);
  set("GameController.playerHealthBarWidth",
      static_cast<double>(GameController::playerHealthBarWidth));
  set("GUI_Controllerr.gameover", GUI_Controllerr::gameover);
  set("GUI_Controllerr.pause", GUI_Controllerr::pause);
  set("GUI_Controllerr.missionfailed", GUI_Controllerr::missionfailed);
  set("GUI_Controllerr.missionsuccess", GUI_Controllerr::missionsuccess);
  set("GUI_Controllerr.timerstop", GUI_Controllerr::timerstop);
  set("GUI_Controllerr.time_Limit", static_cast<double>(GUI_Controllerr::time_Limit));
  set("GUI_Controllerr.resume", GUI_Controllerr::resume);
  set("GUI_Controllerr.adstatus", GUI_Controllerr::adstatus);
  set("GUI_Controllerr.hint", GUI_Controllerr::hint);
  set("GUI_Controllerr.Reward", GUI_Controllerr::Reward);
  set("GUI_Controllerr.adcount", GUI_Controllerr::adcount);
  set("DragonCounter.killedanimals", DragonCounter::killedanimals);
  set("DragonCounter.headshoots", DragonCounter::headshoots);
  set("DragonCounter.bodyshoots", DragonCounter::bodyshoots);
  set("DragonCounter.totalanimals", DragonCounter::totalanimals);
  set("Coins.earning", Coins::earning);
  set("GUI_Score.score", GUI_Score::score);
  set("PlayerHealth.playerhealth", static_cast<double>(PlayerHealth::playerhealth));
  set("FPSInputController.firestatus", FPSInputController::firestatus);
  set("FPSInputController.firecount", FPSInputController::firecount);
  set("FPSInputController.movingTime", static_cast<double>(FPSInputController::movingTime));
  set("JoystickEvent.joystickended", JoystickEvent::joystickended);
}

// Looks the HUD up anew at each dump, so no pointer is kept across a scene reload. In a scene
// without a HUD, the hud and panels groups get no entries from here.
void writeHud(engine::Engine& e, engine::StateWriter& w) {
  GUI_Controller* hud = e.findObjectOfType<GUI_Controller>();
  if (!hud) return;
  if (engine::UIText* t = hud->needKill.get()) w.set("hud", "needKill", t->text);
  if (engine::UIText* t = hud->currentKill.get()) w.set("hud", "currentKill", t->text);
  // An unset reference leaves its key out, so a missing key differs from a panel that exists but
  // is hidden, which is written as false.
  auto panel = [&w](const char* name, const engine::Ref<engine::GameObject>& ref) {
    if (engine::GameObject* go = ref.get()) w.set("panels", name, go->activeSelf());
  };
  panel("pause", hud->pannelPause);
  panel("success", hud->pannelSuccess);
  panel("failure", hud->pannelFail);
  panel("double", hud->pannelDouble);
  panel("revive", hud->ReliveObj);
}

}  // namespace

void registerMissionDump() {
  // The flag lasts for the whole run, so calling this again does not add a second callback that
  // would write the same keys twice.
  static bool registered = false;
  if (registered) return;
  registered = true;
  engine::addStateContributor([](engine::Engine& e, engine::StateWriter& w) {
    writeMission(w);
    writeHud(e, w);
  });
}
