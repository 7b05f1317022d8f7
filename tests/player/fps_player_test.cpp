/*
 * Exercises the player's health, the ray that fires at enemies, and zooming, on a complete rig.
 * The health tests set hitPoints directly, call ApplyDamage or HealPlayer, and read the results
 * from sounds, readouts, tagged fade objects and the log. The ray and zoom tests rebuild the rig
 * for each case, then change the input flags or the scene and step frames until the player has
 * reacted. Pointers taken from a rig are good only until the next startRig.
 */
#include <gtest/gtest.h>

#include "battle/gui_controller.h"
#include "platform/core/random.h"
#include "platform/gui/gui_text.h"
#include "platform/gui/gui_texture.h"
#include "platform/render/camera.h"
#include "player/fps_player.h"
#include "player/health_text.h"
#include "player/input_control.h"
#include "player/ironsights.h"
#include "player/player_weapons.h"
#include "player/weapon_behavior.h"
#include "tests/player/player_fixture.h"
#include "tests/support/log_capture.h"

using engine::Color;
using engine::Vec3;

namespace {

// Gives the two pain sounds clips with different names, so that countPlays can tell which one
// ApplyDamage chose.
class Vitals : public test::PlayerTest {
 protected:
  // The rig has to exist before its player can be fetched and given clips. Clearing the plays
  // comes last, so sounds from the 2.5 s of settling are not counted.
  void SetUp() override {
    startRig({}, 2.5);  // past the level-start fade
    player = rig.fpsPlayer;
    player->painLittle = test::testClip("test_pain_little");
    player->painBig = test::testClip("test_pain_big");
    audio->clearPlays();
  }
  std::vector<HealthText*> readouts() const {
    return player->healthGuiObjInstance->getComponentsInChildren<HealthText>(true);
  }
  Color readoutColour() const { return readouts()[0]->getComponent<engine::GUIText>()->color; }
  int fades() const { return static_cast<int>(e.findGameObjectsWithTag("fadein").size()); }

