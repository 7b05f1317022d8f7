/*
 * Builds a battle scene in code out of the real game components, wires them to each other and
 * steps the engine by hand, so that tests can watch kills, panels, radar and health frame by
 * frame. The constructor clears the static state the game classes share and puts an empty store
 * behind PlayerPrefs. startBattle then registers the scenes, loads one and runs a frame, so a test
 * must write its preferences and change setup before calling it. The lookup methods search the
 * current scene on each call, because a load replaces the objects found earlier.
 */
#include "tests/battle/battle_fixture.h"

#include "adplacements/native_ad_ctl.h"
#include "adplacements/set_kong_tou.h"
#include "game/game_layers.h"
#include "platform/core/layers.h"
#include "player/joystick_event.h"

using engine::GameObject;
using engine::Prefab;
using engine::Vec3;

namespace test {
namespace {

// The index is captured by value and shifts x, so a spawned soldier shows which template it came
// from: template 0 stands at x = 10, template 5 at x = 15.
Prefab soldier(int index) {
  return Prefab{"Soldier", [index](GameObject& root) {
                  root.setTag("Flesh");
                  root.setLayer(13);
                  root.transform().setPosition({10.0f + index, 0, 50});
                }};
}

// Enemy and health blips share one tag, so countTagged("radarprefab") counts both kinds together.
Prefab blip(const char* name) {
  return Prefab{name, [](GameObject& root) { root.setTag("radarprefab"); }};
}

GameObject* panel(engine::Scene& s, const char* name) {
  GameObject* p = s.createObject(name);
  p->setActive(false);
  return p;
}

void buildBattle(engine::Scene& s, const BattleSetup& setup) {
  s.createObject("Prefs")->addComponent<Prefs>();
  GameObject* playerObject = s.createObject("Player");
  playerObject->setTag("Player");
  auto* fps = playerObject->addComponent<FPSPlayer>();

  GameObject* hudObject = s.createObject("HUD");
  auto* hud = hudObject->addComponent<GUI_Controller>();
  hud->pannelPause = panel(s, "PausePanel");
  hud->pannelSuccess = panel(s, "SuccessPanel");
  hud->pannelFail = panel(s, "FailPanel");
  hud->pannelDouble = panel(s, "DoublePanel");
  hud->joystick = s.createObject("Joystick");
  hud->needKill = s.createObject("NeedKill")->addComponent<engine::UIText>();
  hud->currentKill = s.createObject("CurrentKill")->addComponent<engine::UIText>();
  GameObject* tip = panel(s, "Tip");
  s.createObject("TipText", tip)->addComponent<engine::UIText>();
  hud->tip = tip;
  hud->reward = s.createObject("Reward")->addComponent<engine::UIText>();
  hud->m_KongTou = s.createObject("KongTou")->addComponent<setKongTou>();
  hud->m_GameNative = s.createObject("GameNative")->addComponent<NativeAdCtl>();
  fps->guicontroller = hud;

  GameObject* reliveObject = panel(s, "RelivePanel");
  reliveObject->addComponent<Relive>();
  hud->ReliveObj = reliveObject;

  GameObject* radarObject = s.createObject("PlayerRadar", playerObject);
  auto* radar = radarObject->addComponent<Radar>();
  radar->switchDistance = setup.switchDistance;
  radar->radarprefab = blip("EnemyBlip");
  radar->healthprefab = blip("HealthBlip");
  // The pointer object is a child of the radar, which is itself a child of the player, so both
  // move with the player.
  radar->helptransform = s.createObject("RadarPointer", radarObject);
  hud->playerRadarScript = radarObject;

  // The pack's own trigger reaches it: it sits on the visible, tagged pack itself.
  GameObject* visible = s.createObject("HealthBox");
  visible->setTag("Health");
  visible->transform().setPosition({0, 0, 5});
  auto* pack = visible->addComponent<GetHealth>();
  // The pack is its own visible object, so hiding it also makes the GetHealth component inactive.
  pack->health = visible;
  pack->healthUI = panel(s, "HealthOffer");
  pack->player = fps;

  GameObject* controllerObject = s.createObject("Controller");
  auto* gc = controllerObject->addComponent<GameController>();
  gc->player = playerObject;
  gc->healthBoxTransform = pack;
  gc->radar = radar;
  gc->fpsplayer = fps;
  gc->minimap = s.createObject("Minimap");
  for (int i = 0; i < setup.markers; ++i) {
    GameObject* marker = s.createObject("Start" + std::to_string(i));
    // Markers stand ten units apart, so the player's x after the start gives the marker index: x =
    // 90 means marker 9.
    marker->transform().setPosition({static_cast<float>(i) * 10.0f, 1, 0});
    gc->playerPosition.emplace_back(marker);
  }
  // The default of 27 templates matches the kill target of level 20, the largest one.
  for (int i = 0; i < setup.packSize; ++i) gc->enemyPackToInstantiate02.push_back(soldier(i));
}

}  // namespace

// Statics outlive a test, so kills and mission flags left by one test would otherwise show up in
// the next one of the same process.
BattleTest::BattleTest() {
  GUI_Controller::resetStatics();
  GameController::resetStatics();
  GUI_Controllerr::resetStatics();
  JoystickEvent::resetStatics();
  Prefs::resetStatics();
  MyZentriAdsManager::resetStatics();
  sdk::adCallLog().clear();
  layers::defineGameLayers();
  engine::PlayerPrefs::setStore(&store);
}

BattleTest::~BattleTest() {
  // This body runs before the members are destroyed, so PlayerPrefs lets go of the store while it
  // still exists.
  engine::PlayerPrefs::setStore(nullptr);
}

void BattleTest::startBattle(const std::string& scene) {
  for (const char* name : {"GamePlay1", "GamePlay2"}) {
    // The builder reads setup at each load, so a reload from a button gets the same sizes as the
    // first load.
    e.registerScene(name, [this](engine::Scene& s) { buildBattle(s, setup); });
  }
  e.registerScene("MainMenu", [](engine::Scene& s) { s.createObject("Menu"); });
  ASSERT_TRUE(e.loadSceneNow(scene));
  e.step();  // start(): kill target, pack, start point
}

void BattleTest::stepSeconds(double seconds) {
  // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number loses no
  // frame: 1.2 s at 0.02 s a frame is 60 frames.
  e.step(static_cast<int>(seconds / e.frameDelta() + 0.5));
}

bool BattleTest::open(const engine::Ref<GameObject>& panel) const {
  return panel && panel->activeSelf();
}

int BattleTest::countTagged(const char* tag) const {
  return static_cast<int>(e.findGameObjectsWithTag(tag).size());
}

GameController* BattleTest::controller() const {
  return e.findObjectOfType<GameController>();
}
GUI_Controller* BattleTest::hud() const {
  return e.findObjectOfType<GUI_Controller>();
}
Radar* BattleTest::radar() const {
  return e.findObjectOfType<Radar>();
}
GetHealth* BattleTest::healthPack() const {
  GameController* c = controller();  // the pack itself is inactive while taken
  return c ? c->healthBoxTransform.get() : nullptr;
}
FPSPlayer* BattleTest::player() const {
  return e.findObjectOfType<FPSPlayer>();
}
Relive* BattleTest::relive() const {
  // The revive panel starts inactive, so it is reached through the HUD's reference instead of a
  // scene search.
  GUI_Controller* h = hud();
  return h && h->ReliveObj ? h->ReliveObj->getComponent<Relive>() : nullptr;
}

}  // namespace test
