/*
 * Drives the player's walker through a simulated scene and checks its speed, stamina, jumps,
 * falls, slopes, crouching, leaning, sounds and platform riding. Each test builds a rig with
 * start(), writes held inputs or walker fields directly, then steps the engine and reads the
 * outcome from the walker, the body, the hit points or the recorded plays. Inputs must be set
 * after start(), because it refreshes the pointers they are written through.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/animation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/touchkit/joystick.h"
#include "player/footsteps.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "tests/player/player_fixture.h"

using engine::Vec3;

namespace {

class Walker : public test::PlayerTest {
 protected:
  // Tests that loop over cases call this once per case, so the cached pointers are taken again
  // from the new rig each time.
  void start(const PlayerRigSetup& setup = {},
             const std::function<void(engine::Scene&)>& extra = {}) {
    startRig(setup, 1.0, extra);
    detachStick();
    walker = rig.walker;
    in = rig.input;
  }
  engine::Rigidbody* body() const { return rig.player->getComponent<engine::Rigidbody>(); }
  // Steps until the predicate holds; the seconds it took, or -1.
  double stepUntil(const std::function<bool()>& done, double limit) {
    // The step comes before the check, so success returns at least one kStep and cannot be
    // mistaken for the -1 of a timeout.
    for (double t = 0; t < limit; t += kStep) {
      e.step();
      if (done()) return t + kStep;
    }
    return -1;
  }

  // Both pointers stay null until start() has run.
  FPSRigidBodyWalker* walker = nullptr;
  InputControl* in = nullptr;
};

TEST_F(Walker, SpeedsByDirection) {
  struct Case {
    float moveX, moveY;
    bool sprint;
    float speed;
  };
  // The factors give 2.4 backwards and 3.2 sideways, against 4 forwards.
  const Case cases[] = {
      {0, 1, false, 4},          // walk
      {0, 1, true, 9},           // sprint
      {0, -1, false, 4 * 0.6f},  // backwards
      {1, 0, false, 4 * 0.8f},   // strafe
      {1, 1, false, 4},          // diagonal: each axis scaled by 0.7071
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.moveX << "," << c.moveY << (c.sprint ? " sprint" : ""));
    start();
    in->moveX = c.moveX;
    in->moveY = c.moveY;
    in->sprintHold = c.sprint;
    stepSeconds(3);
    EXPECT_NEAR(horizontalSpeed(), c.speed, 0.1f);
    // A total of 4 could also come from uneven axes, so the diagonal case checks that each one
    // carries about 2.83.
    if (c.moveX != 0 && c.moveY != 0) {
      const Vec3 v = body()->velocity();
      EXPECT_NEAR(v.x, 4 * 0.7071f, 0.1f);
      EXPECT_NEAR(v.z, 4 * 0.7071f, 0.1f);
    }
  }
}

TEST_F(Walker, StickPastSprintReachWalksForwardReArmedEachFrame) {
  start();
  e.find("DesktopControls")->setActive(false);  // its keys would set the push back every frame
  const Vec3 from = bodyPosition();
  rig.stick->setPush({0, 0.8f});  // the walk axis stays 0: no binding drives it
  for (int frame = 0; frame < 150; ++frame) {
    e.step();
    EXPECT_FALSE(walker->canRun);
  }
  EXPECT_FLOAT_EQ(in->moveY, 0.0f);
  EXPECT_NEAR(horizontalSpeed(), 4, 0.15f);
  // Speed alone has no direction; this shows that the walk went towards +z.
  EXPECT_GT(bodyPosition().z - from.z, 8);
  rig.stick->setPush({0, 0});
  stepSeconds(1.5);
  EXPECT_LT(horizontalSpeed(), 0.1f);
}

TEST_F(Walker, StaminaLastsFiveSecondsAndComesBackThreeSecondsAfterTheSprint) {
  start();
  in->moveY = 1;
  in->sprintHold = true;
  // Timing starts when the run does, not at the key press. If it never starts, the next wait ends
  // after one step and the check for 5 s fails.
  stepUntil([&] { return walker->canRun; }, 1);
  const double ran = stepUntil([&] { return !walker->canRun; }, 8);
  EXPECT_NEAR(ran, 5.0, 0.1);
  EXPECT_TRUE(walker->staminaDepleted);
  in->sprintHold = false;
  stepSeconds(2.7);
  in->sprintHold = true;  // too early
  stepSeconds(0.1);
  // Only 2.8 s have passed here. The early press must not restart the wait either, or the press at
  // 3.2 s would fail too.
  EXPECT_FALSE(walker->canRun);
  in->sprintHold = false;
  stepSeconds(0.4);
  in->sprintHold = true;  // 3.2 s after the sprint stopped
  stepSeconds(0.1);
  EXPECT_TRUE(walker->canRun);
  // The pool is full again, less the 0.1 s just spent: 4.9.
  EXPECT_NEAR(walker->stamina(), 5 - 0.1f, 0.05f);
}

TEST_F(Walker, JumpSpeedAndNoBunnyHop) {
  start();
  in->jumpPress = true;  // held: jumps again as soon as it may
  e.step();
  ASSERT_TRUE(walker->jumping);
  // The launch speed is the root of 2 x 3 x 15 = 90, about 9.49.
  EXPECT_NEAR(body()->velocity().y, std::sqrt(2 * 3.0f * 15), 1e-3);
  float peak = bodyPosition().y;
  // The predicate runs once after each step, so it also serves to sample the highest point.
  const double up = stepUntil(
      [&] {
        peak = std::max(peak, bodyPosition().y);
        return !walker->jumping;
      },
      3);
  ASSERT_GT(up, 0);
  EXPECT_GT(peak - 1.1f, 1.5f);  // about 9.5^2 / (2 x (15 + 9.81))
  const double wait = stepUntil([&] { return walker->jumping; }, 2);
  // With the key still held, the delay is the walker's own. A timeout returns -1 and fails this
  // lower bound.
  EXPECT_GE(wait, 0.35);
  EXPECT_LT(wait, 0.35 + 0.1);
}

TEST_F(Walker, FallDamage) {
  struct Case {
    float height;
    float damage;
  };
  // A fall of 8 costs 2 per unit, so 16; a fall of 5 costs nothing but must still play the landing
  // sound.
  for (Case c : {Case{8, 16}, Case{5, 0}}) {
    SCOPED_TRACE(c.height);
    PlayerRigSetup setup;
    setup.position = {0, c.height + 1.1f, 0};
    start(setup, [&](engine::Scene& s) {
      // The box is 1 thick and centred half a unit lower, so its top lies exactly at c.height and
      // the body starts 1.1 above it.
      box(s, {0, c.height - 0.5f, 0}, {3, 1, 3}, "Dirt")->setName("Ledge");
    });
    rig.player->getComponent<Footsteps>()->dirtLand = test::testClip("test_land");
    // Clears whatever played during setup, so that only the landing after the drop is counted.
    audio->clearPlays();
    engine::destroy(e.find("Ledge"));
    stepSeconds(3);
    EXPECT_NEAR(rig.fpsPlayer->hitPoints, 100 - c.damage, 0.5f);
    EXPECT_EQ(plays("test_land"), 1);  // landing effects from a fall of more than 2
  }
}

TEST_F(Walker, FallingDamageIsTwicePerUnit) {
  start();
  walker->CalculateFallingDamage(8);
  EXPECT_FLOAT_EQ(rig.fpsPlayer->hitPoints, 84);
  // A zero multiplier turns the damage off, so the second call leaves the 84 as it was.
  walker->fallDamageMultiplier = 0;
  walker->CalculateFallingDamage(8);
  EXPECT_FLOAT_EQ(rig.fpsPlayer->hitPoints, 84);
}

TEST_F(Walker, TooSteepSlopeStopsTheClimb) {
  struct Case {
    float angle;
    bool climbs;
  };
  for (Case c : {Case{30, true}, Case{60, false}}) {
    SCOPED_TRACE(c.angle);
    const float rad = c.angle * engine::mathf::kDeg2Rad;
    // A ramp rising towards +z; the player starts just above its surface.
    const Vec3 centre{0, 10, 20};
    // Half the ramp's thickness along its tilted normal leads from the centre to the top face; at
    // 30 degrees that is about (0, 0.43, -0.25).
    const Vec3 onSurface = centre + Vec3(0, 0.5f * std::cos(rad), -0.5f * std::sin(rad));
    PlayerRigSetup setup;
    setup.position = onSurface + Vec3(0, 1.3f, 0);
    start(setup, [&](engine::Scene& s) {
      box(s, centre, {10, 1, 40})->transform().setEulerAngles({-c.angle, 0, 0});
    });
    const float startY = bodyPosition().y;
    in->moveY = 1;
    bool steep = false;
    for (int i = 0; i < 100; ++i) {
      e.step();
      // Latched over all steps, since the flags need not last until the end; both must be set in
      // the same step.
      steep = steep || (walker->rayTooSteep && walker->capsuleTooSteep);
    }
    EXPECT_EQ(bodyPosition().y > startY + 1, c.climbs);
    EXPECT_EQ(steep, !c.climbs);
  }
}

TEST_F(Walker, CrouchAndStandNeedHeadRoom) {
  // The roof's underside is at 1.8 and it covers z from 4 to 8, so z > 6 is under its middle and z
  // > 9 is clear of it.
  start({}, [](engine::Scene& s) { box(s, {0, 1.9f, 6}, {4, 0.2f, 4}); });  // a low roof ahead
  in->crouchHold = true;
  stepSeconds(0.5);
  EXPECT_TRUE(walker->crouched);
  // Letting go does not stand the player up; a new press does. The key is released for 0.1 s
  // before each further press so that it counts as one.
  in->crouchHold = false;
  stepSeconds(0.1);
  in->moveY = 1;
  stepUntil([&] { return bodyPosition().z > 6; }, 10);  // crawl in under the roof
  in->moveY = 0;
  in->crouchHold = true;  // a press under the roof cannot stand up
  stepSeconds(0.3);
  EXPECT_TRUE(walker->crouched);
  in->crouchHold = false;
  stepSeconds(0.1);
  in->moveY = 1;
  stepUntil([&] { return bodyPosition().z > 9; }, 10);
  in->moveY = 0;
  in->crouchHold = true;
  stepSeconds(0.3);
  EXPECT_FALSE(walker->crouched);
}

TEST_F(Walker, FootstepsByGroundTag) {
  start();
  Footsteps* steps = rig.player->getComponent<Footsteps>();
  steps->dirtSteps = {test::testClip("test_step_dirt")};
  steps->woodSteps = {test::testClip("test_step_wood")};
  steps->metalSteps = {test::testClip("test_step_metal")};
  steps->stoneSteps = {test::testClip("test_step_stone")};
  struct Case {
    const char* tag;
    const char* clip;
  };
  const Case cases[] = {{"Wood", "test_step_wood"},
                        {"Metal", "test_step_metal"},
                        {"Stone", "test_step_stone"},
                        {"Dirt", "test_step_dirt"},
                        {"Grass", "test_step_dirt"}};
  for (const Case& c : cases) {
    // The tag is set by hand and the step called directly, so no ground of that kind is needed.
    // Grass has no clips of its own here and must use the dirt ones.
    steps->materialType = c.tag;
    audio->clearPlays();
    steps->FootstepSfx();
    EXPECT_EQ(plays(c.clip), 1) << c.tag;
  }
  walker->landStartTime = engine::Time::time();  // just landed: no step yet
  audio->clearPlays();
  steps->FootstepSfx();
  EXPECT_EQ(audio->plays().size(), 0u);
}

TEST_F(Walker, HeadUnderWaterDrowns) {
  start();
  // The breath state is set by hand, so the scene needs no water.
  walker->holdingBreath = true;
  walker->diveStartTime = engine::Time::time();
  stepSeconds(10.1);
  EXPECT_TRUE(walker->drowning);
  EXPECT_FLOAT_EQ(rig.fpsPlayer->hitPoints, 100);
  stepSeconds(5);  // 15.1 s under: the first hit
  EXPECT_FLOAT_EQ(rig.fpsPlayer->hitPoints, 93);
  // At 16.85 s a second hit of 7 has landed and no third: 100, 93, 86.
  stepSeconds(1.75);
  EXPECT_FLOAT_EQ(rig.fpsPlayer->hitPoints, 86);
  walker->holdingBreath = false;
  e.step();
  EXPECT_FALSE(walker->drowning);
}

TEST_F(Walker, LeansWhereThereIsRoom) {
  // The wall spans x from -1.45 to -0.95, which leaves the right side open.
  start({}, [](engine::Scene& s) { box(s, {-1.2f, 1, 0}, {0.5f, 2, 4}); });  // a wall on the left
  in->leanRightHold = true;
  stepSeconds(0.6);
  EXPECT_FLOAT_EQ(walker->leanAmt, walker->leanDistance);
  EXPECT_NEAR(walker->leanPos, walker->leanDistance, 0.02f);
  EXPECT_TRUE(walker->leanCol->enabled());
  in->leanRightHold = false;
  in->leanLeftHold = true;
  stepSeconds(0.6);
  EXPECT_FLOAT_EQ(walker->leanAmt, 0);  // the wall is in the way
  EXPECT_FALSE(walker->leanCol->enabled());
}

TEST_F(Walker, RidesAMovingPlatform) {
  start({}, [](engine::Scene& s) {
    engine::GameObject* deck = box(s, {0, 0.25f, 0}, {4, 0.5f, 4}, "Metal", 15);
    deck->setName("Deck");
  });
  EXPECT_TRUE(walker->parentState);
  EXPECT_EQ(rig.player->transform().parent(), &e.find("Deck")->transform());
  // The deck itself stays in the scene, so the player is released because the contact ended, not
  // because the parent vanished.
  e.find("Deck")->getComponent<engine::BoxCollider>()->setEnabled(false);  // the contact ends
  stepSeconds(0.5);
  EXPECT_FALSE(walker->parentState);
  EXPECT_EQ(rig.player->transform().parent(), nullptr);
}

}  // namespace
