/*
 * Sets up the engine for the player tests, builds the floor and rig as a scene, and turns seconds
 * into whole frames. The constructor starts the modules; startRig must run before the helpers that
 * read rig.
 */
#include "tests/player/player_fixture.h"

#include <map>

#include "battle/gui_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/screen.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/touchkit/joystick.h"
#include "player/fps_rigid_body_walker.h"
#include "player/joystick_event.h"
#include "tests/support/rig_engine.h"

namespace test {

engine::AudioClip* testClip(const std::string& name) {
  // Static, so the clips are shared by all tests in the process.
  static std::map<std::string, engine::AudioClip*> made;
  return silentClip(made, name, 441);
}

PlayerTest::PlayerTest() {
  const RigModules modules = startRigEngine(e, store);
  input = modules.input;
  physics = modules.physics;
  audio = modules.audio;
}

PlayerTest::~PlayerTest() {
  // This runs before the members are destroyed, so PlayerPrefs no longer points at store when it
  // goes.
  engine::PlayerPrefs::setStore(nullptr);
}

engine::GameObject* PlayerTest::box(engine::Scene& s, const engine::Vec3& centre,
                                    const engine::Vec3& size, const std::string& tag, int layer) {
  return solidBox(s, centre, size, tag, layer);
}

void PlayerTest::startRig(const PlayerRigSetup& setup, double settle,
                          const std::function<void(engine::Scene&)>& extra) {
  // setup and extra are copied because the builder stays registered and runs again when a test
  // reloads the scene.
  e.registerScene("PlayerTest", [this, setup, extra](engine::Scene& s) {
    box(s, {0, -0.5f, 0}, {200, 1, 200}, "Dirt");
    if (extra) extra(s);
    rig = scenes::buildPlayerRig(s, setup);
  });
  // A failure here leaves startRig but not the calling test.
  ASSERT_TRUE(e.loadSceneNow("PlayerTest"));
  stepSeconds(settle);
}

void PlayerTest::stepSeconds(double seconds) {
  // Adding 0.5 rounds to the nearest frame; a quotient just under 6 would otherwise be cut to 5.
  e.step(static_cast<int>(seconds / kStep + 0.5));
}

engine::Vec3 PlayerTest::bodyPosition() const {
  return rig.player->transform().position();
}

float PlayerTest::horizontalSpeed() const {
  engine::Vec3 v = rig.player->getComponent<engine::Rigidbody>()->velocity();
  return glm::length(engine::Vec2(v.x, v.z));
}

void PlayerTest::detachStick() {
  rig.stick->bindings.clear();
}

}  // namespace test
