// The world's props as every battle level has them, in the whole game as `fps --headless` runs
// it: counted in each level, and the ladder, the pond and the lift tried with the player.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/game_controller.h"
#include "battle/gui_controller.h"
#include "game/prefs.h"
#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/gui/gui_module.h"
#include "platform/input/input_module.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/render_module.h"
#include "platform/render/render_settings.h"
#include "platform/touchkit/joystick.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "player/joystick_event.h"
#include "player/smooth_mouse_look.h"
#include "scenes/game_scenes.h"
#include "tests/support/headless_game.h"
#include "world/ammo_pickup.h"
#include "world/breakable_object.h"
#include "world/edge_climb_trigger.h"
#include "world/explosive_object.h"
#include "world/health_pickup.h"
#include "world/instant_death_collider.h"
#include "world/ladder.h"
#include "world/mine_explosion.h"
#include "world/moving_elevator.h"
#include "world/moving_platform.h"
#include "world/water_zone.h"

using engine::GameObject;
using engine::Vec3;

namespace {

void resetGameStatics() {
  GUI_Controller::resetStatics();
  GameController::resetStatics();
  JoystickEvent::resetStatics();
  Prefs::resetStatics();
  engine::Time::setTimeScale(1);
}

class Level : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  Level() {
    resetGameStatics();
    engine::PlayerPrefs::setStore(&store);
    store.setInt("soundfx", 1);
    test::addHeadlessGame(e, 1280, 720);
  }
  ~Level() override {
    engine::PlayerPrefs::setStore(nullptr);
    resetGameStatics();
  }

  void load(const std::string& scene) {
    ASSERT_TRUE(e.loadSceneNow(scene));
    stepSeconds(1.5);  // the mission controller has placed the player by then
  }
  // Steps with the soldiers taken away, so nobody shoots while a prop is tried.
  void stepSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
      for (GameObject* soldier : e.findGameObjectsWithTag("Flesh")) soldier->setActive(false);
      e.step();
    }
  }
  FPSPlayer* player() const { return e.findObjectOfType<FPSPlayer>(); }
  FPSRigidBodyWalker* walker() const { return e.findObjectOfType<FPSRigidBodyWalker>(); }
  // Puts the player's body at `centre`, looking along `yaw`, and takes the stick off its axes.
  void place(const Vec3& centre, float yaw) {
    GameObject& body = player()->gameObject();
    body.transform().setPosition(centre);
    body.getComponent<engine::Rigidbody>()->setVelocity({0, 0, 0});
    if (auto* look = e.findObjectOfType<SmoothMouseLook>()) look->rotationX = yaw;
    if (auto* stick = e.findObjectOfType<engine::Joystick>()) stick->bindings.clear();
  }
  template <class T>
  int count() const {
    return static_cast<int>(e.findObjectsOfType<T>().size());
  }

  engine::PrefsStore store;
  engine::Engine e{engine::EngineConfig{kFrame, false}};
};

TEST_F(Level, EveryBattleLevelHasTheWorldsProps) {
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE("GamePlay" + std::to_string(level));
    load("GamePlay" + std::to_string(level));
    EXPECT_GE(count<ExplosiveObject>(), 6);
    EXPECT_GE(count<BreakableObject>(), 6);
    EXPECT_EQ(count<WaterZone>(), 1);
    EXPECT_GE(count<Ladder>(), 1);
    EXPECT_GE(count<EdgeClimbTrigger>(), 1);
    EXPECT_GE(count<MovingPlatform>(), 1);
    EXPECT_GE(count<MovingElevator>(), 1);
    EXPECT_GE(count<HealthPickup>(), 1);
    EXPECT_GE(count<AmmoPickup>(), 1);
    EXPECT_EQ(count<InstantDeathCollider>(), 1);
    int mines = 0;
    for (MineExplosion* m : e.findObjectsOfType<MineExplosion>()) {
      if (m->isRadiusCollider) continue;
      ++mines;
      EXPECT_NEAR(m->transform().position().y, 0, 0.01f) << m->gameObject().name();
      EXPECT_FALSE(m->isDetonated()) << m->gameObject().name() << " went off by itself";
    }
    EXPECT_GE(mines, 5);
    // The pond is dug into the ground: straight down in it, the bottom is 3 m under the grass.
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::raycast({44, 5, 15}, {0, -1, 0}, hit, 20, ~0,
                                         engine::QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.point.y, -3, 0.01f);
  }
}

TEST_F(Level, LadderTakesThePlayerOntoTheRoof) {
  load("GamePlay1");
  place({44, 1.1f, -32.8f}, 180);  // at the foot of the ladder, facing the wall
  InputControl* input = e.findObjectOfType<InputControl>();
  input->moveY = 1;
  double t = 0;
  while (t < 15 && player()->transform().position().y < 7.5f) {
    stepSeconds(0.1);
    t += 0.1;
  }
  stepSeconds(1);  // on over the ledge
  input->moveY = 0;
  stepSeconds(1);
  const Vec3 at = player()->transform().position();
  EXPECT_GT(at.y, 7.8f);  // standing on the roof, 7 m up
  EXPECT_LT(at.z, -35.4f);
  EXPECT_FLOAT_EQ(player()->hitPoints, 100);
}

TEST_F(Level, PondIsDeepEnoughToDiveAndLeaveAgain) {
  load("GamePlay1");
  const engine::Color air = engine::RenderSettings::fogColor;
  place({44, -1.8f, 15}, 270);
  stepSeconds(0.5);
  EXPECT_TRUE(walker()->swimming);
  EXPECT_TRUE(walker()->holdingBreath);
  EXPECT_NE(engine::RenderSettings::fogColor, air);
  place({30, 1.2f, 15}, 270);  // back on the grass, west of the pond
  stepSeconds(0.5);
  EXPECT_FALSE(walker()->inWater);
  EXPECT_EQ(engine::RenderSettings::fogColor, air);
}

TEST_F(Level, LiftCarriesThePlayerUpToTheRoof) {
  load("GamePlay1");
  MovingElevator* lift = e.findObjectOfType<MovingElevator>();
  ASSERT_NE(lift, nullptr);
  // Wait for the deck at the bottom, step on, ride.
  int guard = 0;
  while ((lift->transform().position().y > 0.4f || lift->directionValue() < 0) && ++guard < 400) {
    stepSeconds(0.05);
  }
  const Vec3 deck = lift->transform().position();
  place(deck + Vec3(0, 1.2f, 0), 90);
  // Near the top, walk east onto the roof.
  while (lift->transform().position().y < 9.6f && ++guard < 800) stepSeconds(0.05);
  e.findObjectOfType<InputControl>()->moveY = 1;
  stepSeconds(1.5);
  e.findObjectOfType<InputControl>()->moveY = 0;
  stepSeconds(1);
  EXPECT_GT(player()->transform().position().x, 28.5f);
  EXPECT_GT(player()->transform().position().y, 10.8f);  // the second building's roof is at 10
  EXPECT_FLOAT_EQ(player()->hitPoints, 100);
}

}  // namespace
