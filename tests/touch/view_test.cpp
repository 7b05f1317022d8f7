// The rig's view (sway, breath holding, recoil, limits) and its character motor.
#include <cmath>

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "tests/touch/touch_fixture.h"
#include "touch/character_motor.h"
#include "touch/fps_controller.h"
#include "touch/gun.h"
#include "touch/gun_handdle.h"

using touch::FPSController;
using View = test::TouchTest;
using Motor = test::TouchTest;

namespace {

// How far the view wanders by itself over `seconds`: the sum of its turns, yaw and pitch.
float wander(test::TouchTest& t, FPSController& view, double seconds, engine::Engine& e) {
  float total = 0;
  for (int i = 0; i < t.framesFor(seconds); ++i) {
    const float x = view.rotationX, y = view.rotationY;
    e.step();
    total += std::fabs(view.rotationX - x) + std::fabs(view.rotationY - y);
  }
  return total;
}

}  // namespace

// Through the scope the view sways by itself; holding the breath calms it to the held factor;
// at the hip it keeps still.
TEST_F(View, ScopeSwaysAndHoldingTheBreathCalmsIt) {
  startRig();
  EXPECT_EQ(wander(*this, *rig.view, 2, *e), 0.0f) << "at the hip";

  rig.gun->Zooming = true;
  stepSeconds(0.5);
  EXPECT_TRUE(rig.view->Noise);
  engine::Random::seed(11);
  const float free = wander(*this, *rig.view, 5, *e);
  EXPECT_GT(free, 0.5f);

  rig.rack->HoldBreath(0.1f);
  EXPECT_FLOAT_EQ(rig.view->breathHolderValtarget, 0.1f);
  e->step();
  EXPECT_NEAR(rig.view->breathHolderVal, 0.91f, 1e-4f);  // a tenth of the way each frame
  stepSeconds(1.5);
  EXPECT_NEAR(rig.view->breathHolderVal, 0.1f, 1e-3f);
  engine::Random::seed(11);
  const float held = wander(*this, *rig.view, 5, *e);
  EXPECT_GT(held, 0.0f);
  EXPECT_LT(held, free * 0.3f);

  rig.rack->HoldBreath(1);
  rig.gun->Zooming = false;
  stepSeconds(0.5);
  EXPECT_FALSE(rig.view->Noise);
  EXPECT_EQ(rig.view->noisedeltaX, 0);
}

// A shot kicks the view up by the rifle's kick, which fades by a twentieth each frame.
TEST_F(View, RecoilKicksUpAndFades) {
  startRig();
  stepSeconds(0.3);  // past the fire rate since the start
  const float pitchBefore = rig.view->transform().forward().y;
  rig.rack->Shoot();
  EXPECT_FLOAT_EQ(rig.view->stunY, rig.gun->KickPower);
  e->step();
  EXPECT_NEAR(rig.view->stunY, rig.gun->KickPower * 19 / 20, 1e-4f);
  EXPECT_GT(rig.view->transform().forward().y, pitchBefore + 0.1f) << "the muzzle rises";
  e->step(59);
  EXPECT_NEAR(rig.view->stunY, rig.gun->KickPower * std::pow(19.0f / 20, 60), 1e-3f);
}

// Pitch stops at 60 degrees either way; yaw that reaches a whole turn starts again at 0.
TEST_F(View, PitchStopsAtItsLimitsAndYawWraps) {
  struct Case {
    float angle, min, max, clamped;
  };
  const Case cases[] = {{-370, -60, 60, -10},
                        {370, -360, 360, 10},
                        {100, -60, 60, 60},
                        {-100, -60, 60, -60},
                        {45, -60, 60, 45}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(FPSController::ClampAngle(c.angle, c.min, c.max), c.clamped) << c.angle;
  }
  startRig();
  // A long drag upwards on the look area.
  touchBegin(1, 900, 600);
  e->step();
  for (int i = 1; i <= 40; ++i) {
    touchMove(1, 900, 600.0f - 14.0f * i);
    e->step();
  }
  touchEnd(1, 900, 40);
  stepSeconds(0.5);
  EXPECT_FLOAT_EQ(rig.view->rotationY, 60);
  rig.view->rotationXtemp = 359.99f;
  rig.view->mouseDirection = {40, 0};  // one frame of a drag to the right
  rig.view->update();
  EXPECT_EQ(rig.view->rotationX, 0);
  EXPECT_EQ(rig.view->rotationXtemp, 0);
}

// A stick's push is squared near the centre, capped at a full push, and turned with the view.
TEST_F(Motor, MoveSquaresThePushAndTurnsItWithTheView) {
  startRig();
  rig.view->rotationXtemp = 90;
  e->step();
  auto* motor = rig.root->getComponent<touch::CharacterMotor>();
  rig.view->Move({0, 0, 0.5f});
  EXPECT_NEAR(glm::length(motor->inputMoveDirection), 0.25f, 1e-5f);
  EXPECT_NEAR(motor->inputMoveDirection.x, 0.25f, 1e-4f) << "forward is to the right now";
  rig.view->Move({0, 0, 3});
  EXPECT_NEAR(glm::length(motor->inputMoveDirection), 1, 1e-5f);
  rig.view->Move({0, 0, 0});
  EXPECT_EQ(motor->inputMoveDirection, engine::Vec3(0.0f));
}

// The motor walks at 5 m/s at most (a boost raises that and fades), jumps 1.6 m on a tap and
// about 1.6 m more while the jump is held.
TEST_F(Motor, WalksAtItsTopSpeedAndJumpsItsHeight) {
  startRig();
  stepSeconds(0.5);
  auto* motor = rig.root->getComponent<touch::CharacterMotor>();
  ASSERT_TRUE(motor->grounded());
  motor->inputMoveDirection = {0, 0, 1};
  stepSeconds(0.1);
  EXPECT_NEAR(glm::length(motor->velocity()), 3, 0.25f) << "30 m/s² on the ground";
  stepSeconds(1.5);
  EXPECT_NEAR(glm::length(motor->velocity()), 5, 0.05f);
  rig.view->Boost(2);
  stepSeconds(0.5);
  EXPECT_GT(glm::length(motor->velocity()), 6.5f);
  stepSeconds(5);
  EXPECT_NEAR(glm::length(motor->velocity()), 5, 0.1f) << "the boost has faded";
  motor->inputMoveDirection = {0, 0, 0};
  stepSeconds(1);

  struct Case {
    bool held;
    float height;
  };
  for (const Case c : {Case{false, 1.6f}, Case{true, 3.2f}}) {
    SCOPED_TRACE(c.held ? "held" : "tapped");
    const float ground = rig.root->transform().position().y;
    float top = ground;
    rig.view->Jump(true);
    e->step();
    if (!c.held) rig.view->Jump(false);
    for (int i = 0; i < framesFor(3); ++i) {
      e->step();
      top = std::max(top, rig.root->transform().position().y);
    }
    rig.view->Jump(false);
    EXPECT_NEAR(top - ground, c.height, 0.15f);
    EXPECT_TRUE(motor->grounded());
  }
}
