#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "player/fps_player.h"
#include "player/input_control.h"
#include "player/shop_gun_unlock.h"
#include "tests/weapons/weapons_fixture.h"

namespace {

constexpr int kHands = 0, kPistol = 1, kRifle = 2, kShotgun = 3, kSniper = 4;

class Inventory : public test::WeaponTest {
 protected:
  // Only these slots owned (slot 0 is given up once another is drawn).
  void ownOnly(std::initializer_list<int> slots) {
    for (int i = 1; i < inventory().slotCount(); ++i) weapon(i).haveWeapon = false;
    for (int i : slots) weapon(i).haveWeapon = true;
  }
  // Holds the switch button for `seconds`; returns the slots drawn, in order, and when.
  std::vector<std::pair<int, float>> holdSwitch(double seconds) {
    std::vector<std::pair<int, float>> drawn;
    rig.input->mouseWheel = 0.1f;
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) {
      const int before = inventory().currentWeapon;
      e.step();
      if (inventory().currentWeapon != before) {
        drawn.emplace_back(inventory().currentWeapon, engine::Time::time());
      }
    }
    rig.input->mouseWheel = 0;
    return drawn;
  }
};

// Owned 1 and 3: the switch button goes 1 -> 3 -> 1 (slot 0 is no longer owned), and held it
// switches once each time the last switch has finished.
TEST_F(Inventory, TheSwitchButtonCyclesTheOwnedSlots) {
  startWeapons();
  ownOnly({kPistol, kShotgun});
  ASSERT_EQ(inventory().currentWeapon, kPistol);
  EXPECT_FALSE(inventory().owned(kHands));
  const float pressed = engine::Time::time();
  auto drawn = holdSwitch(2.5);
  ASSERT_GE(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].first, kShotgun);
  EXPECT_EQ(drawn[1].first, kPistol);
  EXPECT_EQ(drawn[2].first, kShotgun);
  // The new weapon comes out 0.2 s into a switch; the next switch waits for 0.87 s.
  EXPECT_NEAR(drawn[0].second - pressed, 0.2f, 2 * kStep);
  EXPECT_NEAR(drawn[1].second - drawn[0].second, PlayerWeapons::kSwitchTime, 3 * kStep);
  EXPECT_NEAR(drawn[2].second - drawn[1].second, PlayerWeapons::kSwitchTime, 3 * kStep);
  // Only the drawn weapon's object is active.
  for (int i = 0; i < inventory().slotCount(); ++i) {
    EXPECT_EQ(weapon(i).gameObject().activeSelf(), i == inventory().currentWeapon) << i;
  }
}

TEST_F(Inventory, TheNextAndPreviousSlotsWrapRound) {
  struct Case {
    std::initializer_list<int> owned;
    int current, next, previous;
  };
  const Case cases[] = {
      {{kPistol, kShotgun}, kPistol, kShotgun, kShotgun},
      {{kPistol, kRifle, kSniper}, kSniper, kPistol, kRifle},
      {{kPistol, kRifle, kSniper}, kPistol, kRifle, kSniper},
      {{kPistol}, kPistol, -1, -1},
  };
  startWeapons();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    ownOnly(c.owned);
    inventory().currentWeapon = c.current;
    EXPECT_EQ(inventory().nextSlot(), c.next);
    EXPECT_EQ(inventory().previousSlot(), c.previous);
  }
}

// No switch in a level's first two seconds, while the weapon fires, or within 0.44 s of the
// weapon being lowered or raised for a sprint.
TEST_F(Inventory, SwitchInputWaits) {
  struct Case {
    const char* when;
    double settle;
    std::function<void()> setUp;
  };
  const Case cases[] = {
      {"level start", 1.0, [] {}},
      {"firing", test::WeaponTest::kSettled,
       [this] {
         draw(kRifle);
         hold(true);
         e.step(2);
       }},
      {"sprint pose", test::WeaponTest::kSettled,
       [this] {
         inventory().sprintSwitchTime = engine::Time::time();
         e.step();  // the inventory notices in its next frame
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    PlayerRigSetup setup;
    setup.weapons.allGunsOwned = true;
    startRig(setup, c.settle);
    c.setUp();
    const int before = inventory().currentWeapon;
    rig.input->mouseWheel = 0.1f;
    e.step(5);  // 0.1 s
    rig.input->mouseWheel = 0;
    hold(false);
    stepSeconds(0.3);
    EXPECT_EQ(inventory().currentWeapon, before);
  }
}

TEST_F(Inventory, AFirstWeaponNotOwnedStartsEmptyHanded) {
  startWeapons({}, {kSniper, false});
  EXPECT_EQ(inventory().currentWeapon, kHands);
  EXPECT_TRUE(current().unarmed);
  EXPECT_TRUE(weapon(kHands).gameObject().activeSelf());
}

// At death the weapon in hand is thrown forward (impulse 2 standing) and the hands are empty.
TEST_F(Inventory, DeathThrowsTheWeaponAndEmptiesTheHands) {
  startWeapons();
  draw(kRifle);
  rig.fpsPlayer->ApplyDamage(500);
  e.step(3);
  EXPECT_TRUE(inventory().deadDropped);
  EXPECT_FALSE(weapon(kRifle).haveWeapon);
  engine::GameObject* thrown = e.find("DroppedGun(Clone)");
  ASSERT_NE(thrown, nullptr);
  auto* body = thrown->getComponent<engine::Rigidbody>();
  const engine::Vec3 forward = rig.player->transform().forward();
  EXPECT_NEAR(glm::dot(body->velocity(), forward), 2 / body->mass(), 0.15f);
  stepSeconds(0.5);
  EXPECT_EQ(inventory().currentWeapon, kHands);
}

// The mission controller's object of a shop gun hands the player that gun's slot, during the
// battle too (the airdrop trial).
TEST_F(Inventory, AShopGunObjectGivesItsSlot) {
  startWeapons({}, {kPistol, false});
  EXPECT_FALSE(inventory().owned(kSniper));
  engine::GameObject* gun = e.createObject("Gun4", rig.weapon1);
  gun->setActive(false);
  gun->addComponent<ShopGunUnlock>()->weaponNumber = kSniper;
  EXPECT_FALSE(inventory().owned(kSniper));
  gun->setActive(true);
  EXPECT_TRUE(inventory().owned(kSniper));
  EXPECT_EQ(inventory().totalWeapons, 1);  // the pistol is the backup: it never counts
}

}  // namespace
