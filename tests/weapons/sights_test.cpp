#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/anim/animation.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "player/camera_kick.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/gun_sway.h"
#include "player/input_control.h"
#include "player/ironsights.h"
#include "player/scope_view.h"
#include "tests/weapons/weapons_fixture.h"

namespace {

constexpr int kHands = 0, kRifle = 2, kSniper = 4;

class Sights : public test::WeaponTest {
 protected:
  Ironsights& sights() const { return *rig.player->getComponent<Ironsights>(); }
  engine::Camera& weaponCamera() const {
    return *sights().WeapCameraObj->getComponent<engine::Camera>();
  }
};

// Aiming narrows the main camera to the weapon's zoom; the weapon camera takes the main
// camera's view of the frame before, less its difference.
TEST_F(Sights, AimingZoomsAndTheWeaponCameraFollowsAFrameLate) {
  startWeapons();
  draw(kRifle);
  sights().weaponCamFovDiff = 20;
  rig.input->zoomHold = true;
  for (int frame = 0; frame < 50; ++frame) {
    const float before = rig.camera->fieldOfView;
    e.step();
    EXPECT_FLOAT_EQ(weaponCamera().fieldOfView, before - 20) << frame;
  }
  EXPECT_TRUE(rig.fpsPlayer->zoomed);
  EXPECT_TRUE(sights().sightsUp());
  EXPECT_NEAR(rig.camera->fieldOfView, current().zoomFOV, 0.5f);
  rig.input->zoomHold = false;
  stepSeconds(1);
  EXPECT_NEAR(rig.camera->fieldOfView, sights().defaultFov, 0.5f);
}

// The sights stay down, whatever the player's aim says, while reloading, with the weapon
// lowered, with empty hands or a melee weapon, at one hit point, or while a weapon comes out.
TEST_F(Sights, TheSightsWaitForAReadyGun) {
  struct Case {
    const char* when;
    std::function<void()> setUp;
  };
  const Case cases[] = {
      {"reloading", [this] { sights().reloading = true; }},
      {"lowered",
       [this] {
         engine::AnimationState* clip = current().sprintClip();
         clip->setNormalizedTime(0.5f);
         clip->speed = 0;
       }},
      {"empty hands", [this] { draw(kHands); }},
      {"melee", [this] { current().meleeSwingDelay = 0.4f; }},
      {"one hit point", [this] { rig.fpsPlayer->hitPoints = 1; }},
      {"drawing", [this] { inventory().startRoutine("SelectWeapon", 3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    startWeapons();
    draw(kRifle);
    c.setUp();
    rig.fpsPlayer->zoomed = true;
    stepSeconds(0.3);
    EXPECT_FALSE(sights().sightsUp());
    EXPECT_NEAR(rig.camera->fieldOfView, sights().defaultFov, 0.5f);
  }
}

// One sound for each change between hip and sights, for guns only.
TEST_F(Sights, SightsSoundsForGunsOnly) {
  startWeapons();
  draw(kRifle);
  rig.fpsPlayer->zoomed = true;
  stepSeconds(0.5);
  rig.fpsPlayer->zoomed = false;
  stepSeconds(0.5);
  EXPECT_EQ(plays("sights_up"), 1);
  EXPECT_EQ(plays("sights_down"), 1);
  draw(kHands);
  rig.fpsPlayer->zoomed = true;
  stepSeconds(0.5);
  EXPECT_EQ(plays("sights_up"), 1);
}

// A shot pushes the weapon back along z for 0.1 s; it comes back smoothly.
TEST_F(Sights, AShotPushesTheWeaponBack) {
  startWeapons();
  draw(kRifle);
  stepSeconds(0.5);
  const float rest = current().transform().localPosition().z;
  hold(true);
  ASSERT_EQ(shotsDuring(0.02), 1);
  hold(false);
  e.step();  // the sights see the shot in their next frame
  EXPECT_FLOAT_EQ(sights().zPosRecNext, current().kickBackAmtUnzoom);
  float back = rest;
  for (int frame = 0; frame < 15; ++frame) {
    e.step();
    back = std::min(back, current().transform().localPosition().z);
  }
  EXPECT_LT(back, rest - 0.003f);
  EXPECT_EQ(sights().zPosRecNext, 0);
  stepSeconds(1.5);
  EXPECT_NEAR(current().transform().localPosition().z, rest, 0.001f);
}

// Standing still the weapon breathes by at most 1/800 (1/4800 aiming) and the camera by 0.015.
TEST_F(Sights, AStillPlayerBreathes) {
  for (bool aiming : {false, true}) {
    SCOPED_TRACE(aiming);
    startWeapons();
    draw(kRifle);
    rig.fpsPlayer->zoomed = aiming;
    float idle = 0, camera = 0;
    for (int frame = 0; frame < 200; ++frame) {
      e.step();
      idle = std::max({idle, std::fabs(sights().idleX), std::fabs(sights().idleY)});
      const float bob =
          rig.mainCamera->getComponent<CameraKick>()->dampOriginY - rig.walker->midPos;
      camera = std::max(camera, std::fabs(bob));
    }
    const float limit = aiming ? 1.0f / 4800 : 1.0f / 800;
    EXPECT_LE(idle, limit + 1e-6f);
    EXPECT_GT(idle, 0.8f * limit);
    EXPECT_LE(camera, 0.0155f);
  }
}

// Running, the sway's yaw gain climbs to 12 and its roll sway is off; walking drives it to -16.
TEST_F(Sights, TheSwayFollowsTheGait) {
  startWeapons();
  draw(kRifle);
  auto* sway = rig.weapon1->getComponentInChildren<GunSway>();
  ASSERT_NE(sway, nullptr);
  rig.walker->setEnabled(false);
  rig.walker->canRun = true;
  stepSeconds(1);
  EXPECT_NEAR(sway->gunBobYaw, 12, 1.1f);
  EXPECT_EQ(sway->rollSpeed, 0);
  rig.walker->canRun = false;
  stepSeconds(1);
  EXPECT_NEAR(sway->gunBobYaw, -16, 1.1f);
  EXPECT_GT(sway->rollSpeed, 0);
}

// The sniper rifle is aimed through its scope: the weapon camera stops drawing the gun and the
// scope picture covers the screen; back at the hip (or with another gun) all is as before.
TEST_F(Sights, TheSniperRifleAimsThroughItsScope) {
  startWeapons();
  draw(kSniper);
  auto* scope = current().getComponent<ScopeView>();
  ASSERT_NE(scope, nullptr);
  rig.fpsPlayer->zoomed = true;
  stepSeconds(0.3);
  EXPECT_TRUE(scope->lookingThrough());
  EXPECT_TRUE(scope->scopeOverlay->activeSelf());
  EXPECT_FALSE(weaponCamera().enabled());
  rig.fpsPlayer->zoomed = false;
  stepSeconds(0.3);
  EXPECT_FALSE(scope->scopeOverlay->activeSelf());
  EXPECT_TRUE(weaponCamera().enabled());
  rig.fpsPlayer->zoomed = true;
  stepSeconds(0.3);
  draw(kRifle);  // put away while looking through: the scope goes with it
  EXPECT_FALSE(scope->scopeOverlay->activeSelf());
  EXPECT_TRUE(weaponCamera().enabled());
  EXPECT_EQ(weapon(kRifle).getComponent<ScopeView>(), nullptr);
}

// Paused, nothing of the sights moves.
TEST_F(Sights, APauseFreezesTheSights) {
  startWeapons();
  draw(kRifle);
  rig.fpsPlayer->zoomed = true;
  stepSeconds(0.1);
  engine::Time::setTimeScale(0);
  const float fov = rig.camera->fieldOfView;
  const engine::Vec3 at = current().transform().localPosition();
  e.step(10);
  EXPECT_EQ(rig.camera->fieldOfView, fov);
  EXPECT_EQ(current().transform().localPosition(), at);
  engine::Time::setTimeScale(1);
}

}  // namespace
