/*
 * Holds the battle's health and revival steps. GetHealth refills the player from a pack, by
 * contact or through the offer panel, and hides the pack. Relive answers the revive panel through
 * stored keys and the static flags of GUI_Controller, whose start picks up the kill count after a
 * reload. PlayerHealth keeps a separate static value and reports its end to GUI_Controllerr, not
 * to GUI_Controller.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "battle/game_controller.h"
#include "battle/get_health.h"
#include "battle/gui_controller.h"
#include "game/mission_record.h"
#include "battle/player_health.h"
#include "battle/relive.h"
#include "game/stored_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/gui/gui.h"
#include "platform/physics/collider.h"
#include "platform/prefs/player_prefs.h"
#include "player/fps_player.h"

using engine::GameObject;

// ---- GetHealth ----

void GetHealth::describe(engine::Methods<GetHealth>& m) {
  m.message("GetHealthBtn", &GetHealth::GetHealthBtn);
  m.message("CureHealth", &GetHealth::CureHealth);
  m.message("CloseUI", &GetHealth::CloseUI);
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
  // hitPoints is written first so that RefreshHealth works from the new value.
  p->hitPoints = 100;
  p->RefreshHealth();
  hidePack();
}

void GetHealth::CureHealth() {
  FPSPlayer* p = player.get();
  GUI_Controller* hud = p ? p->guicontroller.get() : nullptr;
  if (hud) hud->showTip("恭喜您获得血包");
  if (p) p->hitPoints = 100;
  if (GameObject* panel = healthUI.get()) panel->setActive(false);
  if (p) p->RefreshHealth();
  engine::Time::setTimeScale(1);
  hidePack();
}

void GetHealth::CloseUI() {
  if (GameObject* panel = healthUI.get()) panel->setActive(false);
  engine::Time::setTimeScale(1);
  hidePack();
}

// ---- Relive ----

void Relive::describe(engine::Methods<Relive>& m) {
  m.message("LoadAD", &Relive::LoadAD);
  m.message("BuyRelivePackage", &Relive::BuyRelivePackage);
  m.message("ReliveSuccess", &Relive::ReliveSuccess);
  m.message("CloseRelivePackage", &Relive::CloseRelivePackage);
}

void Relive::LoadAD() {
  // The flag must be stored before the reload: GUI_Controller::start reads it to restore the kill
  // count, then clears it.
  engine::PlayerPrefs::setInt(keys::kRelivePlayerOk, 1);
  engine::reloadActiveScene();
}

void Relive::BuyRelivePackage() {
  engine::log("点击传递复活消息");
  ReliveSuccess();
}

void Relive::ReliveSuccess() {
  GUI_Controller::missionrelive = false;
  GUI_Controller::missionfailed = true;
  engine::Time::setTimeScale(1);
  gameObject().setActive(false);
}

void Relive::CloseRelivePackage() {
  // Lets GUI_Controller::presentOutcome show the failure panel, which it holds back for other
  // values.
  engine::PlayerPrefs::setInt(keys::kShowAd, 0);
  gameObject().setActive(false);
  GUI_Controller::missionrelive = false;
}

// ---- PlayerHealth ----

float PlayerHealth::playerhealth = 30;

void PlayerHealth::start() {
  // playerhealth is static and outlives the scene, so it has to be set again when a battle starts.
  playerhealth = 30;
}

void PlayerHealth::update() {
  if (playerhealth <= 0) {
    GUI_Controllerr::missionsuccess = false;
    GUI_Controllerr::missionfailed = true;
  }
}

void PlayerHealth::onGUI() {
  scale = {engine::Screen::width() / originalWidth, engine::Screen::height() / originalHeight, 1};
  engine::Mat4 saved = engine::GUI::matrix;
  engine::GUI::matrix = glm::scale(engine::Mat4(1.0f), scale);
  // The starting health of 30 gives 30 * 2.86 = 85.8, and 0 or less gives 0. Once gameover is set,
  // the last size stays.
  if (!GUI_Controllerr::gameover) healthbarsize = playerhealth <= 0 ? 0 : playerhealth * 2.86f;
  engine::GUI::matrix = saved;
}
