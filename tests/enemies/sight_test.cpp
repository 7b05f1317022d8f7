// What a soldier notices: sight range by the player's stance, the lean point round a corner,
// walls on the sight layers, unsilenced gunfire within earshot, and the range a wound gives.
#include "game/game_layers.h"
#include "player/fps_rigid_body_walker.h"
#include "player/player_weapons.h"
#include "player/weapon_behavior.h"
#include "tests/enemies/enemy_fixture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

class Sight : public test::EnemyTest {
 protected:
  // A soldier `distance` metres north of the player, facing him, his routines stopped so only
  // the test asks what he sees.
  AI& watcher(float distance) {
    GameObject* s = soldierAt(playerPosition() + Vec3(0, -0.1f, distance), 180);
    ai(s).stopAllRoutines();
    return ai(s);
  }
  FPSRigidBodyWalker& walker() { return *rig.walker; }
  WeaponBehavior& heldWeapon() {
    return *rig.weapon1->getComponent<PlayerWeapons>()->CurrentWeaponBehaviorComponent.get();
  }
};

}  // namespace

TEST_F(Sight, RangeShrinksWhenThePlayerCrouchesOrLiesProne) {
  start();
  struct Case {
    const char* stance;
    bool crouched, prone;
    float range;  // 30, x0.4, x0.4 x0.75
  };
  const Case cases[] = {{"standing", false, false, 30},
                        {"crouched", true, false, 12},
                        {"prone", false, true, 9},
                        {"both flags", true, true, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stance);
    for (float d : {c.range - 0.3f, c.range + 0.3f}) {
      AI& soldier = watcher(d);
      walker().crouched = c.crouched;
      walker().prone = c.prone;
      EXPECT_EQ(soldier.CanSeeTarget(), d < c.range) << d << " m";
      EXPECT_NEAR(soldier.attackRangeAmt, c.range, 1e-4f);
      EXPECT_NEAR(soldier.targetDistance, d, 0.01f);
      e.destroy(&soldier.gameObject());
      e.step();
    }
  }
}

TEST_F(Sight, WallsOnTheSightLayersBlockButTheLeanPointCanShowOverThem) {
  start();
  AI& soldier = watcher(10);
  // A wall a little higher than the player between them, on a layer that blocks sight.
  GameObject* block = wall({0, 1.05f, 5}, {4, 2.1f, 0.5f}, layers::kSightBlock);
  engine::Physics::syncTransforms();
  EXPECT_FALSE(soldier.CanSeeTarget());

  // Leaning puts the head above the wall: seen there, and the aim goes to the lean point.
  GameObject* lean = walker().leanObj.get();
  lean->transform().setPosition({0.3f, 2.3f, 0});
  walker().leanAmt = 0.05f;  // too little lean to count
  EXPECT_FALSE(soldier.CanSeeTarget());
  walker().leanAmt = -0.3f;
  EXPECT_TRUE(soldier.CanSeeTarget());
  EXPECT_TRUE(soldier.pursueTarget);

  // The same wall on a layer that does not block sight hides nothing.
  walker().leanAmt = 0;
  block->setLayer(0);
  engine::Physics::syncTransforms();
  EXPECT_TRUE(soldier.CanSeeTarget());
  EXPECT_FALSE(soldier.pursueTarget);
  block->setLayer(layers::kSightBlockProps);
  engine::Physics::syncTransforms();
  EXPECT_FALSE(soldier.CanSeeTarget());
}

TEST_F(Sight, UnsilencedGunfireWithinEarshotMultipliesTheRangeBySixOnce) {
  start();
  struct Case {
    const char* what;
    float distance;
    bool shooting, silenced;
    float rangeAfter;
  };
  const Case cases[] = {
      {"a shot within 30 m", 25, true, false, 180},
      {"a silenced shot", 25, true, true, 30},
      {"no shot", 25, false, false, 30},
      {"a shot beyond earshot", 31, true, false, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AI& soldier = watcher(c.distance);
    heldWeapon().shooting = c.shooting;
    heldWeapon().silentShots = c.silenced;
    soldier.CanSeeTarget();
    EXPECT_NEAR(soldier.attackRange, c.rangeAfter, 1e-3f);
    EXPECT_EQ(soldier.heardPlayer, c.rangeAfter > 30);
    soldier.CanSeeTarget();  // heard once: never again
    EXPECT_NEAR(soldier.attackRange, c.rangeAfter, 1e-3f);
    e.destroy(&soldier.gameObject());
    e.step();
  }
  // Hearing takes effect from the next test: a shot heard at 35 m... is not heard (30 m); one
  // heard at 25 m lets him see the player at 150 m later on.
  heldWeapon().shooting = true;
  heldWeapon().silentShots = false;
  AI& soldier = watcher(25);
  soldier.CanSeeTarget();
  soldier.transform().setPosition(playerPosition() + Vec3(0, -0.1f, 150));
  EXPECT_TRUE(soldier.CanSeeTarget());
}

TEST_F(Sight, EachHitTriplesTheRange) {
  start();
  GameObject* s = soldierAt(playerPosition() + Vec3(0, -0.1f, 50), 180);
  ai(s).stopAllRoutines();
  for (float expected : {90.0f, 270.0f, 810.0f}) {
    life(s).ApplyDamage(10, Vec3(0.0f), playerPosition());
    EXPECT_NEAR(ai(s).attackRange, expected, 1e-2f);
  }
  EXPECT_TRUE(ai(s).CanSeeTarget());  // 50 m: within a wounded soldier's sight
}
