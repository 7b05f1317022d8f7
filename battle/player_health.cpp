/*
 * Keeps the health in a static that start() refills to 30, and reports a failed mission on each
 * update that finds it at zero or below.
 */
#include "battle/player_health.h"

#include <glm/gtc/matrix_transform.hpp>

#include "game/mission_record.h"
#include "platform/core/screen.h"
#include "platform/gui/gui.h"

float PlayerHealth::playerhealth = 30;

void PlayerHealth::start() {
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
  // Full health of 30 gives 85.8; once gameover is set, the last size stays.
  if (!GUI_Controllerr::gameover) healthbarsize = playerhealth <= 0 ? 0 : playerhealth * 2.86f;
  engine::GUI::matrix = saved;
}