  FPSPlayer* player = nullptr;
};

TEST_F(Vitals, DamageChoosesThePainSound) {
  struct Case {
    float health, damage;
    const char* sound;
  };
  // Both limits are tested at their edge: 30 damage is still little and 31 is big, while 50 - 10
  // leaves exactly 40, which does not count as low.
  const Case cases[] = {
      {100, 30, "test_pain_little"},
      {100, 31, "test_pain_big"},  // a heavy hit
      {45, 10, "test_pain_big"},   // left below 40
      {50, 10, "test_pain_little"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.health << " - " << c.damage);
    player->hitPoints = c.health;
    audio->clearPlays();
    stepSeconds(1);  // past the pain sound's quiet spell
    player->ApplyDamage(c.damage);
    EXPECT_FLOAT_EQ(player->hitPoints, c.health - c.damage);
    EXPECT_EQ(plays(c.sound), 1);
    // The sum rules out both clips sounding for one hit.
    EXPECT_EQ(plays("test_pain_little") + plays("test_pain_big"), 1);
  }
}

TEST_F(Vitals, ReadoutsGetTheRoundedValueAndTheHudHearsIt) {
  struct Case {
    float health, damage, shown;
  };
  // Halves round to the even number: 5 - 2.5 = 2.5 shows 2, but 6 - 2.5 = 3.5 shows 4. The last
  // row leaves 0.6 and shows 1.
  const Case cases[] = {{100, 30, 70}, {5, 2.5f, 2}, {6, 2.5f, 4}, {100, 99.4f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    player->hitPoints = c.health;
    player->ApplyDamage(c.damage);
    ASSERT_EQ(readouts().size(), 2u);
    EXPECT_FLOAT_EQ(readouts()[0]->healthGui, c.shown);
    EXPECT_FLOAT_EQ(readouts()[1]->healthGui, c.shown);
    // The readouts have the value as soon as ApplyDamage returns; the HUD's copy is checked after
    // a frame has run.
    e.step();
    EXPECT_FLOAT_EQ(GUI_Controller::health, c.shown);
  }
}

// The limits belong to the lower band: 41 keeps the normal colour, 40 is yellow, 25 is red.
// Healing must bring the colour back as well, here from 25 to 125.
TEST_F(Vitals, ReadoutColourFollowsHealth) {
  const Color normal = readouts()[0]->textColor;
  player->hitPoints = 42;
  player->ApplyDamage(1);
  EXPECT_EQ(readoutColour(), normal);
  player->ApplyDamage(1);  // 40
  EXPECT_EQ(readoutColour(), Color(1, 0.92f, 0.016f, 1));
  player->hitPoints = 26;
  player->ApplyDamage(1);  // 25
  EXPECT_EQ(readoutColour(), Color(1, 0, 0, 1));
  player->HealPlayer(100);
  EXPECT_EQ(readoutColour(), normal);
}

// Death comes below 1 hit point, not at 0. From then on neither damage nor healing may change
// hitPoints, and no second fade object may appear.
TEST_F(Vitals, DeathIsSentOnceAndLaterDamageIsIgnored) {
  test::LogCapture log;
  EXPECT_EQ(fades(), 0);
  player->ApplyDamage(99.4f);  // 0.6 left: shown as 1, but dead
  EXPECT_FLOAT_EQ(player->hitPoints, 100 - 99.4f);
  EXPECT_EQ(fades(), 1);
  player->ApplyDamage(50);
  player->HealPlayer(50);
  EXPECT_FLOAT_EQ(player->hitPoints, 100 - 99.4f);
  EXPECT_EQ(fades(), 1);
  EXPECT_TRUE(log.contains("player fade"));
  int dead = 0;
  for (const auto& l : log.lines) dead += l == "player dead";
  EXPECT_EQ(dead, 2);  // once by the damage, once by the death itself
}

// The hits fall at 0, 0.3 and 1.1 s, so the second is inside the quiet spell and the third is past
// it. Health goes 95, 90, 85, which keeps all three on the little sound.
TEST_F(Vitals, QuickSecondHitMakesNoSecondPainSound) {
  player->ApplyDamage(5);
  stepSeconds(0.3);
  player->ApplyDamage(5);
  EXPECT_EQ(plays("test_pain_little"), 1);
  stepSeconds(0.8);
  player->ApplyDamage(5);
  EXPECT_EQ(plays("test_pain_little"), 2);
}

TEST_F(Vitals, AimingSoftensTheScreenKickToAThird) {
  engine::Transform& cam = rig.mainCamera->transform();
  player->painLittle = player->painBig = nullptr;  // no sound: the same random draws each time
  auto kick = [&](bool zoomed) {
    player->zoomed = zoomed;
    // Starting from no rotation makes the measured angle this kick alone, and the same seed gives
    // both kicks the same random draws, so zoomed is the one difference between them.
    cam.setLocalRotation(engine::kIdentity);
    engine::Random::seed(11);
    player->ApplyDamage(0.02f);  // small enough to stay under the kick's cap
    return engine::angleBetween(engine::kIdentity, cam.localRotation());
  };
  const float hip = kick(false);
  const float aimed = kick(true);
  // Without a kick of some size the next check would prove nothing: two angles near zero would
  // also agree within 0.05.
  EXPECT_GT(hip, 1.0f);
  EXPECT_NEAR(aimed, hip / 3, 0.05f);
}

// 190 + 25 would be 215 and is held at 200. With 0.5 left the player already counts as dead, so
// healing does nothing.
TEST_F(Vitals, HealingStopsAtTheCap) {
  player->hitPoints = 190;
  player->HealPlayer(25);
  EXPECT_FLOAT_EQ(player->hitPoints, 200);
  player->hitPoints = 0.5f;
  player->HealPlayer(25);
  EXPECT_FLOAT_EQ(player->hitPoints, 0.5f);
}

// Healing starts 7 s after the last damage at 25 points a second. At 6.9 s health is still 50, at
// 8 s one second of healing has made it 75, and 5 s more would pass 100, where it stops.
TEST_F(Vitals, RegenerationWaitsThenRestoresToItsLimit) {
  player->regenerateHealth = true;
  player->hitPoints = 60;
  player->ApplyDamage(10);  // 50, and the clock of the last damage starts
  stepSeconds(6.9);
  EXPECT_FLOAT_EQ(player->hitPoints, 50);
  stepSeconds(1.1);
  EXPECT_NEAR(player->hitPoints, 50 + 25 * 1.0f, 1.5f);
  stepSeconds(5);
  EXPECT_NEAR(player->hitPoints, 100, 0.6f);
}

class AimRay : public test::PlayerTest {
 protected:
  // Puts a box 4 m high on the floor 8 m ahead of the player. Its layer decides what the ray takes
  // it for: 13 is an enemy, 0 a wall.
  void start(int layer) {
    startRig({}, 1.0, [layer](engine::Scene& s) {
      box(s, {0, 2, 8}, {2, 4, 1}, "Untagged", layer);
    });
  }
};

// The ray presses the trigger while an enemy is in view; a wall or the ground never lets go of
// a fire button the player holds, only of the ray's own press.
TEST_F(AimRay, EnemyInViewFiresWallInViewKeepsTheButton) {
  struct Case {
    int layer;
    bool buttonHeld;
    bool fire;
  };
  // The last row is the control: a wall with no button held must not fire, so the second row's
  // fire can come only from the finger.
  for (Case c : {Case{13, false, true}, Case{0, true, true}, Case{0, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.layer << " " << c.buttonHeld);
    start(c.layer);
    if (c.buttonHeld) {
      engine::Touch t;
      t.fingerId = 1;
      const engine::Rect r = rig.input->firebtn_GUI->screenRect();
      t.position = {r.x + r.width / 2, r.y + r.height / 2};
      t.phase = engine::TouchPhase::Began;
      // One pass is enough to hold the button. The frames below bring no touches, and a pass
      // without touches changes nothing, so a release there would be the ray's doing.
      rig.input->touchPass({t});
    }
    e.step(3);
    EXPECT_EQ(rig.input->fireHold, c.fire);
  }
}

TEST_F(AimRay, ItsOwnPressEndsWhenTheEnemyLeavesTheView) {
  start(13);
  e.step();
  ASSERT_TRUE(rig.input->fireHold);
  // The floor is tagged "Dirt", so this search passes it by, and the layer test picks out the
  // enemy box.
  for (engine::GameObject* go : e.findGameObjectsWithTag("Untagged")) {
    if (go->name() == "Box" && go->layer() == 13) go->setLayer(0);  // now a wall
  }
  e.step(2);
  EXPECT_FALSE(rig.input->fireHold);
}

TEST_F(AimRay, NothingInViewLeavesTheButtonsValue) {
  startRig({}, 1.0);
  rig.input->fireHold = true;
  e.step(3);
  EXPECT_TRUE(rig.input->fireHold);
}

class Zoom : public test::PlayerTest {
 protected:
  // The mode and canZoom are set after startRig because it builds a new player and weapon.
  void start(zoomType mode) {
    startRig({}, 1.0);
    rig.player->getComponent<Ironsights>()->zoomMode = mode;
    rig.fpsPlayer->PlayerWeaponsComponent->CurrentWeaponBehaviorComponent->canZoom = true;
  }
  // Samples zoomed while the button is still down, then runs 0.1 s more so that the release has
  // taken effect before the caller looks at zoomed again.
  void press(double seconds) {
    rig.input->zoomHold = true;
    stepSeconds(seconds);
    during = rig.fpsPlayer->zoomed;
    rig.input->zoomHold = false;
    stepSeconds(0.1);
  }
  bool during = false;
};

TEST_F(Zoom, TimingByMode) {
  struct Case {
    zoomType mode;
    double firstPress, secondPress;
    bool duringFirst, afterFirst, afterSecond;
  };
  // In the mode both, the length of the press decides: 0.2 s acts like toggle and 1.0 s like hold.
  // In the last row the long press therefore ends unzoomed, and the short one after it zooms in.
  const Case cases[] = {
      {zoomType::hold, 0.2, 1.0, true, false, false},
      {zoomType::toggle, 0.2, 1.0, true, true, false},  // each press flips
      {zoomType::toggle, 1.0, 0.2, true, true, false},
      {zoomType::both, 0.2, 0.2, true, true, false},  // short presses flip
      {zoomType::both, 1.0, 0.2, true, false, true},  // a long press unzooms on release
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " " << c.firstPress);
    start(c.mode);
    press(c.firstPress);
    EXPECT_EQ(during, c.duringFirst);
    EXPECT_EQ(rig.fpsPlayer->zoomed, c.afterFirst);
    press(c.secondPress);
    EXPECT_EQ(rig.fpsPlayer->zoomed, c.afterSecond);
  }
}

TEST_F(Zoom, WeaponThatCannotZoomNeverZooms) {
  start(zoomType::hold);
  rig.fpsPlayer->PlayerWeaponsComponent->CurrentWeaponBehaviorComponent->canZoom = false;
  press(0.5);
  EXPECT_FALSE(during);
}

}  // namespace
