/*
 * Sets a battle up from the stored preferences, then does a little upkeep each frame. awake
 * applies the settings and shows owned guns; start turns the stored level into a kill target,
 * spawns the enemy pack within that target and moves the player to the level's marker. Two later
 * steps run by name through invoke, so their strings must match those registered in describe. The
 * target is static mission state, which GUI_Controller compares with the kills to decide success.
 */
#include "battle/game_controller.h"

#include "battle/get_health.h"
#include "battle/radar.h"
#include "game/stored_keys.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/gui/ui_text.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/light.h"

using engine::GameObject;
using engine::PlayerPrefs;

void GameController::describe(engine::Methods<GameController>& m) {
  m.message("ResetValues", &GameController::ResetValues);
  m.message("destroyPositionsAfterAllocation", &GameController::destroyPositionsAfterAllocation);
  m.message("unlocksGuns", &GameController::unlocksGuns);
  m.message("ShowDeadName", &GameController::ShowDeadName);
  m.message("HideDeadName", &GameController::HideDeadName);
}

int GameController::playedLevel() {
  return engine::mathf::clamp(PlayerPrefs::getInt(keys::kCurrentLevel), 1, 20);
}

// Level 1 needs 6 kills, level 2 needs 9 and level 20 needs 27.
int GameController::killTargetFor(int level) {
  return level == 1 ? 6 : level + 7;
}
// Gives a zero-based index into playerPosition. Levels 1 to 11 use markers 0 to 10; levels 12 to
// 20 share markers 1 to 9, so level 12 starts where level 2 does. A level of 0 would give -1,
// which playedLevel's clamp rules out.
int GameController::startMarkerFor(int level) {
  return level >= 12 ? level - 11 : level - 1;
}

void GameController::awake() {
  applySettings();
  engine::Screen::setNeverSleep(true);
  unlocksGuns();
  invoke("ResetValues", 1.0f);
}

void GameController::applySettings() {
  bool music = PlayerPrefs::getInt(keys::kMusic) == 1;
  for (GameObject* source : {bgmusic.get(), bgmusic2.get()}) {
    if (source) source->setActive(music);
  }
  if (GameObject* map = minimap.get()) map->setActive(PlayerPrefs::getInt(keys::kMinimap) != 2);
  if (engine::Light* light = mainlight.get()) {
    bool high = PlayerPrefs::getInt(keys::kQuality) == 1;
    light->intensity = high ? 0.6f : 0.1f;
    light->shadows = high ? engine::LightShadows::Soft : engine::LightShadows::None;
  } else {
    engine::logWarning("GameController: no main light to set");
  }
}

// Guns count from 1 and slots from 0, so gun 3 opens gunsShop[2]. Objects are only switched on
// here: a gun not stored as 1 keeps the state it had.
void GameController::unlocksGuns() {
  for (int gun = 1; gun <= 4; ++gun) {
    if (PlayerPrefs::getInt(keys::gunUnlock(gun)) != 1) continue;
    std::size_t slot = static_cast<std::size_t>(gun - 1);
    if (slot < gunsShop.size()) {
      if (GameObject* go = gunsShop[slot].get()) go->setActive(true);
    }
  }
}

void GameController::ResetValues() {
  GameObject* upper = playerupper.get();
  GameObject* body = player1.get();
  if (!upper || !body) {
    engine::logWarning("GameController.ResetValues: the player rig is missing");
    return;
  }
  upper->transform().setPosition(body->transform().position());
  for (GameObject* part : {cam11.get(), weapon1.get()}) {
    if (part) part->transform().setParent(&upper->transform());
  }
  // Activation comes last, so the upper body comes up in place with cam11 and weapon1 attached.
  upper->setActive(true);
}

void GameController::start() {
  enemyDeathCounter = 0;
  waveIndexCounter = 0;
  enemiesGenerated = 0;
  generatedInThisWave = 0;
  int level = playedLevel();
  // The target must be set before spawnEnemiesNew, which uses it as its limit.
  enemiesShouldDie = killTargetFor(level);
  engine::log(engine::str("Enemies should die    ", enemiesShouldDie));
  playerHealthBarWidth = 250;
  spawnThisEnemyPack = enemyPackToInstantiate02;
  spawnEnemiesNew(enemyPackToInstantiate02);

  std::size_t marker = static_cast<std::size_t>(startMarkerFor(level));
  GameObject* start = marker < playerPosition.size() ? playerPosition[marker].get() : nullptr;
  if (start && player) {
    player->transform().setPosition(start->transform().position());
  } else {
    engine::logWarning(
        engine::str("GameController: no start marker ", marker, " for level ", level));
  }
  // The player's position has been copied from its marker by now, so the markers are no longer
  // needed.
  invoke("destroyPositionsAfterAllocation", 5.0f);
}

void GameController::spawnEnemiesNew(const std::vector<engine::Prefab>& pack) {
  for (std::size_t i = 0; i < pack.size(); ++i) {
    // enemiesGenerated stays unchanged during the loop, so the remainder is fixed. With a target
    // of 9 and none generated, a pack of 12 yields 9 enemies; a pack of 5 yields 5 and leaves 4
    // for a later call.
    if (static_cast<int>(i) + 1 <= enemiesShouldDie - enemiesGenerated) {
      engine::instantiate(pack[i]);
      ++generatedInThisWave;
    }
  }
  enemiesGenerated += generatedInThisWave;
  generatedInThisWave = 0;
}

void GameController::destroyPositionsAfterAllocation() {
  for (auto& marker : playerPosition) {
    if (GameObject* go = marker.get()) engine::destroy(go);
  }
}

void GameController::ShowDeadName(std::string text) {
  engine::UIText* label = m_deadNameWithAI.get();
  if (!label) {
    engine::logWarning("GameController: no kill feed to show");
    return;
  }
  label->gameObject().setActive(true);
  label->text = std::move(text);
}

void GameController::HideDeadName() {
  if (engine::UIText* label = m_deadNameWithAI.get()) label->gameObject().setActive(false);
}

void GameController::update() {
  tickHealthPack();
  if (GameObject* map = minimap.get(); map && !map->activeSelf()) {
    map->setActive(true);
    engine::log("actieve");
  }
  if (engine::Time::frameCount() % 30 == 0) engine::Application::collectGarbage();
}

void GameController::tickHealthPack() {
  GetHealth* pack = healthBoxTransform.get();
  GameObject* visible = pack ? pack->health.get() : nullptr;
  if (!visible || visible->activeSelf()) return;
  // The timer runs only while the pack is hidden and returns to 0 when it reappears, so the next
  // pickup gets a full wait.
  healthRefreshTimer += engine::Time::deltaTime();
  if (healthRefreshTimer >= healthBoxTime) {
    visible->setActive(true);
    if (Radar* r = radar.get()) r->GetHealthobj();
    healthRefreshTimer = 0;
  }
}
