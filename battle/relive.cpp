/*
 * Handles the revive panel's messages, registered by name in describe(): LoadAD stores a flag and
 * reloads the scene, while ReliveSuccess and CloseRelivePackage clear missionrelive and hide the
 * panel.
 */
#include "battle/relive.h"

#include "battle/gui_controller.h"
#include "game/stored_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"

void Relive::describe(engine::Methods<Relive>& m) {
  m.message("LoadAD", &Relive::LoadAD);
  m.message("BuyRelivePackage", &Relive::BuyRelivePackage);
  m.message("ReliveSuccess", &Relive::ReliveSuccess);
  m.message("CloseRelivePackage", &Relive::CloseRelivePackage);
}

void Relive::LoadAD() {
  engine::PlayerPrefs::setInt(keys::kRelivePlayerOk, 1);
  engine::reloadActiveScene();
}

void Relive::BuyRelivePackage() {
  engine::log("点击传递复活消息");
  ReliveSuccess();
}

// Despite its name, this marks the mission failed; time scale 1 lets scaled time run at normal
// speed.
void Relive::ReliveSuccess() {
  GUI_Controller::missionrelive = false;
  GUI_Controller::missionfailed = true;
  engine::Time::setTimeScale(1);
  gameObject().setActive(false);
}

void Relive::CloseRelivePackage() {
  engine::PlayerPrefs::setInt(keys::kShowAd, 0);
  gameObject().setActive(false);
  GUI_Controller::missionrelive = false;
}
