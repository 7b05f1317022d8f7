/*
 * Heals the player from a pack by two routes: walking into it, or accepting the offer panel. Both
 * pass through healToFull and then hide the pack, which GameController::tickHealthPack shows again
 * after its wait. Either way out of the panel also sets the time scale back to 1.
 */
#include "battle/get_health.h"

#include <algorithm>

#include "battle/gui_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "player/fps_player.h"

using engine::GameObject;

void GetHealth::describe(engine::Methods<GetHealth>& m) {
  m.message("GetHealthBtn", &GetHealth::GetHealthBtn);
  m.message("CureHealth", &GetHealth::CureHealth);
  m.message("CloseUI", &GetHealth::CloseUI);
}

// A dead player takes no health: the death fade and the failure step are already under way.
// A pack never lowers health above what it gives.
void GetHealth::healToFull(FPSPlayer& p) {
  if (p.hitPoints < 1) {
    engine::log("GetHealth: the player is dead, no health taken");
    return;
  }
  // Health of 40 becomes 100, while 130 stays 130.
  p.hitPoints = std::max(p.hitPoints, 100.0f);
  p.RefreshHealth();
}

void GetHealth::hidePack() {
  if (GameObject* pack = health.get()) pack->setActive(false);
}

void GetHealth::onTriggerEnter(engine::Collider& other) {
  engine::log("碰到血包");
  if (!other.gameObject().compareTag("Player")) return;
  engine::log("开始加血");
  FPSPlayer* p = player.get();
  if (!p) {
    engine::logWarning("GetHealth: no player to heal");
    return;
  }
  healToFull(*p);
  hidePack();
}

// With no player the panel still closes and the time scale is still restored, so a missing
// reference does not leave the game paused.
void GetHealth::CureHealth() {
  FPSPlayer* p = player.get();
  GUI_Controller* hud = p ? p->guicontroller.get() : nullptr;
  if (hud) hud->showTip("恭喜您获得血包");
  if (GameObject* panel = healthUI.get()) panel->setActive(false);
  if (p) healToFull(*p);
  engine::Time::setTimeScale(1);
  hidePack();
}

void GetHealth::CloseUI() {
  if (GameObject* panel = healthUI.get()) panel->setActive(false);
  engine::Time::setTimeScale(1);
  hidePack();
}
