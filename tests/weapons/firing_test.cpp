#include <gtest/gtest.h>

#include "game/game_layers.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/gui/gui_texture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/decal.h"
#include "platform/render/particle_emitter.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "player/ironsights.h"
#include "player/weapon_effects.h"
#include "scenes/weapon_rig.h"
#include "tests/weapons/weapons_fixture.h"

using engine::Vec3;

namespace {

constexpr int kPistol = 1, kRifle = 2, kShotgun = 3;
const Vec3 kBehind{0, 1.8f, -20};  // where a soldier waits out of view

class Firing : public test::WeaponTest {};

TEST_F(Firing, AutomaticFiresOneRoundPerRateAtMost) {
  startWeapons();
  draw(kRifle);
  WeaponBehavior& w = current();
  ASSERT_FLOAT_EQ(w.fireRate, 0.097f);
  const int before = w.bulletsLeft;
  hold(true);
  float last = -1, closest = 1;
  int shots = 0;
  for (int frame = 0; frame < 50; ++frame) {  // one second
    const int left = w.bulletsLeft;
    e.step();
    if (w.bulletsLeft == left) continue;
    EXPECT_EQ(w.bulletsLeft, left - 1);  // one round a shot
    const float now = engine::Time::time();
    if (last >= 0) closest = std::min(closest, now - last);
    last = now;
    ++shots;
  }
  EXPECT_GE(closest, 0.097f - 1e-4f);
  EXPECT_GE(shots, 10);
  EXPECT_LE(shots, 11);
  EXPECT_EQ(before - w.bulletsLeft, shots);
}

// One shot per press of the fire button; held by the aim ray (an enemy in view), each frame
// is a press, so the gun fires at its rate.
TEST_F(Firing, SemiAutoFiresOncePerPress) {
  startWeapons();
  draw(kPistol);
  pressButton(true);
  EXPECT_EQ(shotsDuring(1), 1);
  pressButton(false);
  e.step();
  pressButton(true);
  EXPECT_EQ(shotsDuring(1), 1);
  pressButton(false);
  e.step();
  hold(true);
  EXPECT_EQ(shotsDuring(1), 7);  // every 0.16 s
}

// An enemy in view from the start: the aim ray's press made while the weapon was not ready
// yet is not spent, and the single-shot gun keeps firing at him.
TEST_F(Firing, AutoFireKeepsFiringASingleShotGun) {
  test::DamageProbe* soldier = nullptr;
  startWeapons([&](engine::Scene& s) { soldier = receiver(s, {0, 1.8f, 5}); });
  EXPECT_GE(soldier->hits, 3);
  EXPECT_TRUE(current().semiAuto);
}

TEST_F(Firing, BurstFiresThreeThenWaitsForTheRelease) {
  startWeapons();
  draw(kRifle);
  current().burstFire = true;
  hold(true);
  EXPECT_EQ(shotsDuring(2), 3);
  hold(false);
  e.step();
  hold(true);
  EXPECT_EQ(shotsDuring(1), 3);
}

// Every pellet that finds the soldier hurts him, but the shot shows one burst of blood, and a
// soldier takes no bullet holes.
TEST_F(Firing, PelletsEachDamageButBleedOnce) {
  test::DamageProbe* soldier = nullptr;
  startWeapons([&](engine::Scene& s) { soldier = receiver(s, kBehind, {2, 2, 0.5f}); });
  draw(kShotgun);
  current().shotSpread = 0;
  // Stepping into view, he sets off the auto-fire.
  soldier->transform().setPosition({0, 1.8f, 3});
  ASSERT_EQ(shotsDuring(0.1), 1);
  EXPECT_EQ(soldier->hits, 8);
  EXPECT_FLOAT_EQ(soldier->total, 8.0f * static_cast<float>(current().damage));
  auto* blood =
      rig.weapon1->getComponent<WeaponEffects>()->fleshImpact->transform().find("BloodSplatter");
  ASSERT_NE(blood, nullptr);
  auto* emitter = blood->gameObject().getComponent<engine::ParticleEmitter>();
  EXPECT_GE(emitter->particleCount(), static_cast<int>(emitter->minEmission));
  EXPECT_LE(emitter->particleCount(), static_cast<int>(emitter->maxEmission));
  EXPECT_EQ(engine::DecalPool::of(e).size(), 0u);
}

// A shot into water goes on under the surface; anything else stops it.
TEST_F(Firing, ShotsGoOnUnderWater) {
  struct Case {
    const char* surfaceTag;
    int hits;
  };
  for (Case c : {Case{"Water", 1}, Case{"Untagged", 0}}) {
    SCOPED_TRACE(c.surfaceTag);
    test::DamageProbe* below = nullptr;
    startWeapons([&](engine::Scene& s) {
      box(s, {0, 1.8f, 3}, {4, 4, 0.1f}, c.surfaceTag, WeaponBehavior::kWaterPassLayer);
      below = receiver(s, {0, 1.8f, 6});
    });
    draw(kPistol);
    current().shotSpread = 0;
    hold(true);
    ASSERT_EQ(shotsDuring(0.1), 1);
    EXPECT_EQ(below->hits, c.hits);
  }
}

// A pick-up's or a zone's trigger volume is no surface: shots pass through it.
TEST_F(Firing, ShotsPassThroughTriggerVolumes) {
  test::DamageProbe* soldier = nullptr;
  startWeapons([&](engine::Scene& s) {
    box(s, {0, 1.8f, 3}, {3, 3, 3})->getComponent<engine::BoxCollider>()->setIsTrigger(true);
    soldier = receiver(s, {0, 1.8f, 8});
  });
  draw(kPistol);
  current().shotSpread = 0;
  hold(true);
  ASSERT_EQ(shotsDuring(0.1), 1);
  EXPECT_EQ(soldier->hits, 1);
  EXPECT_EQ(engine::DecalPool::of(e).size(), 0u);
}

// What a hit does by the layer of the collider: soldiers (through their parents too), props
// that break or explode, falling props; a wall takes no damage. The push reaches bodies.
TEST_F(Firing, HitsReachTheReceiverOfTheirLayer) {
  struct Case {
    int layer;
    bool onChild;
    int hits;
  };
  const Case cases[] = {{layers::kEnemy, false, 1},
                        {layers::kEnemy, true, 1},
                        {layers::kSightBlockProps, false, 1},
                        {layers::kFallingProps, false, 1},
                        {0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.layer << (c.onChild ? " child" : ""));
    test::DamageProbe* probe = nullptr;
    startWeapons([&](engine::Scene& s) {
      engine::GameObject* root = s.createObject("Target");
      root->setLayer(c.layer);
      probe = root->addComponent<test::DamageProbe>();
      engine::GameObject* part = c.onChild ? s.createObject("Part", root) : root;
      part->setLayer(c.layer);
      part->addComponent<engine::BoxCollider>()->setSize({2, 2, 0.5f});
      root->transform().setPosition(kBehind);  // out of the aim ray until the gun is ready
    });
    draw(kPistol);
    probe->transform().setPosition({0, 1.8f, 4});
    current().shotSpread = 0;
    hold(true);
    ASSERT_EQ(shotsDuring(0.1), 1);
    EXPECT_EQ(probe->hits, c.hits);
    if (c.hits) {
      EXPECT_FLOAT_EQ(probe->total, static_cast<float>(current().damage));
      EXPECT_GT(probe->lastDir.z, 0.9f);  // along the shot
      EXPECT_NEAR(probe->lastFrom.z, rig.camera->transform().position().z, 0.01f);
    }
  }
}

TEST_F(Firing, HitsPushBodies) {
  engine::Rigidbody* body = nullptr;
  startWeapons([&](engine::Scene& s) {
    engine::GameObject* crate = box(s, {0, 1.8f, 4}, {1, 1, 1});
    body = crate->addComponent<engine::Rigidbody>();
    body->setIsKinematic(true);  // held up until the test lets it go
  });
  draw(kPistol);
  body->setIsKinematic(false);
  current().shotSpread = 0;
  hold(true);
  ASSERT_EQ(shotsDuring(0.1), 1);
  stepSeconds(0.1);
  EXPECT_GT(body->velocity().z, 0.1f);
}

// Drawn, a weapon waits its ready time; back from a sprint, its recovery time (0.4 s for a
// rifle, 0.2 s for a pistol).
TEST_F(Firing, WaitsItsReadyTimeAfterDrawing) {
  for (float ready : {0.6f, 1.2f}) {
    SCOPED_TRACE(ready);
    startWeapons();
    weapon(kRifle).readyTime = ready;
    inventory().startRoutine("SelectWeapon", kRifle);
    const float switchStart = inventory().switchTime;
    hold(true);
    float first = -1;
    for (int frame = 0; frame < 150 && first < 0; ++frame) {
      const int left = weapon(kRifle).bulletsLeft;
      e.step();
      if (weapon(kRifle).bulletsLeft < left) first = engine::Time::time();
    }
    ASSERT_GT(first, 0);
    const float drawn = weapon(kRifle).startTime;
    EXPECT_GT(first, drawn + ready);
    const float allowed = std::max(drawn + ready, switchStart + PlayerWeapons::kSwitchTime);
    EXPECT_LE(first, allowed + 3 * kStep);
  }
}

TEST_F(Firing, WaitsItsRecoveryTimeAfterASprint) {
  struct Case {
    int slot;
    float recovery;
  };
  for (Case c : {Case{kRifle, 0.4f}, Case{kPistol, 0.2f}}) {
    SCOPED_TRACE(c.slot);
    startWeapons();
    draw(c.slot);
    stepSeconds(0.5);
    current().sprintState = false;  // lowered for a sprint; the next step brings it up
    float first = -1;
    for (int frame = 0; frame < 60 && first < 0; ++frame) {
      // A semi-automatic needs a press for each try.
      hold(!current().semiAuto || frame % 2 == 0);
      const int left = current().bulletsLeft;
      e.step();
      if (current().bulletsLeft < left) first = engine::Time::time();
    }
    ASSERT_GT(first, 0);
    EXPECT_FLOAT_EQ(current().recoveryTimeAmt, c.recovery);
    EXPECT_GT(first, current().recoveryTime + c.recovery);
    EXPECT_LE(first, current().recoveryTime + c.recovery + 3 * kStep);
  }
}

// Hip spread, a third of it aiming (a fifth for a selectable semi-automatic), half for a
// selectable semi-automatic at the hip, three quarters of all that crouched.
TEST_F(Firing, SpreadNarrowsWhenAimingAndCrouching) {
  struct Case {
    bool zoomed, crouched, selectableSemi;
    float factor;
  };
  const Case cases[] = {
      {false, false, false, 1},   {true, false, false, 1.0f / 3}, {true, false, true, 1.0f / 5},
      {false, false, true, 0.5f}, {false, true, false, 0.75f},    {true, true, false, 0.75f / 3},
  };
  startWeapons();
  draw(kRifle);
  rig.walker->setEnabled(false);  // keeps the stance the test sets
  WeaponBehavior& w = current();
  w.shotSpread = 0.3f;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.zoomed << c.crouched << c.selectableSemi);
    rig.fpsPlayer->zoomed = c.zoomed;
    rig.walker->crouched = c.crouched;
    w.fireModeSelectable = c.selectableSemi;
    w.semiAuto = c.selectableSemi;
    float widest = 0;
    for (int i = 0; i < 300; ++i) {
      const Vec3 local = glm::inverse(w.transform().rotation()) * w.SprayDirection();
      EXPECT_NEAR(local.z, 1, 1e-4f);
      widest = std::max({widest, std::fabs(local.x), std::fabs(local.y)});
    }
    EXPECT_NEAR(w.shotSpreadAmt, 0.3f * c.factor, 1e-5f);
    EXPECT_LE(widest, w.shotSpreadAmt + 1e-5f);
    EXPECT_GT(widest, 0.9f * w.shotSpreadAmt);
  }
}

// An empty gun with no reserve clicks once per press and starts no reload.
TEST_F(Firing, EmptyWithoutReserveClicksOncePerPress) {
  startWeapons();
  draw(kRifle);
  WeaponBehavior& w = current();
  w.bulletsLeft = 0;
  w.ammo = 0;
  rig.input->reloadPress = true;
  e.step();
  rig.input->reloadPress = false;
  hold(true);
  stepSeconds(1);
  EXPECT_EQ(plays("empty_click"), 1);
  hold(false);
  e.step(2);
  hold(true);
  stepSeconds(0.5);
  EXPECT_EQ(plays("empty_click"), 2);
  EXPECT_FALSE(rig.player->getComponent<Ironsights>()->reloading);
}

// The fire button held at a wall keeps firing: the aim ray presses the trigger for an enemy
// but never lets go of the player's own press.
TEST_F(Firing, TheFireButtonFiresAtAWall) {
  startWeapons([](engine::Scene& s) { box(s, {0, 1.8f, 6}, {8, 4, 1}); });
  draw(kRifle);
  pressButton(true);
  EXPECT_GE(shotsDuring(1), 10);
  EXPECT_GT(engine::DecalPool::of(e).size(), 5u);  // holes in the wall
}

}  // namespace
