/*
 * Builds a small world for enemy tests: an engine with input, physics and audio modules, a flat
 * floor and a player rig. A test calls start() first, which loads the scene and fills rig;
 * playerHealth() and playerPosition() read through rig, so they need that call. Soldiers and walls
 * then go into the running scene, and stepSeconds() moves time on.
 */
#include "tests/enemies/enemy_fixture.h"

#include "battle/gui_controller.h"
#include "enemies/auto_way_point.h"
#include "game/mission_state.h"
#include "game/prefs.h"
#include "platform/core/random.h"
#include "platform/core/screen.h"
#include "platform/physics/box_collider.h"
#include "platform/prefs/player_prefs.h"
#include "player/fps_player.h"
#include "player/joystick_event.h"

namespace test {

EnemyTest::EnemyTest() {
  engine::Screen::setSize(1280, 720);
  engine::PlayerPrefs::setStore(&store);
  store.setInt("soundfx", 1);
  GUI_Controller::resetStatics();
  GameControllerState::resetStatics();
  JoystickEvent::resetStatics();
  AutoWayPoint::resetStatics();
  Prefs::resetStatics();
  // A fixed seed gives each test the same random sequence, whatever ran before it.
  engine::Random::seed(7);
  input = e.addModule(std::make_unique<engine::InputModule>());
  physics = e.addModule(std::make_unique<engine::PhysicsWorld>());
  audio = e.addModule(std::make_unique<engine::AudioModule>());
}

EnemyTest::~EnemyTest() {
  // PlayerPrefs is global and would otherwise keep pointing at this fixture's store after it is
  // destroyed.
  engine::PlayerPrefs::setStore(nullptr);
}

engine::GameObject* EnemyTest::wall(const engine::Vec3& centre, const engine::Vec3& size,
                                    int layer) {
  engine::GameObject* go = e.createObject("Wall");
  go->transform().setPosition(centre);
  go->setLayer(layer);
  go->addComponent<engine::BoxCollider>()->setSize(size);
  return go;
}

void EnemyTest::start(const engine::Vec3& player,
                      const std::function<void(engine::Scene&)>& extra) {
  e.registerScene("EnemyTest", [this, player, extra](engine::Scene& s) {
    engine::GameObject* floor = s.createObject("Floor");
    // Half the 1 m thickness below zero, so the floor's top lies at y = 0.
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<engine::BoxCollider>()->setSize({200, 1, 200});
    PlayerRigSetup setup;
    setup.position = player;
    setup.desktopControls = false;
    rig = scenes::buildPlayerRig(s, setup);
    // His aim ray sees nothing, so his gun never fires by itself at the soldiers a test puts
    // in front of him.
    rig.fpsPlayer->rayMask = 0;
    // Runs after the rig is built, so extra may use it.
    if (extra) extra(s);
  });
  ASSERT_TRUE(e.loadSceneNow("EnemyTest"));
  stepSeconds(0.5);
}

engine::GameObject* EnemyTest::soldier(const SoldierPost& post) {
  return e.instantiate(scenes::soldierPrefab(post));
}

engine::GameObject* EnemyTest::soldierAt(const engine::Vec3& position, float yaw) {
  SoldierPost post;
  post.name = "Soldier";
  post.position = position;
  post.yaw = yaw;
  return soldier(post);
}

void EnemyTest::stepSeconds(double seconds) {
  // Adding 0.5 rounds to the nearest frame: a quotient of 11.99 gives 12 steps, where the bare
  // cast would give 11.
  e.step(static_cast<int>(seconds / kStep + 0.5));
}

float EnemyTest::playerHealth() const {
  return rig.fpsPlayer->hitPoints;
}

engine::Vec3 EnemyTest::playerPosition() const {
  return rig.player->transform().position();
}

}  // namespace test
