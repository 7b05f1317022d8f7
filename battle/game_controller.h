// The battle's referee set-up: settings, owned guns, kill target, enemy pack, start point.
#pragma once

#include <string>
#include <vector>

#include "game/mission_state.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace engine {
class GameObject;
class Light;
class UIText;
}  // namespace engine

class GetHealth;
class Radar;
class FPSPlayer;

class GameController : public engine::Component, public GameControllerState {
 public:
  std::vector<engine::Ref<engine::GameObject>> enemiesPackToLoad;  // not used
  int enemiesGenerated = 0;
  int generatedInThisWave = 0;
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> playerRadarScript;            // not used here
  std::vector<engine::Ref<engine::GameObject>> playerPosition;  // start markers, one a level slot
  std::vector<engine::Prefab> enemyPackToInstantiate01;
  std::vector<engine::Prefab> enemyPackToInstantiate02;  // the only pack spawned
  std::vector<engine::Prefab> enemyPackToInstantiate03;
  std::vector<engine::Prefab> spawnThisEnemyPack;
  engine::Ref<engine::GameObject> minimap;
  std::vector<engine::Ref<engine::GameObject>> gunsShop;  // battle-side objects of guns 1..4
  engine::Ref<engine::Light> mainlight;
  engine::Ref<engine::GameObject> bgmusic;
  engine::Ref<engine::GameObject> bgmusic2;
  engine::Ref<engine::GameObject> cam11;
  engine::Ref<engine::GameObject> weapon1;
  engine::Ref<engine::GameObject> player1;
  engine::Ref<engine::GameObject> playerupper;
  float healthBoxTime = 30.0f;  // seconds until a taken health pack comes back
  float healthRefreshTimer = 0.0f;
  engine::Ref<GetHealth> healthBoxTransform;
  engine::Ref<engine::GameObject> healthBoxPrefab;  // not used
  engine::Ref<Radar> radar;
  engine::Ref<FPSPlayer> fpsplayer;
  engine::Ref<engine::UIText> m_deadNameWithAI;  // the kill feed

  void awake() override;
  void start() override;
  void update() override;

  void unlocksGuns();
  void spawnEnemiesNew(const std::vector<engine::Prefab>& pack);
  void spawnEnemies(const std::vector<engine::Prefab>& pack) { spawnEnemiesNew(pack); }
  void ResetValues();
  void destroyPositionsAfterAllocation();
  // The kill feed, as the soldiers reach it by name: shown with a text, hidden.
  void ShowDeadName(std::string text);
  void HideDeadName();

  // "currentLevel" as a battle plays it: a fresh store (0) plays level 1, past 20 plays 20.
  static int playedLevel();
  static int killTargetFor(int level);
  static int startMarkerFor(int level);

  static void describe(engine::Methods<GameController>& m);
  static void resetStatics() { GameControllerState::resetStatics(); }

 private:
  void applySettings();
  void tickHealthPack();
};
